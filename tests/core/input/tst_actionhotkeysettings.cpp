// test-labels: unit
#include "input/ActionHotkeySettings.h"
#include "services/SettingsStore.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <vector>

using Action = ActionHotkeySettings::Action;

namespace {

// Device name that getActionForKeyboardKey() lookups are checked against. It is also the device
// part of store keys such as actionHotkeys/restart_device_Keyboard_keyboard.
const QString keyboard = QStringLiteral("Keyboard");
// Identifier of a device that has no bindings of its own after init(), so key lookups on it begin
// from the defaults.
const QString pad = QStringLiteral("030000005e040000ea02000000007801");

// Must stay in the order of the Action values: actionsFollowTheRunningGame() compares an index
// into this array with the action number. A new action needs its signal at the matching place.
const char* const actionSignals[] = {
    SIGNAL(playAction()),        SIGNAL(pauseResumeAction()), SIGNAL(restartAction()),
    SIGNAL(fastForwardAction()), SIGNAL(rewindAction()),      SIGNAL(fullscreenAction()),
};

// One instance serves all tests, so bindings and the running flag outlive a test until init() puts
// them back.
ActionHotkeySettings* hotkeys()
{
    return ActionHotkeySettings::instance();
}

// filter() keeps keys that contain the text anywhere, which leaves out whatever else the store
// holds.
QStringList storedKeys()
{
    return SettingsStore::instance()->allKeys().filter(QStringLiteral("actionHotkeys/"));
}

} // namespace

