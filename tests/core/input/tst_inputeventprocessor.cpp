// test-labels: integration
#include "input/ActionHotkeySettings.h"
#include "input/ControlsSettings.h"
#include "input/InputController.h"
#include "input/InputEventListener.h"
#include "input/InputEventProcessor.h"
#include "input/InputState.h"
#include "input/InputWorker.h"
#include "services/SettingsStore.h"
#include "services/VidPidPairs.h"
#include "support/input/VirtualPad.h"

#include "core/input/InputTestRig.h"

#include <SDL.h>

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// The second argument of getInputState picks which value of an id is read. Joypad gives the
// digital value, and Analog gives the axis value as a 16-bit pattern.
constexpr unsigned Joypad = 1;
constexpr unsigned Analog = 5;

// Keeps a copy of every event it is handed, in order of arrival. The input state is given a plain
// pointer to it, so a test has to remove the listener before it goes out of scope.
class ListenerRecord : public InputEventListener
{
public:
    void onInputEvent(InputEvent event) override { events.append(event); }

    QList<InputEvent> events;
};

} // namespace

// A virtual pad as a player port's input device on the 64 reader, with the input state receiving its events as in
// the program.
class TestInputEventProcessor : public QObject
{
    Q_OBJECT

private:
    // Asked for afresh on each call instead of being kept in a member, because the controller
    // exists only between initialize() and shutdown() and is null afterwards.
    InputController* controller() const { return InputState::instance()->getInputController(); }

    // Attaches the pad, makes it port 0's input device and waits until the polling thread has opened it.
    std::unique_ptr<VirtualPad> attachPlayerPad()
    {
        // The pad has to exist before the setting is written, since its guid is the value that
        // ties it to the port. The caller owns the pad, and destroying it is what unplugs it.
        auto pad = std::make_unique<VirtualPad>(VirtualPad::Gamepad, "Vistrel Player Pad");
        // The key is made for the same device type that initTestCase() sets as active, and for
        // port 0. With another type here, the pad's events would not be matched to this player.
        SettingsStore::instance()->setValue(ControlsSettings::instance()->getSettingsKey(VidPidPairs::N64Tessik, 0),
                                            pad->guid());
        // A pad that is not opened in time gives null, which is why each caller checks the result
        // with QVERIFY before using it.
        if (!waitForDevice(*controller(), pad->id())) {
            return nullptr;
        }
        return pad;
    }

    // Sets a raw axis value and then waits until the pad reports it as applied, so that a
    // following drainPolling() starts after the move and not ahead of it.
    void moveAxis(VirtualPad& pad, int axis, int16_t value)
    {
        pad.setAxis(axis, value);
        QTRY_COMPARE_WITH_TIMEOUT(pad.appliedAxis(axis), value, TimeoutMs);
    }

private slots:
    // The application names are set before any singleton is used, and SDL is started before the
    // input state creates its controller and worker. The device type comes last because it needs
    // that controller.
    void initTestCase()
    {
        QCoreApplication::setOrganizationName(QStringLiteral("Corvane"));
        QCoreApplication::setApplicationName(QStringLiteral("Vistrel"));
        QVERIFY(initSdl());
        InputState::instance()->initialize();
        QVERIFY(controller());
        QVERIFY(controller()->getWorker());
        controller()->setActiveDeviceType(VidPidPairs::N64Tessik);
    }

    void cleanupTestCase()
    {
        // The worker is fetched and spied on before the shutdown, because the controller that
        // leads to it is gone afterwards.
        InputWorker* worker = controller()->getWorker();
        QSignalSpy finished(worker, &QThread::finished);
        InputState::instance()->shutdown();
        // There is no waiting here: the polling thread must already have finished, exactly once,
        // when shutdown() returns. That order also lets SDL_Quit() run with no polling thread left
        // to call SDL.
        QCOMPARE(finished.size(), 1);
        QVERIFY(!InputState::instance()->getInputController());
        SDL_Quit();
    }

