/*
 * Checks how a set of control bindings takes new inputs, settles conflicts and is written to the
 * settings, without a window. Rows are filled with setRows, listen makes one of them wait,
 * takesInput decides whether an input may be used, and answer puts it into the waiting row and
 * ends the wait. Bindings stay in memory until saveMappings writes them, while the device of each
 * port is stored and checked separately. The hotkeys and the settings store are shared instances
 * that a binding can clash with or change, so both are reset before each test.
 */
#include "input/ActionHotkeySettings.h"
#include "input/ControlsSettings.h"
#include "input/InputEventProcessor.h"
#include "platform/desktop/settings/ControlsBindings.h"
#include "services/SettingsStore.h"
#include "services/VidPidPairs.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTest>

namespace {

const QString Keyboard = QStringLiteral("Keyboard");
const QString Pad = QStringLiteral("pad-1");
// The position in this list is the row number in the tests: A is row 0, B is row 1 and L is row 2.
const QStringList Names{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("L")};

// Pairs each text with the name at the same position, so it takes at most three texts. The last
// field is true for a name whose button flag is 0 or that has no flag, since value() returns 0 for
// a missing name.
QList<ControlsBindings::Row> rowsShowing(const QStringList& texts)
{
    QList<ControlsBindings::Row> rows;
    for (int i = 0; i < texts.size(); ++i)
        rows.append({Names.at(i), texts.at(i), ControlsSettings::instance()->getButtonFlags().value(Names.at(i)) == 0});
    return rows;
}

QStringList texts(const ControlsBindings& bindings)
{
    QStringList shown;
    for (const ControlsBindings::Row& row : bindings.rows())
        shown.append(row.text);
    return shown;
}

// Gives one entry per port, in port order, so a whole assignment can be compared in one step.
QStringList storedDevices(const ControlsBindings& bindings)
{
    QStringList devices;
    for (int port = 0; port < bindings.portCount(); ++port)
        devices.append(bindings.storedDevice(port));
    return devices;
}

} // namespace

class TestControlsBindings : public QObject
{
    Q_OBJECT

private slots:
    // Runs before the first init, so the names are in place before the tests first use the
    // settings store.
    void initTestCase()
    {
        QCoreApplication::setOrganizationName(QStringLiteral("Corvane"));
        QCoreApplication::setApplicationName(QStringLiteral("Vistrel"));
    }

    // Besides emptying the store, this puts the Play hotkey back on Space, which the keyboard
    // cases below expect as their starting point.
    void init()
    {
        SettingsStore::instance()->clear();
        ActionHotkeySettings::instance()->resetToDefaults();
    }

    // In each case row 0 is the one that waits, holding X or button a at first. A padPlayButton of
    // -1 leaves Play without an extra pad button, and a playKeyboardKey of -1 skips the check of
    // its key.
    void answerResolvesConflicts_data()
    {
        QTest::addColumn<QString>("device");
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<int>("padPlayButton");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<bool>("hotkeysChanged");
        QTest::addColumn<int>("playKeyboardKey");

        const QStringList keys{QStringLiteral("X"), QStringLiteral("Z"), QStringLiteral("Q")};
        const QStringList buttons{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("left shoulder")};
        QTest::newRow("free key") << Keyboard << keys << -1 << QStringLiteral("W") << QStringList{"W", "Z", "Q"}
                                  << false << int(Qt::Key_Space);
        // Row 0 held X and receives Z, so row 1, which held Z, gets X. No control ends up without
        // a key.
        QTest::newRow("key of another control swaps with it")
            << Keyboard << keys << -1 << QStringLiteral("Z") << QStringList{"Z", "X", "Q"} << false
            << int(Qt::Key_Space);
        // Space belongs to Play. Row 0 takes it and Play receives X, the key that row 0 gave up,
        // which is why the hotkeys are reported as changed.
        QTest::newRow("key of a hotkey: the hotkey takes the old key")
            << Keyboard << keys << -1 << QStringLiteral("Space") << QStringList{"Space", "Z", "Q"} << true
            << int(Qt::Key_X);
        // A row does not clash with itself, so answering with the key it already has changes
        // nothing.
        QTest::newRow("own key again") << Keyboard << keys << -1 << QStringLiteral("X") << keys << false
                                       << int(Qt::Key_Space);
        QTest::newRow("button of another control swaps with it")
            << Pad << buttons << -1 << QStringLiteral("b") << QStringList{"b", "a", "left shoulder"} << false << -1;
        // Unlike a key, a pad button is not handed back: row 0 gets guide, and Play loses button 5
        // without receiving button a.
        QTest::newRow("button of a hotkey: the hotkey lets it go")
            << Pad << buttons << 5 << QStringLiteral("guide") << QStringList{"guide", "b", "left shoulder"} << true
            << -1;
    }

