// test-labels: unit
#include "input/ActionHotkeySettings.h"
#include "input/ControlsSettings.h"
#include "input/InputController.h"
#include "input/InputEventListener.h"
#include "input/InputState.h"
#include "services/SettingsStore.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <atomic>

namespace {

// An identifier for events made by hand. No such device has to be attached, because these tests
// pass it straight to handleInputEvent().
const QString pad = QStringLiteral("030000005e040000ea02000000007801");
constexpr unsigned joypad = 1;
constexpr unsigned analog = 5;
// Key types as they are passed with an event. Listeners are given events of the first kind and not
// of the second.
constexpr int button = 0;
constexpr int axisDirection = 4;

// Records the event first and runs the optional callback afterwards, so a callback that changes
// the list of listeners does so while the event is still being handed round.
class RecordingListener : public InputEventListener
{
public:
    void onInputEvent(InputEvent event) override
    {
        events.append(event);
        if (onEvent)
            onEvent();
    }

    QList<InputEvent> events;
    // Empty unless a test sets it, and then the listener only records.
    std::function<void()> onEvent;
};

// Stands for the host's callbacks object, which the input library reaches by signal name.
class RumbleSource : public QObject
{
    Q_OBJECT

signals:
    // The signal is found by its name, so renaming it here would break the connection and not the
    // build.
    void onRumble(uint port, uint16_t effect, uint strength);
};

// Declares the event processor's signal in other spellings of the same types.
class EventSource : public QObject
{
    Q_OBJECT

signals:
    // Sint32, qint16 and the const reference differ from the processor's declaration only as text.
    // A comparison of the written signatures could refuse this signal, while a comparison of the
    // types accepts it.
    void inputEvent(Sint32 deviceId, int sdlKey, int keyType, unsigned int retroKey, int digitalValue,
                    qint16 analogValue, const QString& deviceIdentifier, int playerIndex);
};

class WideEventSource : public QObject
{
    Q_OBJECT

signals:
    // Same signal name and number of parameters, but retroKey is signed and analogValue is a full
    // int. It has to be refused, not connected with converted values.
    void inputEvent(int deviceId, int sdlKey, int keyType, int retroKey, int digitalValue, int analogValue,
                    QString deviceIdentifier, int playerIndex);
};

// One object serves the whole run, so whatever a test writes is still there for the next one
// unless init() resets it.
InputState* state()
{
    return InputState::instance();
}

// QtTest reads the running function's name twice without a lock when it prints a message, so a message from
// another thread while the test moves to its next function can crash it. The polling thread logs its first scan
// once, some time after it starts: this waits for that line, passing every message on as before.
std::atomic<bool> scanLogged{false};
// Holds the handler that was in place before noteScan(), which passes each message on to it.
QtMessageHandler testHandler = nullptr;

// Runs on whichever thread logs the message, the polling thread included, which is why the flag it
// sets is atomic.
void noteScan(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message == QLatin1String("Scanning for input devices"))
        scanLogged = true;
    testHandler(type, context, message);
}

// Writes zero to every id the port has at the moment, including those beyond 15 that a test has
// added. The list keeps its length, and a port without a list is left alone because its count is
// 0.
void resetPort(unsigned port)
{
    for (int id = 0; id < state()->getButtonCount(port); ++id)
        state()->setInputState(port, unsigned(id), 0, 0);
}

} // namespace