    // The releases of the pad an earlier test unplugged still need that test's port settings.
    void init()
    {
        QVERIFY(drainPolling(*controller()));
        // No port has a pad assigned after this, so each test that wants a player calls
        // attachPlayerPad() again.
        SettingsStore::instance()->clear();
    }

    // Follows one button through both ends of the path: the stored state that a game reads, and
    // the raw events the processor sends. SDL's button 0 arrives as id 8 of port 0.
    void southButtonPressesAndReleasesA()
    {
        const std::unique_ptr<VirtualPad> pad = attachPlayerPad();
        QVERIFY(pad);
        EventRecorder recorder(controller()->getWorker()->getEventProcessor(), pad->id());
        InputState* state = InputState::instance();

        pad->setButton(SDL_CONTROLLER_BUTTON_A, true);
        QTRY_COMPARE_WITH_TIMEOUT(state->getInputState(0, Joypad, 0, 8), 1, TimeoutMs);
        // The mask holds one bit for each joypad id, so id 8 alone gives 256. Comparing the whole
        // mask also shows that no other button was pressed along with it.
        QCOMPARE(state->getButtonMask(0), uint16_t(1 << 8));
        pad->setButton(SDL_CONTROLLER_BUTTON_A, false);
        QTRY_COMPARE_WITH_TIMEOUT(state->getInputState(0, Joypad, 0, 8), 0, TimeoutMs);
        QCOMPARE(state->getButtonMask(0), uint16_t(0));

        // The state's copy of an event can arrive before the recorder's.
        QVERIFY(drainPolling(*controller()));
        // One press and one release, with no repeats while the button was held.
        QCOMPARE(recorder.events.size(), 2);
        const RecordedEvent press = recorder.events.at(0);
        QCOMPARE(press.deviceId, pad->id());
        QCOMPARE(press.sdlKey, 0);
        QCOMPARE(press.keyType, InputEventProcessor::ButtonKey);
        QCOMPARE(press.retroKey, 8u);
        QCOMPARE(press.digitalValue, 1);
        QCOMPARE(press.deviceIdentifier, pad->guid());
        QCOMPARE(press.playerIndex, 0);
        QCOMPARE(recorder.events.at(1).digitalValue, 0);
    }

    // The launcher page starts the game on the Start button of a listener's event.
    void startButtonReachesTheListeners()
    {
        const std::unique_ptr<VirtualPad> pad = attachPlayerPad();
        QVERIFY(pad);
        ListenerRecord listener;
        InputState::instance()->addEventListener(&listener);
        pad->setButton(SDL_CONTROLLER_BUTTON_START, true);
        QTRY_COMPARE_WITH_TIMEOUT(listener.events.size(), 1, TimeoutMs);
        // The listener leaves before the checks below, because a failing QCOMPARE returns from the
        // function at once and would destroy the local object while it was still registered.
        InputState::instance()->removeEventListener(&listener);
        const InputEvent event = listener.events.first();
        // No hotkey is set for this button, so the event reaches the listener unhandled.
        QVERIFY(!event.handled);
        QCOMPARE(event.sdlKey, int(SDL_CONTROLLER_BUTTON_START));
        QCOMPARE(event.keyType, 0);
        QCOMPARE(event.digitalValue, 1);
        QCOMPARE(event.deviceIdentifier, pad->guid());
        QCOMPARE(event.playerIndex, 0);
    }