    void answerResolvesConflicts()
    {
        QFETCH(QString, device);
        QFETCH(QStringList, before);
        QFETCH(int, padPlayButton);
        QFETCH(QString, input);
        QFETCH(QStringList, after);
        QFETCH(bool, hotkeysChanged);
        QFETCH(int, playKeyboardKey);

        ActionHotkeySettings* hotkeys = ActionHotkeySettings::instance();
        // The clash has to exist before the answer comes, so Play gets its pad button first.
        if (padPlayButton >= 0)
            hotkeys->setControllerButton(ActionHotkeySettings::Play, device, padPlayButton,
                                         InputEventProcessor::ButtonKey);
        ControlsBindings bindings(VidPidPairs::SnTessik);
        bindings.setRows(0, device, rowsShowing(before));
        bindings.listen(0);
        QCOMPARE(bindings.listeningRow(), 0);

        const ControlsBindings::Answer answer = bindings.answer(input);
        QCOMPARE(answer.row, 0);
        QCOMPARE(answer.hotkeysChanged, hotkeysChanged);
        QCOMPARE(texts(bindings), after);
        // An answer ends the wait; another input needs a new call to listen.
        QCOMPARE(bindings.listeningRow(), -1);
        if (playKeyboardKey >= 0)
            QCOMPARE(hotkeys->getKeyboardKey(ActionHotkeySettings::Play, Keyboard), playKeyboardKey);
        if (padPlayButton >= 0)
            QCOMPARE(hotkeys->getActionForControllerButton(padPlayButton, InputEventProcessor::ButtonKey, device),
                     ActionHotkeySettings::None);
    }

    // While row 1 waits, its old Z is not reported as taken, which lets the user press the same
    // key again. An empty text matches no row, so unbound controls do not clash with each other.
    // When the wait ends, Z is found in row 1 again.
    void aWaitingRowIsNoConflict()
    {
        ControlsBindings bindings(VidPidPairs::SnTessik);
        bindings.setRows(0, Keyboard, rowsShowing({"X", "Z", "Q"}));
        bindings.listen(1);
        QCOMPARE(bindings.rowShowing(QStringLiteral("Z")), -1);
        QCOMPARE(bindings.rowShowing(QStringLiteral("X")), 0);
        QCOMPARE(bindings.rowShowing(QString()), -1);
        bindings.stopListening();
        QCOMPARE(bindings.rowShowing(QStringLiteral("Z")), 1);
    }