// Drives the shared input state directly, with hand-made events in place of a pad. QtTest runs the
// functions in the order they are declared, and that order matters here: the first expects port 1
// to be untouched, and lifecycleSteps() leaves the state initialized for the hotkey test that
// needs a controller. Only port 0 is reset between tests, so the tests that grow other ports each
// use their own: 3, 5, and 8 to 15.
class TestInputState : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QCoreApplication::setOrganizationName(QStringLiteral("Corvane"));
        QCoreApplication::setApplicationName(QStringLiteral("Vistrel"));
        QTest::failOnWarning(QRegularExpression(QStringLiteral("QObject::connect")));
    }

    void init()
    {
        // The settings are cleared before the hotkeys are loaded, so that load() finds an empty
        // store and drops the keys an earlier test had set.
        SettingsStore::instance()->clear();
        ActionHotkeySettings::instance()->load();
        ActionHotkeySettings::instance()->setGameRunning(true);
        resetPort(0);
    }

    // Asking about a port that has never been written gives a count and a mask of zero. Port 0
    // alone has its 16 joypad ids from the start.
    void startsWithPortZeroOnly()
    {
        QCOMPARE(state()->getButtonCount(0), 16);
        QCOMPARE(state()->getButtonCount(1), 0);
        QCOMPARE(state()->getButtonMask(1), uint16_t(0));
    }

    // Takes the state through its life in both wrong and right order: connecting too early,
    // starting twice, connecting to nothing, stopping twice and starting again. Each ignored
    // message must really appear, so it marks the branch that was taken.
    void lifecycleSteps()
    {
        RumbleSource callbacks;
        QTest::ignoreMessage(QtWarningMsg, "InputState not initialized, cannot connect to RetroCore");
        state()->connectToRetroCore(&callbacks);
        // The refused connection must not have created a controller on the way.
        QVERIFY(!state()->getInputController());
        state()->initialize();
        QVERIFY(state()->isInitialized());
        QVERIFY(state()->getInputController());
        QTest::ignoreMessage(QtDebugMsg, "InputState already initialized");
        state()->initialize();
        QTest::ignoreMessage(QtCriticalMsg, "Failed to get RetroCore callbacks");
        state()->connectToRetroCore(nullptr);
        QTest::ignoreMessage(QtDebugMsg, "InputState connected directly to RetroCore");
        state()->connectToRetroCore(&callbacks);
        emit callbacks.onRumble(0, 1, 100);
        // Gives a queued delivery of the rumble the chance to happen while the controller still
        // exists.
        QCoreApplication::processEvents();
        state()->shutdown();
        QVERIFY(!state()->isInitialized());
        QVERIFY(!state()->getInputController());
        // A second shutdown finds nothing left to stop and has to be harmless.
        state()->shutdown();
        scanLogged = false;
        // Installed before the new start, since the polling thread could log its first scan before
        // a later handler was in place.
        testHandler = qInstallMessageHandler(noteScan);
        state()->initialize();
        QVERIFY(state()->isInitialized());
        QTRY_VERIFY(scanLogged.load());
        // Puts QtTest's own handler back once the awaited line has been seen. The state stays
        // initialized for the tests that follow.
        qInstallMessageHandler(testHandler);
    }

    // Both rows use the first value past the end: ports run from 0 to 15 and ids from 0 to 255.
    void outOfRangeWritesAreRefused_data()
    {
        QTest::addColumn<uint>("port");
        QTest::addColumn<uint>("id");
        QTest::addColumn<QString>("message");
        QTest::newRow("port 16") << 16u << 0u << "InputState::setInputState: Invalid port 16 (max: 16 )";
        QTest::newRow("id 256") << 0u << 256u
                                << "InputState::setInputState: Input ID exceeds reasonable limits: 256 (max: 256 )";
    }

    // A refused write is reported and changes nothing. Reading the same place gives 0, and port 0
    // keeps its 16 ids instead of growing to take id 256.
    void outOfRangeWritesAreRefused()
    {
        QFETCH(uint, port);
        QFETCH(uint, id);
        QFETCH(QString, message);
        QTest::ignoreMessage(QtCriticalMsg, qPrintable(message));
        state()->setInputState(port, id, 1, 1);
        QCOMPARE(state()->getInputState(port, joypad, 0, id), 0);
        QCOMPARE(state()->getButtonCount(16), 0);
        QCOMPARE(state()->getButtonCount(0), 16);
        QCOMPARE(state()->getButtonMask(port), uint16_t(0));
    }

    // A port's first write creates at least the 16 joypad ids, even for id 2. A higher id extends
    // the list just far enough, so id 40 makes it 41 long.
    void listsGrowWithTheirIds()
    {
        state()->setInputState(3, 2, 1, 0);
        QCOMPARE(state()->getButtonCount(3), 16);
        state()->setInputState(3, 40, 1, 7);
        QCOMPARE(state()->getButtonCount(3), 41);
        QCOMPARE(state()->getInputState(3, joypad, 0, 40), 1);
        QCOMPARE(state()->getInputState(3, analog, 0, 40), 7);
        // Device 2 is neither the joypad nor the analog one, so it reads 0 although id 40 holds
        // values for both.
        QCOMPARE(state()->getInputState(3, 2, 0, 40), 0);
        // The first id past the end reads as not pressed, and reading does not extend the list.
        QCOMPARE(state()->getInputState(3, joypad, 0, 41), 0);
    }

    // The mask has 16 bits, one for each of the ids 0 to 15. Id 10 gives 1024, while id 16 is
    // stored but has no bit to set.
    void maskMirrorsJoypadIdsOnly()
    {
        QCOMPARE(state()->getButtonMask(5), uint16_t(0));
        state()->setInputState(5, 10, 1, 0);
        state()->setInputState(5, 16, 1, 1);
        QCOMPARE(state()->getButtonMask(5), uint16_t(1024));
        // Any digital value other than zero sets the bit, so 3 counts like 1 and the mask becomes
        // 1024 + 1.
        state()->setInputState(5, 0, 3, 0);
        QCOMPARE(state()->getButtonMask(5), uint16_t(1025));
        state()->setInputState(5, 10, 0, 0);
        QCOMPARE(state()->getButtonMask(5), uint16_t(1));
    }

    // A key has one value, which is stored as both the digital and the analog value of its id. The
    // same id can therefore be read as a button or as an axis.
    void keysStoreFullDeflectionAndShareTheirId()
    {
        state()->handleUIKeyPress(0, 17, 1);
        QCOMPARE(state()->getInputState(0, joypad, 0, 17), 1);
        QCOMPARE(state()->getInputState(0, analog, 0, 17), 1);
        state()->handleUIKeyPress(0, 8);
        state()->handleUIKeyPress(0, 8, 1);
        QCOMPARE(state()->getButtonMask(0), uint16_t(1 << 8));
        // One release ends two presses of the same id, because presses are stored and not counted.
        state()->handleUIKeyRelease(0, 8);
        QCOMPARE(state()->getInputState(0, joypad, 0, 8), 0);
        QCOMPARE(state()->getButtonMask(0), uint16_t(0));
        state()->handleUIKeyPress(0, 22, -20000);
        QCOMPARE(state()->getInputState(0, joypad, 0, 22), -20000);
        // The analog value is answered as its 16-bit pattern; the core's callback reads it back as signed.
        QCOMPARE(int16_t(state()->getInputState(0, analog, 0, 22)), int16_t(-20000));
    }

    // An event with player index -1 belongs to no port. It still triggers the hotkey, but the id 8
    // it carries is not written to port 0.
    void eventWithoutPlayerTriggersHotkeyOnly()
    {
        ActionHotkeySettings::instance()->setControllerButton(ActionHotkeySettings::Rewind, pad, 7, button);
        QSignalSpy rewind(ActionHotkeySettings::instance(), &ActionHotkeySettings::rewindAction);
        state()->handleInputEvent(1, 7, button, 8, 1, 0, pad, -1);
        QCOMPARE(rewind.size(), 1);
        QCOMPARE(state()->getInputState(0, joypad, 0, 8), 0);
        QCOMPARE(state()->getButtonMask(0), uint16_t(0));
        state()->handleInputEvent(1, 7, button, 8, 0, 0, pad, -1);
        // The release must not trigger the action a second time.
        QCOMPARE(rewind.size(), 1);
    }

    // A hotkey set on a keyboard key can also be reached from the controller, through the control
    // that both the key and the button are bound to.
    void controllerButtonReachesTheHotkeyOfItsControlsKey()
    {
        QVERIFY(state()->isInitialized());
        // The type is asked for and not assumed, because the port's setting is looked up under the
        // type the controller has active.
        const VidPidPairs::Pid type = state()->getInputController()->getActiveDeviceType();
        SettingsStore::instance()->setValue(ControlsSettings::instance()->getSettingsKey(type, 0), pad);
        // Controller button 0 is bound to "A", whose keyboard key on the same port is X.
        ActionHotkeySettings::instance()->setKeyboardKey(ActionHotkeySettings::Restart, pad, Qt::Key_X);
        QSignalSpy restart(ActionHotkeySettings::instance(), &ActionHotkeySettings::restartAction);
        state()->handleInputEvent(1, 0, button, 8, 1, 0, pad, 0);
        QCOMPARE(restart.size(), 1);
        // The hotkey does not swallow the press: the game sees the button as well.
        QCOMPARE(state()->getInputState(0, joypad, 0, 8), 1);
        // Button 1 belongs to another control, so it is stored as usual and the restart count
        // stays at 1.
        state()->handleInputEvent(1, 1, button, 0, 1, 0, pad, 0);
        QCOMPARE(restart.size(), 1);
        QCOMPARE(state()->getInputState(0, joypad, 0, 0), 1);
    }

    // While input is blocked, controller events reach neither the hotkeys nor the listeners nor
    // the state. A key press through handleUIKeyPress() is not held back, so id 3 is the one that
    // is set.
    void blockStopsControllersButNotKeys()
    {
        ActionHotkeySettings::instance()->setControllerButton(ActionHotkeySettings::Rewind, pad, 7, button);
        QSignalSpy rewind(ActionHotkeySettings::instance(), &ActionHotkeySettings::rewindAction);
        RecordingListener listener;
        state()->addEventListener(&listener);
        state()->setUIInputBlocked(1);
        QCOMPARE(state()->isUIInputBlocked(), 1);
        state()->handleInputEvent(1, 7, button, 8, 1, 0, pad, 0);
        state()->handleInputEvent(1, 2, button, 9, 1, 0, pad, 0);
        state()->handleUIKeyPress(0, 3, 1);
        // The block and the listener are taken away before the checks, since both would stay in
        // the shared state if a check failed.
        state()->setUIInputBlocked(0);
        state()->removeEventListener(&listener);
        QCOMPARE(rewind.size(), 0);
        QCOMPARE(listener.events.size(), 0);
        QCOMPARE(state()->getInputState(0, joypad, 0, 8), 0);
        QCOMPARE(state()->getInputState(0, joypad, 0, 9), 0);
        QCOMPARE(state()->getInputState(0, joypad, 0, 3), 1);
    }

    // Listeners hear about an event after the hotkeys have had it, and its handled flag tells them
    // whether one of them took it. Adding the same listener twice or adding null changes nothing,
    // so two are registered here.
    void listenersReceiveButtonsAfterTheHotkeys()
    {
        ActionHotkeySettings::instance()->setControllerButton(ActionHotkeySettings::Rewind, pad, 7, button);
        RecordingListener first;
        RecordingListener second;
        state()->addEventListener(&first);
        state()->addEventListener(&first);
        state()->addEventListener(&second);
        state()->addEventListener(nullptr);
        QCOMPARE(state()->listenerCount(), 2);
        state()->handleInputEvent(4, 6, button, 3, 1, 0, pad, 0);
        state()->handleInputEvent(4, 7, button, 8, 1, 0, pad, 0);
        // A direction of a stick is not passed to the listeners, so the three events leave two in
        // each record.
        state()->handleInputEvent(4, 10001, axisDirection, 7, 1, 12000, pad, 0);
        QCOMPARE(first.events.size(), 2);
        QCOMPARE(second.events.size(), 2);
        QCOMPARE(first.events[0].sdlKey, 6);
        QCOMPARE(first.events[0].handled, false);
        QCOMPARE(first.events[0].deviceId, SDL_JoystickID(4));
        QCOMPARE(first.events[0].deviceIdentifier, pad);
        QCOMPARE(first.events[0].playerIndex, 0);
        // Button 7 is the rewind hotkey. The event is still delivered, only marked as handled.
        QCOMPARE(first.events[1].handled, true);

        // A listener that leaves while another handles the event is not called with it.
        first.onEvent = [&] { state()->removeEventListener(&second); };
        QTest::ignoreMessage(QtDebugMsg, "Removed input event listener, remaining: 1");
        state()->handleInputEvent(4, 6, button, 3, 0, 0, pad, 0);
        QCOMPARE(second.events.size(), 2);
        QTest::ignoreMessage(QtDebugMsg, "Removed input event listener, remaining: 0");
        state()->removeEventListener(&first);
        state()->handleInputEvent(4, 6, button, 3, 1, 0, pad, 0);
        // Two from the start and one from the round with the removal. The last event came after
        // the first listener had left.
        QCOMPARE(first.events.size(), 3);
    }

    void processorEventsArriveQueued()
    {
        EventSource source;
        QVERIFY(state()->receiveInputEventsFrom(&source));
        emit source.inputEvent(2, 1, button, 0, 1, 0, pad, 0);
        // Read before the event loop has run: the value must still be 0, which shows that the
        // emission did not write to the state directly. The loop run by the next line delivers it.
        QCOMPARE(state()->getInputState(0, joypad, 0, 0), 0);
        QTRY_COMPARE(state()->getInputState(0, joypad, 0, 0), 1);

        WideEventSource wide;
        QTest::ignoreMessage(QtWarningMsg, "InputState: the input events of WideEventSource carry other types");
        QVERIFY(!state()->receiveInputEventsFrom(&wide));
        // The test object has no inputEvent signal at all, and this is refused just as null is.
        QVERIFY(!state()->receiveInputEventsFrom(this));
        QVERIFY(!state()->receiveInputEventsFrom(nullptr));
    }

    void readerThreadNeverSeesATornEntry()
    {
        // The writer stores digital = round * 256 + id and analog = id + 1 while growing ports no other test used;
        // every value the reading thread sees there must be one of those or the initial 0.
        constexpr unsigned firstThreadPort = 8;
        std::atomic<bool> stop{false};
        std::atomic<int> badReads{0};
        std::atomic<qint64> reads{0};
        QThread* reader = QThread::create([&] {
            while (!stop.load()) {
                for (unsigned port = firstThreadPort; port < InputState::MaxPorts; ++port) {
                    // The reader steps by 5 and the writer by 3, so they meet at multiples of 15,
                    // and the other ids read here must stay at 0. As an example, id 15 in round 2
                    // holds 2 * 256 + 15 = 527 and 16.
                    for (unsigned id = 0; id < InputState::MaxInputIds; id += 5) {
                        const int32_t digital = state()->getInputState(port, joypad, 0, id);
                        const auto axis = int16_t(state()->getInputState(port, analog, 0, id));
                        // Ids stay below 256, so the remainder gives the id back whatever the
                        // round. A value that belongs to another entry would show up here.
                        if ((digital != 0 && digital % 256 != int(id)) || (axis != 0 && axis != int(id) + 1))
                            ++badReads;
                        ++reads;
                    }
                    // The result is not used. The call adds reads of the mask while the writer is
                    // changing it.
                    state()->getButtonMask(port);
                }
            }
        });
        reader->setObjectName(QStringLiteral("RetroThread"));
        reader->start();
        QElapsedTimer timer;
        timer.start();
        int round = 1;
        while (timer.elapsed() < 3000) {
            for (unsigned port = firstThreadPort; port < InputState::MaxPorts; ++port) {
                for (unsigned id = 0; id < InputState::MaxInputIds; id += 3)
                    state()->setInputState(port, id, round * 256 + int(id), int16_t(id + 1));
            }
            ++round;
        }
        stop = true;
        // The reader's function holds references to this function's local variables, so it must
        // have ended before they go out of scope and before the thread object is deleted.
        reader->wait();
        delete reader;
        // Without a single read the count of bad ones would be zero too, and the test would prove
        // nothing.
        QVERIFY(reads.load() > 0);
        QCOMPARE(badReads.load(), 0);
        // The writer's last id is 255, a multiple of 3, so the list has grown to its full length.
        QCOMPARE(state()->getButtonCount(15), 256);
    }
};

QTEST_GUILESS_MAIN(TestInputState)
#include "tst_inputstate.moc"
