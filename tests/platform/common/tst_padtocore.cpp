// test-labels: integration
// test-env: VISTREL_TESTCORE=${VISTREL_TESTCORE_PATH}
#include "emulation/RetroCoreCallbacks.h"
#include "input/ControlsSettings.h"
#include "input/InputController.h"
#include "input/InputState.h"
#include "platform/common/RetroInputBridge.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"
#include "services/VidPidPairs.h"
#include "support/ThreadDrain.h"
#include "support/emulation/LoadedTestCore.h"
#include "support/input/VirtualPad.h"

#include "core/input/InputTestRig.h"
#include "support/ConnectionWarnings.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// A pad as the GB reader's port 0 device, read by the test core through the host's callbacks; the core asks for a
// strong rumble whenever A goes down.
class TestPadToCore : public QObject
{
    Q_OBJECT

private:
    InputController* controller() const { return InputState::instance()->getInputController(); }

    // Chooses what drives port 0 of the GB reader: a pad by its GUID, or the keyboard by the word
    // "Keyboard".
    void setPortDevice(const QString& identifier)
    {
        SettingsStore::instance()->setValue(ControlsSettings::instance()->getSettingsKey(VidPidPairs::GbTessik, 0),
                                            identifier);
    }

private slots:
    void init() { failOnConnectionWarnings(); }
    void initTestCase()
    {
        // Qt Test does not run init() before initTestCase(), so the check is switched on here as
        // well.
        failOnConnectionWarnings();
        QCoreApplication::setOrganizationName(QStringLiteral("Corvane"));
        QCoreApplication::setApplicationName(QStringLiteral("Vistrel"));
        QVERIFY(mDir.isValid());
        QVERIFY(initSdl());
        SettingsStore* store = SettingsStore::instance();
        // This path and the one given to LoadedTestCore below must stay the same file, since the
        // tests judge each frame by its log line.
        store->setValue(SettingsKeys::RETRO_CORE_OPTION_PREFIX + QStringLiteral("testcore_log"),
                        mDir.filePath(QStringLiteral("testcore.log")));
        // Rumble is on for both tests, so the silence in the keyboard test comes from the port's
        // device and not from this setting.
        store->setValue(SettingsKeys::TESSIK_RUMBLE, QStringLiteral("ON"));

        RetroInputBridge* input = RetroInputBridge::instance();
        input->initialize();
        controller()->setActiveDeviceType(VidPidPairs::GbTessik);
        mCallbacks = std::make_unique<RetroCoreCallbacks>();
        mCallbacks->setInput(input);
        input->connectToRetroCore(mCallbacks.get());
        mCore = std::make_unique<LoadedTestCore>(mDir.filePath(QStringLiteral("testcore.log")));
        QVERIFY2(mCore->load(), "the test core does not load");
    }

    // Takes things down in reverse: the core goes before the callbacks it calls through, and the
    // input state is shut down before SDL.
    void cleanupTestCase()
    {
        mCore.reset();
        mCallbacks.reset();
        InputState::instance()->shutdown();
        SDL_Quit();
    }

    // Runs three single frames, before, during and after the press. The core reads the input only
    // when run() is called, so each change must have reached the input state first.
    void southButtonReachesTheCoreWhoseRumbleReachesThePad()
    {
        VirtualPad pad(VirtualPad::Gamepad, "Vistrel Core Pad");
        setPortDevice(pad.guid());
        QVERIFY(waitForDevice(*controller(), pad.id()));

        mCore->run();
        QVERIFY(mCore->lastLine(QStringLiteral("run ")).endsWith(QStringLiteral("input mask=0 a=0")));
        pad.setButton(SDL_CONTROLLER_BUTTON_A, true);
        // The pad's event arrives some time after setButton(), so a frame run at once could still
        // read the old state. In libretro's numbers this asks port 0, device 1 (joypad), for
        // button 8 (A).
        QTRY_COMPARE_WITH_TIMEOUT(InputState::instance()->getInputState(0, 1, 0, 8), 1, TimeoutMs);
        mCore->run();
        // The mask has one bit for each button: A is id 8, and 1 << 8 is 256.
        QVERIFY(mCore->lastLine(QStringLiteral("run ")).endsWith(QStringLiteral("input mask=256 a=1")));

        QTRY_COMPARE_WITH_TIMEOUT(pad.rumbleCalls().size(), 1, TimeoutMs);
        QCOMPARE(pad.rumbleCalls().first().high, uint16_t(0x8000));
        QCOMPARE(pad.rumbleCalls().first().low, uint16_t(0));

        pad.setButton(SDL_CONTROLLER_BUTTON_A, false);
        QTRY_COMPARE_WITH_TIMEOUT(InputState::instance()->getInputState(0, 1, 0, 8), 0, TimeoutMs);
        mCore->run();
        QVERIFY(mCore->lastLine(QStringLiteral("run ")).endsWith(QStringLiteral("input mask=0 a=0")));
    }

    // The pad is connected but the port belongs to the keyboard, so the core's rumble request has
    // no pad to go to. It must be dropped without a warning.
    void keyboardPortRumblesNothingAndSaysNothing()
    {
        VirtualPad pad(VirtualPad::Gamepad, "Vistrel Idle Pad");
        setPortDevice(QStringLiteral("Keyboard"));
        QVERIFY(waitForDevice(*controller(), pad.id()));
        // Polling is drained before warnings become failures, so that messages from connecting the
        // pad do not count against this test.
        QVERIFY(drainPolling(*controller()));
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));

        InputState::instance()->handleUIKeyPress(0, 8);
        mCore->run();
        // Proves that the core saw A go down and so asked for rumble; without this the empty list
        // below would show nothing.
        QVERIFY(mCore->lastLine(QStringLiteral("run ")).endsWith(QStringLiteral("input mask=256 a=1")));
        // Delivers what is still queued, so that a late rumble call would be seen by the next
        // check.
        QVERIFY(ThreadDrain::postedEvents());
        QVERIFY(pad.rumbleCalls().isEmpty());
        // The input state outlives the test, so the key must not stay down in it.
        InputState::instance()->handleUIKeyRelease(0, 8);
    }

private:
    QTemporaryDir mDir;
    // Declared before the core, so that even without cleanupTestCase() the callbacks are destroyed
    // after it.
    std::unique_ptr<RetroCoreCallbacks> mCallbacks;
    std::unique_ptr<LoadedTestCore> mCore;
};

QTEST_GUILESS_MAIN(TestPadToCore)
#include "tst_padtocore.moc"
