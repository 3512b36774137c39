// test-labels: unit
#include "input/ControlsSettings.h"
#include "services/SettingsStore.h"

#include <QCoreApplication>
#include <QTest>

namespace {

// Checks how ControlsSettings turns a reader type, a port and a device into ports, control names,
// key codes and settings keys, with no device attached. Both it and SettingsStore are process-wide
// singletons, so what one test stores is visible to the next until init() empties the store. A
// test either reads the built-in defaults from the empty store or first plants values with
// setActiveDevice() and bind(), then asks ControlsSettings for the result. Many checks are
// data-driven: a slot ending in _data fills rows, and the slot of the same name runs once for each
// row.
const QString keyboard = QStringLiteral("Keyboard");
const QString pad = QStringLiteral("030000005e040000ea02000000007801");

// Writes to the store under the key that ControlsSettings itself builds, so the tests stay valid
// if the key layout changes; only bindingKeyNamesReaderPortDeviceAndControl() and
// emptyPreferredDeviceRemovesItsKey() spell keys out.
void setActiveDevice(VidPidPairs::Pid type, int port, const QString& identifier)
{
    ControlsSettings* controls = ControlsSettings::instance();
    SettingsStore::instance()->setValue(controls->getSettingsKey(type, port), identifier);
}

// The code means a Qt key for the keyboard and a controller code for a pad, so the identifier
// decides how the stored number is to be read.
void bind(VidPidPairs::Pid type, int port, const QString& identifier, const QString& control, int code)
{
    ControlsSettings* controls = ControlsSettings::instance();
    SettingsStore::instance()->setValue(controls->getButtonSettingsKey(type, port, identifier, control), code);
}

} // namespace

