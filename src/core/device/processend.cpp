#include "device/processend.h"

#include "device/CartridgeSaveWrites.h"
#include "device/TemporaryRomFiles.h"
#include "services/CrashReporter.h"
#include "services/LogMessageHandler.h"
#include "services/SettingsStore.h"
#include "services/leakcheck.h"

#include <cstdio>
#include <cstdlib>

namespace processend {

void endProcess(int status)
{
    // The reader thread may still be writing a save to the cartridge (the end came from a stuck core, an exit() or
    // a quit signal): ending now would leave the cartridge half new, half old.
    CartridgeSaveWrites::instance()->waitWhileRunning();
    SettingsStore::instance()->sync();
    TemporaryRomFiles::removeAll();
    CrashReporter::shutdown();
    closeRunLog();
    leakcheck::now();
    std::fflush(nullptr);
    std::_Exit(status);
}

void endAtExit()
{
    // Exit handlers and the destructors of static objects run in the reverse order of their registration: the store
    // is made before the handler, so that it is still there when the handler runs.
    SettingsStore::instance();
    on_exit([](int status, void*) { endProcess(status); }, nullptr);
}

} // namespace processend