    // Rules for a waiting row: a button is taken at once, but an axis needs a control that accepts
    // one, at least 200 ms since the last input, and a direction other than the one just taken.
    void axisRules_data()
    {
        QTest::addColumn<bool>("waiting");
        QTest::addColumn<QString>("waitingRow");
        QTest::addColumn<QString>("previousAxis");
        QTest::addColumn<int>("msSincePrevious");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("axis");
        QTest::addColumn<bool>("taken");

        const QString leftX = QStringLiteral("axis left x+");
        // "A" takes no axis direction, "L" does.
        QTest::newRow("button at once") << true << "A"
                                        << "" << 0 << "b" << false << true;
        QTest::newRow("axis on a control that takes none") << true << "A"
                                                           << "" << 1000 << leftX << true << false;
        // This case and the next mark the limit: 199 ms is refused and 200 ms is accepted.
        QTest::newRow("axis 199 ms after an input") << true << "L"
                                                    << "" << 199 << leftX << true << false;
        QTest::newRow("axis 200 ms after an input") << true << "L"
                                                    << "" << 200 << leftX << true << true;
        // The gap of 1000 ms is long enough, so the refusal comes from the repeated direction
        // alone. The next case has the same gap but a different axis and is taken.
        QTest::newRow("the axis just taken") << true << "L" << leftX << 1000 << leftX << true << false;
        QTest::newRow("another axis") << true << "L" << leftX << 1000 << "axis left y-" << true << true;
        // With no row waiting the limits do not apply: the same axis is accepted with no gap at
        // all.
        QTest::newRow("nothing waits") << false << "A" << leftX << 0 << leftX << true << true;
    }

    void axisRules()
    {
        QFETCH(bool, waiting);
        QFETCH(QString, waitingRow);
        QFETCH(QString, previousAxis);
        QFETCH(int, msSincePrevious);
        QFETCH(QString, name);
        QFETCH(bool, axis);
        QFETCH(bool, taken);

        ControlsBindings bindings(VidPidPairs::SnTessik);
        bindings.setRows(0, Pad, rowsShowing({"a", "b", "left shoulder"}));
        // Well after the construction, which counts as an input.
        const QDateTime previous = QDateTime::currentDateTime().addSecs(3600);
        // Records the previous input and has to come before listen, while the limits do not apply
        // yet. With no previous axis given, a button is used, which leaves no direction to count
        // as a repeat.
        QVERIFY(previousAxis.isEmpty() ? bindings.takesInput(QStringLiteral("x"), false, previous)
                                       : bindings.takesInput(previousAxis, true, previous));
        if (waiting)
            bindings.listen(bindings.rowNamed(waitingRow));
        QCOMPARE(bindings.takesInput(name, axis, previous.addMSecs(msSincePrevious)), taken);
    }

    // Each call to nextRebindRow moves on by one row, and a negative result ends the round. The
    // answers I, J and K are on no other row, so no swap disturbs the texts.
    void rebindVisitsEveryRowOnce()
    {
        ControlsBindings bindings(VidPidPairs::SnTessik);
        bindings.setRows(0, Keyboard, rowsShowing({"X", "Z", "Q"}));
        bindings.setRebinding(true);
        QVERIFY(bindings.isRebinding());
        QList<int> visited;
        for (int row = bindings.nextRebindRow(); row >= 0; row = bindings.nextRebindRow()) {
            visited.append(row);
            bindings.listen(row);
            bindings.answer(QStringList{"I", "J", "K"}.at(row));
        }
        QCOMPARE(visited, (QList<int>{0, 1, 2}));
        QCOMPARE(texts(bindings), (QStringList{"I", "J", "K"}));
        bindings.setRebinding(false);
        QVERIFY(!bindings.isRebinding());
        // Turning rebinding on again starts a new round at row 0 instead of going on from the end.
        bindings.setRebinding(true);
        QCOMPARE(bindings.nextRebindRow(), 0);
    }

    void saveMappingsStoresTheShownBindings_data()
    {
        QTest::addColumn<QString>("device");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariant>("stored");

        QTest::newRow("key") << Keyboard << "W" << QVariant(int(Qt::Key_W));
        // An unbound control is stored as 0 for the keyboard but as -1 for a pad.
        QTest::newRow("no key") << Keyboard << "" << QVariant(0);
        QTest::newRow("button") << Pad << "left shoulder" << QVariant(9);
        QTest::newRow("no button") << Pad << "None" << QVariant(-1);
        // An invalid QVariant means that no key may be written at all, which differs from storing
        // an empty binding.
        QTest::newRow("mouse stores nothing") << "Mouse"
                                              << "W" << QVariant();
    }