class TestControlsSettings : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once, before the first init(), so both names are set before these tests
    // first touch the store.
    void initTestCase()
    {
        QCoreApplication::setOrganizationName(QStringLiteral("Corvane"));
        QCoreApplication::setApplicationName(QStringLiteral("Vistrel"));
    }

    // Runs before each test function and again before each data row. Without it a binding or
    // active device stored by one test would replace the defaults that another expects.
    void init() { SettingsStore::instance()->clear(); }

    void portsPerReader_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("ports");
        QTest::newRow("gb") << int(VidPidPairs::GbTessik) << 1;
        QTest::newRow("legacy gb") << int(VidPidPairs::LegacyGbTessik) << 1;
        QTest::newRow("sn") << int(VidPidPairs::SnTessik) << 2;
        QTest::newRow("64") << int(VidPidPairs::N64Tessik) << 2;
        // A type that is no reader gives 0 ports rather than 1, so a loop over its ports does
        // nothing.
        QTest::newRow("unknown") << 0 << 0;
    }

    void portsPerReader()
    {
        QFETCH(int, type);
        QFETCH(int, ports);
        QCOMPARE(ControlsSettings::instance()->getPortCount(VidPidPairs::Pid(type)), ports);
    }

    // The unknown type still gets the ten common controls although it has no ports. The sn row
    // adds two to make twelve; the 64 row is written out because it lacks Select and has eighteen.
    void padsHoldTheirReadersControls_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QStringList>("controls");
        const QStringList common{"A",       "B", "Dpad-Down", "Dpad-Left", "Dpad-Right",
                                 "Dpad-Up", "L", "R",         "Select",    "Start"};
        QTest::newRow("gb") << int(VidPidPairs::GbTessik) << common;
        QTest::newRow("unknown") << 0 << common;
        QTest::newRow("sn") << int(VidPidPairs::SnTessik)
                            << (QStringList(common) << "X"
                                                    << "Y");
        QTest::newRow("64") << int(VidPidPairs::N64Tessik) << QStringList{"A",           "Analog-Down",
                                                                          "Analog-Left", "Analog-Right",
                                                                          "Analog-Up",   "B",
                                                                          "C-Down",      "C-Left",
                                                                          "C-Right",     "C-Up",
                                                                          "Dpad-Down",   "Dpad-Left",
                                                                          "Dpad-Right",  "Dpad-Up",
                                                                          "L",           "R",
                                                                          "Start",       "Z"};
    }

    void padsHoldTheirReadersControls()
    {
        QFETCH(int, type);
        QFETCH(QStringList, controls);
        const QMap<QString, int> names =
            ControlsSettings::instance()->getButtonNames(VidPidPairs::Pid(type), 0, keyboard);
        // QMap::keys() comes back in ascending order, so the expected list is sorted too and rows
        // may name their controls in whatever order reads best.
        QStringList sorted = controls;
        sorted.sort();
        QCOMPARE(names.keys(), sorted);
    }

    // With the store empty, both the active device and the codes come from defaults: port 0
    // answers "Keyboard" and the codes are Qt keys.
    void gbReaderStartsOnKeyboardDefaults()
    {
        ControlsSettings* controls = ControlsSettings::instance();
        QCOMPARE(controls->getActiveInputDevice(VidPidPairs::GbTessik, 0), keyboard);
        const QMap<QString, int> names = controls->getButtonNames(VidPidPairs::GbTessik, 0, keyboard);
        QCOMPARE(names.size(), 10);
        QCOMPARE(names.value("A"), int(Qt::Key_X));
        QCOMPARE(names.value("Select"), int(Qt::Key_Backspace));
    }

    void controllerDefaultsOfThe64Reader()
    {
        ControlsSettings* controls = ControlsSettings::instance();
        const QMap<QString, int> names = controls->getButtonNames(VidPidPairs::N64Tessik, 1, pad);
        // For a pad the same map holds controller codes. Z has 29, which getAxisName() turns into
        // the left trigger; C-Right has 30, the right trigger in axisNames_data().
        QCOMPARE(names.value("Z"), 29);
        QCOMPARE(names.value("C-Right"), 30);
        // Asked with contains(), since value() would answer 0 for a missing control, and 0 is also
        // a real code.
        QVERIFY(!names.contains("Select"));
        QCOMPARE(controls->getAxisName(names.value("Z")), QStringLiteral("axis trigger left"));
    }

    void bindingKeyNamesReaderPortDeviceAndControl()
    {
        // The key joins type, port, device and control with underscores, the type as a decimal
        // number: 4670, port 0, Keyboard, A. Stored bindings are found by this exact text, so
        // changing the layout would orphan them.
        QCOMPARE(ControlsSettings::instance()->getButtonSettingsKey(VidPidPairs::SnTessik, 0, keyboard, "A"),
                 QStringLiteral("controlsSettings/4670_0_Keyboard_A"));
        QCOMPARE(ControlsSettings::instance()->getSettingsKey(VidPidPairs::SnTessik, 1),
                 QStringLiteral("controlsSettings/activeInputDevice/4670_1"));
    }

    // A stored 0 must win over the default Key_X. The lookup therefore has to tell an absent key
    // from a zero value and can't treat 0 as "not set".
    void storedZeroIsKeptNotDefaulted()
    {
        ControlsSettings* controls = ControlsSettings::instance();
        QCOMPARE(controls->getRetroKeyForButton(VidPidPairs::GbTessik, 0, keyboard, "A"), int(Qt::Key_X));
        bind(VidPidPairs::GbTessik, 0, keyboard, "A", 0);
        QCOMPARE(controls->getRetroKeyForButton(VidPidPairs::GbTessik, 0, keyboard, "A"), 0);
    }

    void controllerKeyBoundTwiceNamesTheFirstControl()
    {
        ControlsSettings* controls = ControlsSettings::instance();
        // isControllerKeyBound() takes no port, so the pad is first made the active device of port
        // 0.
        setActiveDevice(VidPidPairs::SnTessik, 0, pad);
        bind(VidPidPairs::SnTessik, 0, pad, "A", 1);
        bind(VidPidPairs::SnTessik, 0, pad, "B", 1);
        // Code 1 is the key named "b". A and B both hold it, and the answer is A, whose retro id
        // is 8.
        const QString name = controls->getButtonNameForRetroKey(VidPidPairs::SnTessik, 0, pad, "b");
        QCOMPARE(name, QStringLiteral("A"));
        QCOMPARE(controls->getRetroIds().value(name), 8);
        // Goes from controller code to control to keyboard key: code 1 finds A, and A's keyboard
        // key is Key_X. The arguments are type, code, device, port.
        QCOMPARE(controls->getRetroKeyForControllerButton(VidPidPairs::SnTessik, 1, pad, 0), int(Qt::Key_X));
        QVERIFY(controls->isControllerKeyBound(VidPidPairs::SnTessik, "b", pad));
        QVERIFY(!controls->isControllerKeyBound(VidPidPairs::SnTessik, "a", pad));
        QVERIFY(!controls->isControllerKeyBound(VidPidPairs::SnTessik, "b", QStringLiteral("other")));
    }

    void controllerCodeWithoutNameMapsToNoKey()
    {
        // Code 45 has no name; it must not fall back to the control bound to "a".
        QCOMPARE(ControlsSettings::instance()->getRetroKeyForControllerButton(VidPidPairs::GbTessik, 45, pad, 0), 0);
        // The counterpart of the check above: code 0 does reach a control, so the 0 for code 45
        // comes from the code and not from a pad without bindings.
        QCOMPARE(ControlsSettings::instance()->getRetroKeyForControllerButton(VidPidPairs::GbTessik, 0, pad, 0),
                 int(Qt::Key_X));
    }

    // From 10000 up, a code is 10000 plus 100 times the axis, plus a direction: 10301 is axis 3,
    // positive. Triggers, axes 4 and 5, are named without a sign. A remainder above 1 still reads
    // as plus (10705 is "axis 7+"), and a code without a name comes back as its digits.
    void axisNames_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("name");
        QTest::newRow("left x+") << 10001 << "axis left x+";
        QTest::newRow("left x-") << 10000 << "axis left x-";
        QTest::newRow("right y+") << 10301 << "axis right y+";
        QTest::newRow("trigger left") << 10401 << "axis trigger left";
        QTest::newRow("trigger right") << 10500 << "axis trigger right";
        QTest::newRow("axis 7") << 10705 << "axis 7+";
        QTest::newRow("start") << 6 << "start";
        QTest::newRow("trigger code") << 30 << "axis trigger right";
        QTest::newRow("unnamed") << 45 << "45";
    }

    void axisNames()
    {
        QFETCH(int, code);
        QFETCH(QString, name);
        QCOMPARE(ControlsSettings::instance()->getAxisName(code), name);
    }

    void keyboardDrivesTheLightgunPort()
    {
        ControlsSettings* controls = ControlsSettings::instance();
        QCOMPARE(controls->findPortOfInputDevice(VidPidPairs::SnTessik, keyboard), 0);
        setActiveDevice(VidPidPairs::SnTessik, 0, QStringLiteral("Mouse"));
        setActiveDevice(VidPidPairs::SnTessik, 1, QStringLiteral("Lightgun"));
        // Port 0 has the mouse, port 1 the lightgun, and the keyboard is found on port 1: it
        // stands in for the lightgun but not for the mouse. Once a pad takes port 1 the answer is
        // -1.
        QCOMPARE(controls->findPortOfInputDevice(VidPidPairs::SnTessik, keyboard), 1);
        QCOMPARE(controls->findPortOfInputDevice(VidPidPairs::SnTessik, QStringLiteral("Mouse")), 0);
        setActiveDevice(VidPidPairs::SnTessik, 1, pad);
        QCOMPARE(controls->findPortOfInputDevice(VidPidPairs::SnTessik, keyboard), -1);
        QCOMPARE(controls->findPortOfInputDevice(VidPidPairs::SnTessik, pad), 1);
    }

    void unknownReaderHasNoPortsAndAllBuiltInDevices()
    {
        ControlsSettings* controls = ControlsSettings::instance();
        const auto unknown = VidPidPairs::Pid(0);
        QCOMPARE(controls->findPortOfInputDevice(unknown, keyboard), -1);
        QStringList names;
        // Name and device number are glued together, so one comparison checks both along with
        // their order.
        for (const ControlsSettings::InputDeviceType& type : controls->getInputDeviceTypes(unknown))
            names << type.name + QString::number(type.retroDevice);
        QCOMPARE(names, (QStringList{"Keyboard1", "Mouse2", "Lightgun4"}));
        QCOMPARE(controls->getInputDeviceTypes(VidPidPairs::N64Tessik).size(), 1);
    }

    void inputDeviceTypeSupport_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("retroDevice");
        QTest::addColumn<bool>("supported");
        QTest::newRow("sn mouse") << int(VidPidPairs::SnTessik) << "Mouse" << 2 << true;
        QTest::newRow("sn lightgun") << int(VidPidPairs::SnTessik) << "Lightgun" << 4 << true;
        // Name and number must belong together: Mouse is 2 and Lightgun is 4, so Mouse with 4 is
        // refused although the reader supports both.
        QTest::newRow("sn mouse as lightgun") << int(VidPidPairs::SnTessik) << "Mouse" << 4 << false;
        QTest::newRow("gb mouse") << int(VidPidPairs::GbTessik) << "Mouse" << 2 << false;
        QTest::newRow("64 keyboard") << int(VidPidPairs::N64Tessik) << "Keyboard" << 1 << true;
    }

    void inputDeviceTypeSupport()
    {
        QFETCH(int, type);
        QFETCH(QString, name);
        QFETCH(int, retroDevice);
        QFETCH(bool, supported);
        QCOMPARE(ControlsSettings::instance()->isInputDeviceTypeSupported(VidPidPairs::Pid(type), name, retroDevice),
                 supported);
    }

    void builtInAndPointerDevices()
    {
        QVERIFY(ControlsSettings::isPointerDevice("Lightgun"));
        QVERIFY(!ControlsSettings::isPointerDevice(keyboard));
        QVERIFY(ControlsSettings::isBuiltInInputDevice(keyboard));
        QVERIFY(!ControlsSettings::isBuiltInInputDevice(pad));
    }

    // An empty device clears the preference by removing the key instead of storing an empty
    // string, so contains() tells whether a preference exists.
    void emptyPreferredDeviceRemovesItsKey()
    {
        ControlsSettings* controls = ControlsSettings::instance();
        const QString key = QStringLiteral("controlsSettings/preferredInputDevice/4941_1");
        controls->setPreferredInputDevice(VidPidPairs::N64Tessik, 1, pad);
        QCOMPARE(SettingsStore::instance()->getString(key, QString()), pad);
        QCOMPARE(controls->getPreferredInputDevice(VidPidPairs::N64Tessik, 1), pad);
        controls->setPreferredInputDevice(VidPidPairs::N64Tessik, 1, QString());
        QVERIFY(!SettingsStore::instance()->contains(key));
        QCOMPARE(controls->getPreferredInputDevice(VidPidPairs::N64Tessik, 1), QString());
    }

    void tablesOfOtherParts()
    {
        ControlsSettings* controls = ControlsSettings::instance();
        // The list has its own fixed order, from A to Analog-Right, unlike the sorted keys of
        // getButtonNames().
        QCOMPARE(controls->getGameControlNames().size(), 21);
        QCOMPARE(controls->getGameControlNames().first(), QStringLiteral("A"));
        QCOMPARE(controls->getGameControlNames().last(), QStringLiteral("Analog-Right"));
        QCOMPARE(controls->getRetroIds().value("C-Down"), 2);
        QCOMPARE(controls->getControllerKeyNames().size(), 31);
        QCOMPARE(controls->getControllerKeyCodes().value("touchpad"), 20);
        QCOMPARE(controls->getButtonFlags().value("Start"), 1);
        QCOMPARE(controls->getButtonFlags().value("Dpad-Up", 0), 0);
    }
};

// Starts a QCoreApplication without a GUI; the Qt::Key values are plain enum numbers and need
// none. The moc include below is required because the Q_OBJECT class lives in a .cpp file.
QTEST_GUILESS_MAIN(TestControlsSettings)
#include "tst_controlssettings.moc"