// Checks how hotkey bindings are looked up, swapped, stored and turned into signals. The tests
// share two singletons, the settings store and the hotkey settings, and init() resets both before
// each test and each data row. Many tests call load() between writing and checking, so the result
// has to come from the store and not from what was still in memory.
class TestActionHotkeySettings : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once before the first init(), so the application names are set before that
    // makes its first SettingsStore::instance() call.
    void initTestCase()
    {
        QCoreApplication::setOrganizationName(QStringLiteral("Corvane"));
        QCoreApplication::setApplicationName(QStringLiteral("Vistrel"));
    }

    // The order matters: load() has to read the store after it was emptied, or bindings of the
    // previous test would come back. The running flag is reset separately because a row may have
    // left it true.
    void init()
    {
        SettingsStore::instance()->clear();
        hotkeys()->load();
        hotkeys()->setGameRunning(false);
    }

    void defaultKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("action");
        QTest::newRow("space") << int(Qt::Key_Space) << int(ActionHotkeySettings::Play);
        QTest::newRow("p") << int(Qt::Key_P) << int(ActionHotkeySettings::PauseResume);
        QTest::newRow("r") << int(Qt::Key_R) << int(ActionHotkeySettings::Restart);
        QTest::newRow("tab") << int(Qt::Key_Tab) << int(ActionHotkeySettings::FastForward);
        QTest::newRow("minus") << int(Qt::Key_Minus) << int(ActionHotkeySettings::Rewind);
        QTest::newRow("f11") << int(Qt::Key_F11) << int(ActionHotkeySettings::Fullscreen);
        QTest::newRow("q") << int(Qt::Key_Q) << int(ActionHotkeySettings::None);
        // Key 0 means that no key is set, as in a binding that holds only a controller button.
        // Looking it up must not match such a binding.
        QTest::newRow("no key") << 0 << int(ActionHotkeySettings::None);
    }

    void defaultKeys()
    {
        QFETCH(int, key);
        QFETCH(int, action);
        QCOMPARE(int(hotkeys()->getActionForKeyboardKey(key)), action);
        // The defaults apply to every device, a pad without bindings of its own included.
        QCOMPARE(int(hotkeys()->getActionForKey(key, pad)), action);
        // An empty device name gets no defaults: even Space, which is Play elsewhere, gives None
        // here.
        QCOMPARE(int(hotkeys()->getActionForKey(key, QString())), int(ActionHotkeySettings::None));
    }

    void bindingATakenKeySwapsTheTwoActions_data()
    {
        QTest::addColumn<QString>("device");
        QTest::newRow("keyboard") << keyboard;
        QTest::newRow("pad without bindings") << pad;
    }

    // Restart starts on R and PauseResume on P. Giving P to Restart hands R to PauseResume, so
    // neither action is left without a key. On the pad the swap starts from defaults, as it has no
    // keys of its own.
    void bindingATakenKeySwapsTheTwoActions()
    {
        QFETCH(QString, device);
        hotkeys()->setKeyboardKey(ActionHotkeySettings::Restart, device, Qt::Key_P);
        QCOMPARE(hotkeys()->getActionForKey(Qt::Key_P, device), ActionHotkeySettings::Restart);
        QCOMPARE(hotkeys()->getActionForKey(Qt::Key_R, device), ActionHotkeySettings::PauseResume);
        SettingsStore* store = SettingsStore::instance();
        // Both halves of the swap must be written. If only Restart were stored, PauseResume would
        // fall back to its default P on the next load and both would claim that key.
        QCOMPARE(store->getInt("actionHotkeys/restart_device_" + device + "_keyboard", 0), int(Qt::Key_P));
        QCOMPARE(store->getInt("actionHotkeys/pause_resume_device_" + device + "_keyboard", 0), int(Qt::Key_R));
        hotkeys()->load();
        QCOMPARE(hotkeys()->getKeyboardKey(ActionHotkeySettings::Restart, device), int(Qt::Key_P));
        QCOMPARE(hotkeys()->getKeyboardKey(ActionHotkeySettings::PauseResume, device), int(Qt::Key_R));
    }

    // Writing to the store directly bypasses the swap in setKeyboardKey(), so two actions end up
    // with F11. The lookup picks FastForward, which comes before Fullscreen in the enum, while
    // Fullscreen still reports F11 as its key. Tab then belongs to no action.
    void storedKeyOfALowerActionWins()
    {
        SettingsStore::instance()->setValue("actionHotkeys/fast_forward_device_Keyboard_keyboard", int(Qt::Key_F11));
        hotkeys()->load();
        QCOMPARE(hotkeys()->getActionForKeyboardKey(Qt::Key_F11), ActionHotkeySettings::FastForward);
        QCOMPARE(hotkeys()->getKeyboardKey(ActionHotkeySettings::Fullscreen, keyboard), int(Qt::Key_F11));
        QCOMPARE(hotkeys()->getActionForKeyboardKey(Qt::Key_Tab), ActionHotkeySettings::None);
    }

    void malformedKeysAreIgnored()
    {
        SettingsStore* store = SettingsStore::instance();
        // The four entries are wrong in different ways: an unknown ending, no ending, an empty
        // device and an unknown action. Q is no default key, so a hit on it could only come from
        // one of them.
        store->setValue("actionHotkeys/play_device_Keyboard_bogus", int(Qt::Key_Q));
        store->setValue("actionHotkeys/play_device_Keyboard", int(Qt::Key_Q));
        store->setValue("actionHotkeys/play_device__keyboard", int(Qt::Key_Q));
        store->setValue("actionHotkeys/jump_device_Keyboard_keyboard", int(Qt::Key_Q));
        hotkeys()->load();
        QCOMPARE(hotkeys()->getActionForKeyboardKey(Qt::Key_Q), ActionHotkeySettings::None);
        QCOMPARE(hotkeys()->getActionForKeyboardKey(Qt::Key_Space), ActionHotkeySettings::Play);
    }

    void controllerBindingsRoundTripThroughTheStore()
    {
        // The name contains the slash and the underscore that also separate the parts of a store
        // key, so it must come back from load() unchanged for the lookups below to find it.
        const QString odd = QStringLiteral("pad/with%odd_chars");
        hotkeys()->setControllerButton(ActionHotkeySettings::Rewind, odd, 3, 0);
        hotkeys()->setTakenFrom(ActionHotkeySettings::Rewind, odd, QStringLiteral("Y"));
        hotkeys()->load();
        const HotkeyBinding binding = hotkeys()->getBinding(ActionHotkeySettings::Rewind, odd);
        QCOMPARE(binding.keyboardKey, 0);
        QCOMPARE(binding.sdlButton, 3);
        QCOMPARE(binding.keyType, 0);
        QCOMPARE(binding.takenFrom, QStringLiteral("Y"));
        QCOMPARE(hotkeys()->getActionForControllerButton(3, 0, odd), ActionHotkeySettings::Rewind);
        // A button matches only together with its key type and its device: 3 with type 4, or 3 on
        // another pad, finds nothing.
        QCOMPARE(hotkeys()->getActionForControllerButton(3, 4, odd), ActionHotkeySettings::None);
        QCOMPARE(hotkeys()->getActionForControllerButton(3, 0, pad), ActionHotkeySettings::None);
    }

    void controllerButtonMovesBetweenActions()
    {
        hotkeys()->setControllerButton(ActionHotkeySettings::Rewind, pad, 5, 0);
        hotkeys()->setControllerButton(ActionHotkeySettings::FastForward, pad, 7, 0);
        // Rewind holds 5 and FastForward 7. FastForward taking 5 passes its old 7 to Rewind, the
        // same swap as for keys.
        hotkeys()->setControllerButton(ActionHotkeySettings::FastForward, pad, 5, 0);
        QCOMPARE(hotkeys()->getActionForControllerButton(5, 0, pad), ActionHotkeySettings::FastForward);
        QCOMPARE(hotkeys()->getActionForControllerButton(7, 0, pad), ActionHotkeySettings::Rewind);
        // Play has no controller button to give in return, so Rewind is left with none (-1) and
        // its store entry is removed, not kept as an empty one.
        hotkeys()->setControllerButton(ActionHotkeySettings::Play, pad, 7, 0);
        QCOMPARE(hotkeys()->getBinding(ActionHotkeySettings::Rewind, pad).sdlButton, -1);
        QVERIFY(!SettingsStore::instance()->contains("actionHotkeys/rewind_device_" + pad + "_controller"));
    }

    void releasedButtonNamesTheTakenControl_data()
    {
        QTest::addColumn<QString>("takenFrom");
        QTest::addColumn<bool>("byClearing");
        // An expected number of signals, not a flag: 1 where a control had been taken, 0 where the
        // name is empty.
        QTest::addColumn<int>("released");
        QTest::newRow("rebound to a key") << "Y" << false << 1;
        QTest::newRow("cleared") << "Y" << true << 1;
        QTest::newRow("nothing taken, rebound") << "" << false << 0;
        QTest::newRow("nothing taken, cleared") << "" << true << 0;
    }

    void releasedButtonNamesTheTakenControl()
    {
        QFETCH(QString, takenFrom);
        QFETCH(bool, byClearing);
        QFETCH(int, released);
        hotkeys()->setControllerButton(ActionHotkeySettings::Rewind, pad, 3, 0);
        hotkeys()->setTakenFrom(ActionHotkeySettings::Rewind, pad, takenFrom);
        // Created after the setup calls, so only signals from the release itself are counted.
        QSignalSpy spy(hotkeys(), &ActionHotkeySettings::controllerButtonReleased);
        // Clearing returns the binding it removed, hence button 3 although the action no longer
        // has it. Binding a key instead gives up the button as a side effect.
        if (byClearing)
            QCOMPARE(hotkeys()->clearControllerButton(ActionHotkeySettings::Rewind, pad).sdlButton, 3);
        else
            hotkeys()->setKeyboardKey(ActionHotkeySettings::Rewind, pad, Qt::Key_K);
        QCOMPARE(spy.size(), released);
        if (released)
            QCOMPARE(spy.first(), (QVariantList{3, 0, pad, takenFrom}));
    }

    void clearingRestoresTheDefaultKey()
    {
        QSignalSpy spy(hotkeys(), &ActionHotkeySettings::controllerButtonReleased);
        // With no binding of its own on the pad, the result is an empty binding, not the default
        // R.
        const HotkeyBinding none = hotkeys()->clearControllerButton(ActionHotkeySettings::Restart, pad);
        QCOMPARE(none.keyboardKey, 0);
        QCOMPARE(none.sdlButton, -1);
        QCOMPARE(none.keyType, -1);
        QVERIFY(none.takenFrom.isEmpty());
        hotkeys()->setKeyboardKey(ActionHotkeySettings::Restart, keyboard, Qt::Key_K);
        // Despite its name the call also removes a keyboard key. It returns K, and the action goes
        // back to its default R with no store entry left.
        QCOMPARE(hotkeys()->clearControllerButton(ActionHotkeySettings::Restart, keyboard).keyboardKey, int(Qt::Key_K));
        QCOMPARE(hotkeys()->getKeyboardKey(ActionHotkeySettings::Restart, keyboard), int(Qt::Key_R));
        QVERIFY(!SettingsStore::instance()->contains("actionHotkeys/restart_device_Keyboard_keyboard"));
        // Neither binding had a controller button, so nothing was released.
        QCOMPARE(spy.size(), 0);
    }

    void resetLeavesOnlyKeyboardDefaults()
    {
        hotkeys()->setControllerButton(ActionHotkeySettings::Rewind, pad, 3, 0);
        hotkeys()->setTakenFrom(ActionHotkeySettings::Rewind, pad, QStringLiteral("Y"));
        hotkeys()->setKeyboardKey(ActionHotkeySettings::Play, keyboard, Qt::Key_K);
        // Put into the store without load(), so the settings object has not read it. The reset
        // must therefore remove stored entries too, not just the bindings it holds in memory.
        SettingsStore::instance()->setValue("actionHotkeys/play_device_" + pad + "_keyboard", int(Qt::Key_J));
        hotkeys()->resetToDefaults();
        const QStringList keys = storedKeys();
        // One entry for each of the six real actions, all for the keyboard; the pad entries are
        // gone.
        QCOMPARE(keys.size(), 6);
        for (const QString& key : keys)
            QVERIFY2(key.endsWith("_device_Keyboard_keyboard"), qPrintable(key));
        hotkeys()->load();
        QCOMPARE(hotkeys()->getActionForControllerButton(3, 0, pad), ActionHotkeySettings::None);
        QCOMPARE(hotkeys()->getActionForKey(Qt::Key_J, pad), ActionHotkeySettings::None);
        QCOMPARE(hotkeys()->getActionForKeyboardKey(Qt::Key_Space), ActionHotkeySettings::Play);
    }

    void actionsFollowTheRunningGame_data()
    {
        QTest::addColumn<int>("action");
        QTest::addColumn<bool>("running");
        QTest::addColumn<bool>("pressed");
        QTest::addColumn<bool>("fires");
        // None is the last value, so the loop covers the real actions and None itself, which must
        // fire nothing. A press fires Play only while idle and the others only while a game runs;
        // a release fires nothing.
        for (int action = 0; action <= ActionHotkeySettings::None; ++action) {
            const QByteArray name = QByteArray::number(action);
            const bool real = action < ActionHotkeySettings::None;
            const bool play = action == ActionHotkeySettings::Play;
            QTest::newRow(name + " idle") << action << false << true << (real && play);
            QTest::newRow(name + " running") << action << true << true << (real && !play);
            QTest::newRow(name + " idle release") << action << false << false << false;
            QTest::newRow(name + " running release") << action << true << false << false;
        }
    }

    void actionsFollowTheRunningGame()
    {
        QFETCH(int, action);
        QFETCH(bool, running);
        QFETCH(bool, pressed);
        QFETCH(bool, fires);
        // Held by pointer because QSignalSpy is a QObject and cannot be copied or moved into a
        // vector.
        std::vector<std::unique_ptr<QSignalSpy>> spies;
        for (const char* signal : actionSignals)
            spies.push_back(std::make_unique<QSignalSpy>(hotkeys(), signal));
        hotkeys()->setGameRunning(running);
        hotkeys()->handleAction(Action(action), pressed);
        // Checks the other signals too: for action 3 pressed while running, the spy at index 3 has
        // one entry and the other five have none.
        for (int index = 0; index < int(spies.size()); ++index)
            QCOMPARE(spies[index]->size(), (fires && index == action) ? 1 : 0);
    }

    void keysTriggerTheirActions()
    {
        QSignalSpy play(hotkeys(), &ActionHotkeySettings::playAction);
        QSignalSpy pause(hotkeys(), &ActionHotkeySettings::pauseResumeAction);
        hotkeys()->handleKeyboardKey(Qt::Key_Space, true);
        hotkeys()->handleKeyboardKey(Qt::Key_Space, false);
        // P is PauseResume, which does nothing while idle, and the release of Space above adds no
        // second Play.
        hotkeys()->handleKey(Qt::Key_P, true, pad);
        QCOMPARE(play.size(), 1);
        QCOMPARE(pause.size(), 0);
        // The same keys now act the other way round: Space leaves the Play count at 1, P raises
        // the pause count to 1, and Q is bound to nothing.
        hotkeys()->setGameRunning(true);
        hotkeys()->handleKey(Qt::Key_Space, true, pad);
        hotkeys()->handleKey(Qt::Key_P, true, pad);
        hotkeys()->handleKey(Qt::Key_Q, true, pad);
        QCOMPARE(play.size(), 1);
        QCOMPARE(pause.size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestActionHotkeySettings)
#include "tst_actionhotkeysettings.moc"
