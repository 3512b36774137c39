// test-labels: integration
// test-env: VISTREL_TESTCORE=${VISTREL_TESTCORE_PATH}
#include "device/DeviceBase.h"
#include "device/DeviceController.h"
#include "device/DeviceManager.h"
#include "emulation/AudioDevice.h"
#include "emulation/RetroCore.h"
#include "input/InputState.h"
#include "platform/common/RetroInputBridge.h"
#include "romgen/RomGenerator.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"
#include "support/TestCoreLog.h"
#include "support/emulation/FakeEmulatorView.h"
#include "update/UpdateManager.h"

#include "../../core/emulation/RetroCoreRig.h"
#include "support/ConnectionWarnings.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace RetroCoreRig;

// A running game reads through the bridge what the game view's keys store in the input state, on every frame.
class TestRetroInputBridgeGame : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    std::unique_ptr<UpdateManager> updates;
    // Built with a raw pointer to the update manager, so it is declared after it and destroyed
    // before it.
    std::unique_ptr<DeviceManager> manager;
    std::unique_ptr<FakeEmulatorView> host;

    // Reads the whole log anew on each call and keeps the lines that stand for frames. The list
    // only grows while the game runs, so its size at one moment serves as an index to the frames
    // that follow.
    QStringList frames() const
    {
        return readLines(dir.filePath(QStringLiteral("testcore.log"))).filter(QStringLiteral("run "));
    }

    // The A button as the test core read it on each frame logged from the index on.
    QList<int> aButton(qsizetype from) const { return TestCoreLog::portZeroA(frames().mid(from)); }

    // The count is the total since the log began, not a number of further frames. Gives false
    // after ten seconds without reaching it.
    bool waitForFrames(qsizetype count) const
    {
        return QTest::qWaitFor([&] { return frames().size() >= count; }, 10000);
    }

private slots:
    void init() { failOnConnectionWarnings(); }
    void initTestCase()
    {
        failOnConnectionWarnings();
        QThread::currentThread()->setObjectName(QStringLiteral("GUI"));
        QVERIFY(dir.isValid());
        updates = std::make_unique<UpdateManager>();
        manager =
            mockManager(updates.get(), QDir(dir.path()), QStringLiteral("gb-tessik"), RomGenerator::Kind::GameBoy);
        QVERIFY(manager);
        QVERIFY(readCartridge(manager.get()));
        host = std::make_unique<FakeEmulatorView>();
        SettingsStore::instance()->setValue(
            SettingsKeys::activeEmulationCoreSupportedPlatformsKey(VidPidPairs::GbTessik), 3);
        chooseTestCore(VidPidPairs::GbTessik, dir.filePath(QStringLiteral("testcore.log")));
        RetroCore* core = RetroCore::instance();
        core->setInput(RetroInputBridge::instance());
        core->setup(manager.get(), host.get());
        // The test never initialises the input state itself; it must be ready once setup() has
        // returned.
        QVERIFY(InputState::instance()->isInitialized());
        activate(manager->getActiveDevice());
        settleView(host.get());
        // The core's state is checked on the next line, so runOn() must not return before init()
        // has finished.
        runOn(core, [core] { core->init(); });
        QVERIFY(core->isCoreLoaded());
        QVERIFY(loadCartridgeIntoCore());
        runOn(core, [core] { core->resume(); });
        // The view is a fake, so the test sends its ready signal by hand, and its shutdown signal
        // in cleanupTestCase().
        emit host->onReady();
        // Frames in the log show that the game really runs before a test presses anything.
        QVERIFY(waitForFrames(3));
    }

    // The order matters: the game is paused and the view gone before the unload, and the unload
    // needs the host still running, so stopHost() comes last.
    void cleanupTestCase()
    {
        RetroCore* core = RetroCore::instance();
        core->pause();
        emit host->onShutdown();
        runOn(core, [core] { core->unloadGame(); });
        stopHost();
    }

    // The core runs freely, so the test cannot tell which frame first sees a change. It waits
    // until the change shows in the log and then judges only the frames after that point.
    void heldKeyReadsOnEveryFrameUntilReleased()
    {
        InputState* input = InputState::instance();
        input->handleUIKeyPress(0, 8, 1);
        QVERIFY(QTest::qWaitFor([&] { return aButton(0).contains(1); }, 10000));
        // From here on each frame must read the key as down. With 40 frames logged, the test waits
        // for 55 and checks from index 40 on.
        const qsizetype held = frames().size();
        QVERIFY(waitForFrames(held + 15));
        const QList<int> whileHeld = aButton(held);
        QVERIFY2(!whileHeld.contains(0) && !whileHeld.contains(-1),
                 qPrintable(frames().mid(held).join(QLatin1Char('\n'))));

        input->handleUIKeyRelease(0, 8);
        // Searched from the held index, because the frames before the press read 0 too and would
        // end the wait at once.
        QVERIFY(QTest::qWaitFor([&] { return aButton(held).contains(0); }, 10000));
        const qsizetype released = frames().size();
        // Ten more frames show that the release lasts and the key does not come back.
        QVERIFY(waitForFrames(released + 10));
        const QList<int> afterRelease = aButton(released);
        QVERIFY2(!afterRelease.contains(1) && !afterRelease.contains(-1),
                 qPrintable(frames().mid(released).join(QLatin1Char('\n'))));
    }
};

QTEST_GUILESS_MAIN(TestRetroInputBridgeGame)
#include "tst_retroinputbridgegame.moc"