    // Holds a button and a stick direction, pulls the pad out and expects both to be back at zero.
    // Otherwise a game would go on seeing them held with no pad left to release them.
    void unpluggedPadReleasesWhatItHeld()
    {
        std::unique_ptr<VirtualPad> pad = attachPlayerPad();
        QVERIFY(pad);
        InputState* state = InputState::instance();
        pad->setButton(SDL_CONTROLLER_BUTTON_A, true);
        moveAxis(*pad, SDL_CONTROLLER_AXIS_LEFTX, -32768);
        QTRY_COMPARE_WITH_TIMEOUT(state->getInputState(0, Joypad, 0, 8), 1, TimeoutMs);
        // The raw -32768 is stored as -32767, and an analog read returns the 16-bit pattern
        // widened without sign: 65536 - 32767 = 32769.
        QTRY_COMPARE_WITH_TIMEOUT(state->getInputState(0, Analog, 0, 17), int32_t(uint16_t(-32767)), TimeoutMs);

        // The releases are delivered ahead of the removal's announcement.
        QSignalSpy disconnected(controller(), &InputController::onControllerDisconnected);
        pad.reset();
        QTRY_COMPARE_WITH_TIMEOUT(disconnected.size(), 1, TimeoutMs);
        // These reads do not wait. By the time the disconnection is seen, the releases have to be
        // in the state already, so a retry here would hide a wrong order.
        QCOMPARE(state->getInputState(0, Joypad, 0, 8), 0);
        QCOMPARE(state->getInputState(0, Analog, 0, 17), 0);
        QCOMPARE(state->getButtonMask(0), uint16_t(0));
    }

    // Shows that something does not happen, so it cannot wait for a result. It waits until the pad
    // has applied the press, drains the polling, and only then may an empty record count as proof.
    void unboundButtonGivesNothing()
    {
        const std::unique_ptr<VirtualPad> pad = attachPlayerPad();
        QVERIFY(pad);
        EventRecorder recorder(controller()->getWorker()->getEventProcessor(), pad->id());
        pad->setButton(SDL_CONTROLLER_BUTTON_GUIDE, true);
        QTRY_VERIFY_WITH_TIMEOUT(pad->appliedButton(SDL_CONTROLLER_BUTTON_GUIDE), TimeoutMs);
        QVERIFY(drainPolling(*controller()));
        QVERIFY(recorder.events.isEmpty());
    }

    // A row with sdlKey -1 expects no event. In the others the key is 10000 plus 100 times the
    // axis, plus 1 for the positive direction, so axis 1 moved down gives 10000 + 100 + 1 = 10101.
    // Each direction has its own id: 16 up, 17 left, 18 down and 19 right.
    void stickPassesOnlyPastTheDeadzone_data()
    {
        QTest::addColumn<int>("axis");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("sdlKey");
        QTest::addColumn<uint>("retroKey");
        QTest::addColumn<int>("analog");
        // 4915 is the last value that is held back and 4916 the first that passes. The value that
        // passes is sent on unchanged, not rescaled to start from zero at the edge.
        QTest::newRow("right inside") << 0 << 4915 << -1 << 0u << 0;
        QTest::newRow("right past") << 0 << 4916 << 10001 << 19u << 4916;
        QTest::newRow("left inside") << 0 << -4915 << -1 << 0u << 0;
        // The negative end is limited to -32767, which gives both directions of an axis the same
        // reach.
        QTest::newRow("left full") << 0 << -32768 << 10000 << 17u << -32767;
        QTest::newRow("down past") << 1 << 4916 << 10101 << 18u << 4916;
        QTest::newRow("up full") << 1 << -32768 << 10100 << 16u << -32767;
        QTest::newRow("right stick, bound to nothing") << 2 << 32767 << -1 << 0u << 0;
    }

    void stickPassesOnlyPastTheDeadzone()
    {
        QFETCH(int, axis);
        QFETCH(int, value);
        QFETCH(int, sdlKey);
        QFETCH(uint, retroKey);
        QFETCH(int, analog);
        const std::unique_ptr<VirtualPad> pad = attachPlayerPad();
        QVERIFY(pad);
        EventRecorder recorder(controller()->getWorker()->getEventProcessor(), pad->id());

        moveAxis(*pad, axis, static_cast<int16_t>(value));
        // Draining first means that a second, unwanted event would have arrived as well and would
        // fail the count below.
        QVERIFY(drainPolling(*controller()));
        if (sdlKey < 0) {
            QVERIFY(recorder.events.isEmpty());
            return;
        }
        QCOMPARE(recorder.events.size(), 1);
        const RecordedEvent event = recorder.events.first();
        QCOMPARE(event.sdlKey, sdlKey);
        QCOMPARE(event.keyType, InputEventProcessor::AxisKey);
        QCOMPARE(event.retroKey, retroKey);
        QCOMPARE(event.digitalValue, 1);
        QCOMPARE(int(event.analogValue), analog);
        QCOMPARE(event.playerIndex, 0);
        // For the negative rows the expected value is the unsigned pattern, so an analog value of
        // -32767 is compared as 32769.
        QCOMPARE(InputState::instance()->getInputState(0, Analog, 0, retroKey), int32_t(uint16_t(analog)));

        // Centring the stick must release the same direction key that was pressed. The centre
        // itself belongs to neither direction, so the processor has to remember which one was
        // held.
        moveAxis(*pad, axis, 0);
        QTRY_COMPARE_WITH_TIMEOUT(recorder.events.size(), 2, TimeoutMs);
        QCOMPARE(recorder.events.at(1).sdlKey, sdlKey);
        QCOMPARE(recorder.events.at(1).digitalValue, 0);
        QCOMPARE(InputState::instance()->getInputState(0, Analog, 0, retroKey), 0);
    }