    void saveMappingsStoresTheShownBindings()
    {
        QFETCH(QString, device);
        QFETCH(QString, text);
        QFETCH(QVariant, stored);

        ControlsBindings bindings(VidPidPairs::SnTessik);
        // Port 1 is used so that a save which ignored the port and wrote to port 0 would be
        // noticed.
        bindings.setRows(1, device, rowsShowing({text}));
        bindings.saveMappings();
        const QString key = ControlsSettings::instance()->getButtonSettingsKey(VidPidPairs::SnTessik, 1, device, "A");
        QCOMPARE(SettingsStore::instance()->contains(key), stored.isValid());
        // The default of -100 is none of the expected values, so a missing setting cannot pass for
        // an unbound 0 or -1.
        if (stored.isValid())
            QCOMPARE(SettingsStore::instance()->getInt(key, -100), stored.toInt());
    }

    // Ports are settled in order, and the lower one keeps its device. A later port with the same
    // device takes a free pad if there is one, else the keyboard.
    void validateSavedDevicesKeepsEachPortOnAFreeDevice_data()
    {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QStringList>("connected");
        QTest::addColumn<QStringList>("expected");

        const QString pad2 = QStringLiteral("pad-2");
        QTest::newRow("connected pads stay")
            << QStringList{Pad, pad2} << QStringList{Pad, pad2} << QStringList{Pad, pad2};
        QTest::newRow("second keyboard takes the free pad")
            << QStringList{Keyboard, Keyboard} << QStringList{Pad} << QStringList{Keyboard, Pad};
        QTest::newRow("a pad on two ports: the second takes the keyboard")
            << QStringList{Pad, Pad} << QStringList{Pad} << QStringList{Pad, Keyboard};
        // With no pad connected both ports end on the keyboard, so sharing it is allowed when
        // nothing else is free.
        QTest::newRow("detached pad falls back to the keyboard")
            << QStringList{Pad, Keyboard} << QStringList{} << QStringList{Keyboard, Keyboard};
        QTest::newRow("a mouse stays") << QStringList{Keyboard, "Mouse"} << QStringList{}
                                       << QStringList{Keyboard, "Mouse"};
    }

    void validateSavedDevicesKeepsEachPortOnAFreeDevice()
    {
        QFETCH(QStringList, stored);
        QFETCH(QStringList, connected);
        QFETCH(QStringList, expected);

        ControlsBindings bindings(VidPidPairs::SnTessik);
        // The cases list two devices each, so this stops the test early if the number of ports
        // ever differs from that.
        QCOMPARE(bindings.portCount(), stored.size());
        for (int port = 0; port < stored.size(); ++port)
            bindings.storeDevice(port, stored.at(port));
        // The connected list must be set before validating, since it decides which stored pads are
        // still present and which are free.
        bindings.setConnectedDevices(connected);
        bindings.validateSavedDevices();
        QCOMPARE(storedDevices(bindings), expected);
    }

    // Port 1 has nothing stored and counts as Keyboard, so when it selects the pad of port 0, port
    // 0 gets Keyboard in return. No port holds the mouse, so selecting it changes port 1 alone.
    void selectingAnotherPortsDeviceExchangesThem()
    {
        ControlsBindings bindings(VidPidPairs::SnTessik);
        bindings.storeDevice(0, Pad);
        bindings.selectDevice(1, Pad);
        QCOMPARE(storedDevices(bindings), (QStringList{Keyboard, Pad}));
        bindings.selectDevice(1, QStringLiteral("Mouse"));
        QCOMPARE(storedDevices(bindings), (QStringList{Keyboard, "Mouse"}));
    }
};

// Runs on a QCoreApplication, which is enough because no widget is created here.
QTEST_GUILESS_MAIN(TestControlsBindings)
#include "tst_controlsbindings.moc"
