#pragma once

#include "device/DeviceBase.h"
#include "device/DeviceManager.h"
#include "emulation/RetroCore.h"
#include "platform/common/Emulator.h"

#include "../../core/emulation/RetroCoreRig.h"

#include <QSize>
#include <QTest>

// The host beside the real game view, for the tests that play a game of the test core into it.
namespace GameViewRig {

// Shows the view at size and sets the host up with it; false when the view was never exposed.
inline bool start(Emulator* view, DeviceManager* manager, QSize size)
{
    view->resize(size);
    view->show();
    if (!QTest::qWaitForWindowExposed(view))
        return false;
    RetroCore::instance()->setup(manager, view);
    return true;
}

// Makes the reader the host's and loads the chosen core for it; true once the core is loaded.
inline bool loadCore(DeviceBase* reader)
{
    RetroCore* core = RetroCore::instance();
    RetroCoreRig::activate(reader);
    RetroCoreRig::runOn(core, [core] { core->init(); });
    return core->isCoreLoaded();
}

// Waits for the reader's cartridge, starts the view's game as the play page does and waits until it runs.
inline bool play(Emulator* view, DeviceBase* reader, int timeoutMs)
{
    if (!QTest::qWaitFor([reader] { return reader->getCartridge() != nullptr; }, timeoutMs))
        return false;
    view->initialize();
    return QTest::qWaitFor([view] { return view->isRunning(); }, timeoutMs);
}

// Ends the game as a quit does and then the host.
inline void stop(Emulator* view)
{
    if (!view)
        return;
    RetroCore* core = RetroCore::instance();
    core->pause();
    view->forceShutdown();
    RetroCoreRig::runOn(core, [core] { core->unloadGame(); });
    RetroCoreRig::stopHost();
}

} // namespace GameViewRig