    // A trigger has no deadzone like the stick's: a reported value of 1 already counts as a press,
    // where a stick needs 4916. It is stored as a joypad button, id 12, so it shows up in the mask
    // too.
    void triggerTouchPressesL2()
    {
        const std::unique_ptr<VirtualPad> pad = attachPlayerPad();
        QVERIFY(pad);
        EventRecorder recorder(controller()->getWorker()->getEventProcessor(), pad->id());
        InputState* state = InputState::instance();

        // SDL reports the virtual trigger's -32765 as 1.
        moveAxis(*pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT, -32765);
        QTRY_COMPARE_WITH_TIMEOUT(state->getInputState(0, Joypad, 0, 12), 1, TimeoutMs);
        QCOMPARE(state->getButtonMask(0), uint16_t(1 << 12));
        QVERIFY(drainPolling(*controller()));
        QCOMPARE(recorder.events.size(), 1);
        // The same numbering as for the sticks: the left trigger is axis 4 and moves in the
        // positive direction, so 10000 + 400 + 1.
        QCOMPARE(recorder.events.first().sdlKey, 10401);
        QCOMPARE(recorder.events.first().retroKey, 12u);
        QCOMPARE(recorder.events.first().analogValue, int16_t(1));

        // -32768 is the virtual trigger's resting position, not a full pull, so this is the
        // release.
        moveAxis(*pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT, -32768);
        QTRY_COMPARE_WITH_TIMEOUT(state->getInputState(0, Joypad, 0, 12), 0, TimeoutMs);
        QCOMPARE(state->getButtonMask(0), uint16_t(0));
    }

    // Goes from full left to full right without stopping at the centre. The single move has to
    // give two events, the release of left and then the press of right, or the game would see both
    // directions held.
    void stickSwungAcrossReleasesThenPresses()
    {
        const std::unique_ptr<VirtualPad> pad = attachPlayerPad();
        QVERIFY(pad);
        EventRecorder recorder(controller()->getWorker()->getEventProcessor(), pad->id());

        moveAxis(*pad, SDL_CONTROLLER_AXIS_LEFTX, -32768);
        QTRY_COMPARE_WITH_TIMEOUT(recorder.events.size(), 1, TimeoutMs);
        moveAxis(*pad, SDL_CONTROLLER_AXIS_LEFTX, 32767);
        // Three in all: the first press of left, its release, and the press of right.
        QTRY_COMPARE_WITH_TIMEOUT(recorder.events.size(), 3, TimeoutMs);

        const RecordedEvent release = recorder.events.at(1);
        QCOMPARE(release.sdlKey, 10000);
        QCOMPARE(release.retroKey, 17u);
        QCOMPARE(release.digitalValue, 0);
        // The release carries 0 and not the new position of the stick, which belongs to the other
        // direction and comes with the press.
        QCOMPARE(release.analogValue, int16_t(0));
        const RecordedEvent press = recorder.events.at(2);
        QCOMPARE(press.sdlKey, 10001);
        QCOMPARE(press.retroKey, 19u);
        QCOMPARE(press.digitalValue, 1);
        QCOMPARE(press.analogValue, int16_t(32767));
        QCOMPARE(InputState::instance()->getInputState(0, Analog, 0, 17), 0);
        QCOMPARE(InputState::instance()->getInputState(0, Analog, 0, 19), 32767);
        // Returns the stick to the centre and waits for the fourth event, so that right is
        // released while this test's port setting still applies.
        moveAxis(*pad, SDL_CONTROLLER_AXIS_LEFTX, 0);
        QTRY_COMPARE_WITH_TIMEOUT(recorder.events.size(), 4, TimeoutMs);
    }

    // The left stick button is bound to no control of the port, so its event carries player index
    // -1. It must still reach the hotkeys, but may not write anything to the port's state.
    void hotkeyOnlyButtonTriggersItsActionAndPressesNothing()
    {
        const std::unique_ptr<VirtualPad> pad = attachPlayerPad();
        QVERIFY(pad);
        EventRecorder recorder(controller()->getWorker()->getEventProcessor(), pad->id());
        ActionHotkeySettings* hotkeys = ActionHotkeySettings::instance();
        hotkeys->setControllerButton(ActionHotkeySettings::Rewind, pad->guid(), SDL_CONTROLLER_BUTTON_LEFTSTICK, 0);
        // The rewind hotkey is tried with the game marked as running. The flag lives in a shared
        // object, so it is set back below.
        hotkeys->setGameRunning(true);
        QSignalSpy rewind(hotkeys, &ActionHotkeySettings::rewindAction);

        pad->setButton(SDL_CONTROLLER_BUTTON_LEFTSTICK, true);
        QTRY_COMPARE_WITH_TIMEOUT(rewind.size(), 1, TimeoutMs);
        QCOMPARE(InputState::instance()->getInputState(0, Joypad, 0, 0), 0);
        QCOMPARE(InputState::instance()->getButtonMask(0), uint16_t(0));
        pad->setButton(SDL_CONTROLLER_BUTTON_LEFTSTICK, false);
        // The release is waited for as well, so that the later check of the rewind count covers
        // the whole press and shows that letting go does not trigger the action again.
        QTRY_COMPARE_WITH_TIMEOUT(recorder.events.size(), 2, TimeoutMs);
        // The hotkey and the running flag are undone before the remaining checks, so a failure
        // there leaves neither behind for the next test.
        hotkeys->clearControllerButton(ActionHotkeySettings::Rewind, pad->guid());
        hotkeys->setGameRunning(false);

        QCOMPARE(rewind.size(), 1);
        QCOMPARE(recorder.events.first().sdlKey, int(SDL_CONTROLLER_BUTTON_LEFTSTICK));
        QCOMPARE(recorder.events.first().playerIndex, -1);
    }

    // The block acts in the input state and not in the processor: the event is still sent, with
    // its player index of 0, but id 8 and the mask stay at zero.
    void blockedInputChangesNoState()
    {
        const std::unique_ptr<VirtualPad> pad = attachPlayerPad();
        QVERIFY(pad);
        EventRecorder recorder(controller()->getWorker()->getEventProcessor(), pad->id());
        InputState* state = InputState::instance();
        state->setUIInputBlocked(1);
        pad->setButton(SDL_CONTROLLER_BUTTON_A, true);
        QTRY_COMPARE_WITH_TIMEOUT(recorder.events.size(), 1, TimeoutMs);
        // Lifted before the checks, because the block belongs to the shared state and would
        // otherwise outlast a failed check.
        state->setUIInputBlocked(0);
        QCOMPARE(recorder.events.first().playerIndex, 0);
        QCOMPARE(state->getInputState(0, Joypad, 0, 8), 0);
        QCOMPARE(state->getButtonMask(0), uint16_t(0));
    }

    void rumbleReachesThePortsPad_data()
    {
        QTest::addColumn<int>("effect");
        QTest::addColumn<uint>("strength");
        QTest::addColumn<int>("low");
        QTest::addColumn<int>("high");
        QTest::newRow("strong") << 0 << 0x8000u << 0 << 0x8000;
        QTest::newRow("weak") << 1 << 0x8000u << 0x8000 << 0;
        // A strength above the 16-bit range is held at 65535. Plain truncation would turn 70000
        // into 70000 - 65536 = 4464, a weak rumble in place of the strongest.
        QTest::newRow("beyond 16 bits") << 0 << 70000u << 0 << 65535;
    }

    void rumbleReachesThePortsPad()
    {
        QFETCH(int, effect);
        QFETCH(uint, strength);
        QFETCH(int, low);
        QFETCH(int, high);
        const std::unique_ptr<VirtualPad> pad = attachPlayerPad();
        QVERIFY(pad);
        // Called directly from the test's thread, and the pad's record is read straight after it
        // without waiting, so the rumble has to reach the pad before the call returns.
        controller()->processRumble(0, static_cast<uint16_t>(effect), strength);
        QCOMPARE(pad->rumbleCalls().size(), 1);
        QCOMPARE(int(pad->rumbleCalls().first().low), low);
        QCOMPARE(int(pad->rumbleCalls().first().high), high);
    }

    // The port's setting names a pad that is not attached. The call has to end in a warning and
    // not in a rumble sent elsewhere.
    void rumbleWithoutThePadWarns()
    {
        const QString guid = QStringLiteral("ff000000341200009999000000007600");
        SettingsStore::instance()->setValue(ControlsSettings::instance()->getSettingsKey(VidPidPairs::N64Tessik, 1),
                                            guid);
        // QtTest fails the test if an ignored message does not turn up, so this line is the actual
        // check. It has to stand before the call, and its text must match the warning in full.
        QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("Controller with GUID \"%1\" not found for "
                                                                     "rumble on port 1")
                                                          .arg(guid)));
        controller()->processRumble(1, 0, 0x8000);
    }

    // Plugs a pad in once to learn its guid, takes it out, names it as the preferred device of
    // port 1, and plugs in an equal one.
    void preferredPadBecomesActiveWhenItReconnects()
    {
        auto pad = std::make_unique<VirtualPad>(VirtualPad::Gamepad, "Vistrel Returning Pad");
        const QString guid = pad->guid();
        QVERIFY(waitForDevice(*controller(), pad->id()));
        // The id is saved now because the pad object is gone by the time the removal is waited
        // for.
        const SDL_JoystickID firstId = pad->id();
        pad.reset();
        QTRY_VERIFY_WITH_TIMEOUT(!controller()->getInputDevice(firstId), TimeoutMs);

        ControlsSettings* controls = ControlsSettings::instance();
        controls->setPreferredInputDevice(VidPidPairs::N64Tessik, 1, guid);
        // A preference for an absent pad does not make it active: the port stays on the keyboard
        // until the pad is there.
        QCOMPARE(controls->getActiveInputDevice(VidPidPairs::N64Tessik, 1), QStringLiteral("Keyboard"));
        QSignalSpy reconnected(controller(), &InputController::onControllerAutoReconnected);
        // The same type and name as before, since the reconnection is recognised by the guid and a
        // different pad would have another one.
        pad = std::make_unique<VirtualPad>(VirtualPad::Gamepad, "Vistrel Returning Pad");
        QTRY_COMPARE_WITH_TIMEOUT(reconnected.size(), 1, TimeoutMs);
        QCOMPARE(reconnected.first().at(0).toInt(), 1);
        QCOMPARE(reconnected.first().at(1).toString(), guid);
        QCOMPARE(controls->getActiveInputDevice(VidPidPairs::N64Tessik, 1), guid);
        // Only the port with the preference changes over, and port 0 stays on the keyboard.
        QCOMPARE(controls->getActiveInputDevice(VidPidPairs::N64Tessik, 0), QStringLiteral("Keyboard"));
    }
};

// Runs the tests with a QCoreApplication and no window system. The application object is needed
// because queued events are delivered through its event loop.
QTEST_GUILESS_MAIN(TestInputEventProcessor)
#include "tst_inputeventprocessor.moc"
