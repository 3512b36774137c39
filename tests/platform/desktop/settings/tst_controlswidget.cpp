// test-labels: integration gui
#include "input/ActionHotkeySettings.h"
#include "input/ControlsSettings.h"
#include "input/InputController.h"
#include "input/InputEventProcessor.h"
#include "input/InputState.h"
#include "platform/desktop/settings/ControlsWidget.h"
#include "platform/desktop/settings/DeadzoneWidget.h"
#include "platform/desktop/settings/HotkeyBindingRow.h"
#include "platform/desktop/settings/HotkeyBindingWidget.h"
#include "platform/desktop/widgets/ClickableComboBox.h"
#include "platform/desktop/widgets/ClickableLabel.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"
#include "services/VidPidPairs.h"
#include "support/input/VirtualPad.h"

#include "core/input/InputTestRig.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QScrollArea>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>

#include <memory>

namespace {

// Counts the events of the application that reach the widget as its event filter.
class CountingControlsWidget : public ControlsWidget
{
public:
    // The counter belongs to the test and is reached through a pointer, so it can still be read
    // after the widget has been destroyed.
    CountingControlsWidget(VidPidPairs::Pid type, int* count) : ControlsWidget(nullptr, type), m_count(count) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Counted before the base class decides, so a press that the widget swallows is counted as
        // well as one that it lets pass.
        ++*m_count;
        return ControlsWidget::eventFilter(watched, event);
    }

private:
    // Not owned; the int has to outlive the widget.
    int* m_count;
};

// A plain target for sent events. Its event() runs only when no event filter has taken the event,
// so presses tells whether a key press got past the widget's application-wide filter.
class KeyReceiver : public QObject
{
public:
    bool event(QEvent* event) override
    {
        presses += event->type() == QEvent::KeyPress ? 1 : 0;
        return QObject::event(event);
    }
    int presses = 0;
};

} // namespace

// Each test builds a widget over process-wide singletons (settings store, hotkey settings, input
// controller), drives it through child widgets found by object name, and compares labels with what
// the store holds. Since the singletons live on between tests, init() puts them back to a known
// state first.
class TestControlsWidget : public QObject
{
    Q_OBJECT

private:
    // Looked up again on each call instead of being kept, since the controller is expected only
    // after InputState::initialize(), which initTestCase() runs and checks.
    static InputController* controller() { return InputState::instance()->getInputController(); }
    static ControlsSettings* controls() { return ControlsSettings::instance(); }

    static QString storedDevice(VidPidPairs::Pid type, int port)
    {
        return controls()->getActiveInputDevice(type, port);
    }
    // Writes the port's device straight into the store, past the widget, so no widget signal or
    // preferred device is involved. The tests call it before makeWidget(), which then starts from
    // the stored value.
    static void storeDevice(VidPidPairs::Pid type, int port, const QString& identifier)
    {
        SettingsStore::instance()->setValue(controls()->getSettingsKey(type, port), identifier);
    }

    // What the input bindings screen does: fill the selector and repair the ports with the layer's device list.
    static std::unique_ptr<ControlsWidget> makeWidget(VidPidPairs::Pid type)
    {
        // Built without a parent, so the unique_ptr is the sole owner and a test can destroy the
        // widget at a moment of its choosing with reset().
        auto widget = std::make_unique<ControlsWidget>(nullptr, type);
        // One snapshot of the list feeds both calls, so the selector and the port repair see the
        // same devices. A virtual pad therefore has to be known to the controller before this
        // point.
        const QList<std::shared_ptr<InputDevice>> devices = controller()->getInputDevices();
        widget->updateInputsComboBox(devices);
        widget->setCurrentActiveDevices(devices);
        return widget;
    }
    // Connects the widget to the controller's polling for tests that attach or detach pads while
    // it is open. The selector's slot is connected before setCurrentActiveDevices, which keeps the
    // order used in makeWidget(). The calls are queued, so they run from the event loop and tests
    // must wait for their effect with QTRY macros. Destroying the widget ends the connections.
    static void followThePolling(ControlsWidget& widget)
    {
        connect(controller(), &InputController::onControllersPolled, &widget, &ControlsWidget::updateInputsComboBox,
                Qt::QueuedConnection);
        connect(controller(), &InputController::onControllersPolled, &widget, &ControlsWidget::setCurrentActiveDevices,
                Qt::QueuedConnection);
        connect(controller(), &InputController::onControllerAutoReconnected, &widget,
                &ControlsWidget::handleControllerAutoReconnected, Qt::QueuedConnection);
    }

    static ClickableComboBox* playerSelector(ControlsWidget& widget)
    {
        return widget.findChild<ClickableComboBox*>(QStringLiteral("playersComboBox"));
    }
    static ClickableComboBox* inputs(ControlsWidget& widget)
    {
        return widget.findChild<ClickableComboBox*>(QStringLiteral("inputsComboBox"));
    }
    // The contents of the scroll area, which hold the binding rows. Enabling or disabling this one
    // widget reaches every row in it.
    static QWidget* panel(ControlsWidget& widget) { return widget.findChild<QScrollArea*>()->widget(); }
    // Collects the labels of the controller bindings in the order findChildren() returns them,
    // which the tests treat as the order of the rows.
    static QList<ClickableLabel*> bindingLabels(ControlsWidget& widget)
    {
        QList<ClickableLabel*> labels;
        for (ClickableLabel* label : panel(widget)->findChildren<ClickableLabel*>()) {
            // Hotkey rows are made of ClickableLabel too, so they are told apart by their ancestor
            // and left out.
            if (!widget.getHotkeyBindingWidget()->isAncestorOf(label))
                labels.append(label);
        }
        return labels;
    }
    static QStringList rowNames(ControlsWidget& widget)
    {
        QStringList names;
        for (ClickableLabel* label : bindingLabels(widget))
            names.append(label->objectName());
        return names;
    }
    // Finds a row by object name and returns its text. A missing row gives a marker text instead
    // of an empty string, so a failed comparison shows whether the row was absent or just blank.
    static QString binding(ControlsWidget& widget, const QString& name)
    {
        for (ClickableLabel* label : bindingLabels(widget)) {
            if (label->objectName() == name)
                return label->text();
        }
        return QStringLiteral("<no row>");
    }
    // Lists the item data, not the visible texts: for a pad the data is its GUID while the text is
    // its name.
    static QStringList deviceItems(ControlsWidget& widget)
    {
        QStringList items;
        for (int i = 0; i < inputs(widget)->count(); ++i)
            items.append(inputs(widget)->itemData(i).toString());
        return items;
    }
    // Acts as a user picking an entry. QComboBox emits activated() only for user interaction, not
    // for setCurrentIndex(), so the signal is emitted by hand after the index is set.
    static void choose(ControlsWidget& widget, const QString& identifier)
    {
        const int index = inputs(widget)->findData(identifier);
        // A failed QVERIFY returns from this helper alone: the test is marked as failed, but its
        // remaining lines still run.
        QVERIFY(index >= 0);
        inputs(widget)->setCurrentIndex(index);
        emit inputs(widget)->activated(index);
    }

private slots:
    void initTestCase()
    {
        // Qt derives default settings locations from these two names, so they are set before
        // anything else here runs.
        QCoreApplication::setOrganizationName(QStringLiteral("Corvane"));
        QCoreApplication::setApplicationName(QStringLiteral("Vistrel"));
        // SDL comes up before InputState; cleanupTestCase() takes them down in the opposite order.
        QVERIFY(initSdl());
        InputState::instance()->initialize();
        QVERIFY(controller());
    }

    void cleanupTestCase()
    {
        InputState::instance()->shutdown();
        SDL_Quit();
    }

    // Runs before every test function and every data row, so no device, binding or deadzone
    // profile stored by one row reaches the next.
    void init()
    {
        SettingsStore::instance()->clear();
        ActionHotkeySettings::instance()->resetToDefaults();
        controller()->setActiveDeviceType(VidPidPairs::SnTessik);
    }

    void showsThePortsControlsAndDevicesOfTheReader_data()
    {
        QTest::addColumn<VidPidPairs::Pid>("type");
        QTest::addColumn<QStringList>("players");
        QTest::addColumn<QStringList>("rows");
        // Holds just the entries expected at the head of the selector. The virtual pad follows
        // somewhere after them and is looked up by its GUID.
        QTest::addColumn<QStringList>("devices");
        QTest::newRow("GB") << VidPidPairs::GbTessik << QStringList{"Player 1"}
                            << QStringList{"A",      "B",       "L",         "R",         "Start",
                                           "Select", "Dpad-Up", "Dpad-Left", "Dpad-Down", "Dpad-Right"}
                            << QStringList{"Keyboard"};
        // The two ports and twelve rows here differ from the GB case by X and Y, and the selector
        // also offers the two pointer devices.
        QTest::newRow("SN") << VidPidPairs::SnTessik << QStringList{"Player 1", "Player 2"}
                            << QStringList{"A",     "B",      "X",       "Y",         "L",         "R",
                                           "Start", "Select", "Dpad-Up", "Dpad-Left", "Dpad-Down", "Dpad-Right"}
                            << QStringList{"Keyboard", "Mouse", "Lightgun"};
        // Eighteen rows: no Select, X or Y, but Z, four C directions and four analog directions,
        // the last bound like buttons on a keyboard.
        QTest::newRow("64") << VidPidPairs::N64Tessik << QStringList{"Player 1", "Player 2"}
                            << QStringList{"A",           "B",           "L",           "R",         "Z",
                                           "Start",       "Dpad-Up",     "Dpad-Left",   "Dpad-Down", "Dpad-Right",
                                           "C-Up",        "C-Left",      "C-Down",      "C-Right",   "Analog-Up",
                                           "Analog-Left", "Analog-Down", "Analog-Right"}
                            << QStringList{"Keyboard"};
    }

    void showsThePortsControlsAndDevicesOfTheReader()
    {
        QFETCH(VidPidPairs::Pid, type);
        QFETCH(QStringList, players);
        QFETCH(QStringList, rows);
        QFETCH(QStringList, devices);
        VirtualPad pad(VirtualPad::Gamepad, "Vistrel Controls Pad");
        QVERIFY(waitForDevice(*controller(), pad.id()));
        const auto widget = makeWidget(type);
        QStringList playerItems;
        for (int i = 0; i < playerSelector(*widget)->count(); ++i)
            playerItems.append(playerSelector(*widget)->itemText(i));
        QCOMPARE(playerItems, players);
        QCOMPARE(rowNames(*widget), rows);
        // Compares a prefix, three entries for SN and one for the others, so pads listed after the
        // fixed entries do not affect the result.
        QCOMPARE(deviceItems(*widget).mid(0, devices.size()), devices);
        QVERIFY(deviceItems(*widget).contains(pad.guid()));
        QCOMPARE(inputs(*widget)->itemText(deviceItems(*widget).indexOf(pad.guid())),
                 QStringLiteral("Vistrel Controls Pad"));
        // init() emptied the store, and a pad that is merely attached does not become the port's
        // device: the keyboard stays current.
        QCOMPARE(widget->currentInputDevice(), QStringLiteral("Keyboard"));
        QCOMPARE(widget->findChild<QWidget*>(QStringLiteral("playersComboBoxWidget"))->accessibleName(),
                 QStringLiteral("ControlsWidget::playersComboBoxWidget"));
        QCOMPARE(inputs(*widget)->accessibleName(), QStringLiteral("ControlsWidget::inputsComboBox"));
    }

    void rowsShowTheBoundInputs()
    {
        // With no device stored the port uses the keyboard, and the rows show the names of the
        // default keys.
        const auto keyboard = makeWidget(VidPidPairs::N64Tessik);
        QCOMPARE(binding(*keyboard, "A"), QStringLiteral("X"));
        QCOMPARE(binding(*keyboard, "Start"), QStringLiteral("Return"));
        QCOMPARE(binding(*keyboard, "Analog-Up"), QStringLiteral("W"));

        VirtualPad pad(VirtualPad::Gamepad, "Vistrel Rows Pad");
        QVERIFY(waitForDevice(*controller(), pad.id()));
        SettingsStore* store = SettingsStore::instance();
        storeDevice(VidPidPairs::SnTessik, 0, pad.guid());
        // Two values that give no button name: -1 stands for no binding, and 4711 is a number no
        // label text exists for. Both rows must read None, while the untouched rows A, B and Start
        // show the pad's defaults.
        store->setValue(controls()->getButtonSettingsKey(VidPidPairs::SnTessik, 0, pad.guid(), "X"), -1);
        store->setValue(controls()->getButtonSettingsKey(VidPidPairs::SnTessik, 0, pad.guid(), "Y"), 4711);
        const auto padWidget = makeWidget(VidPidPairs::SnTessik);
        QCOMPARE(padWidget->currentInputDevice(), pad.guid());
        QCOMPARE(binding(*padWidget, "A"), QStringLiteral("a"));
        QCOMPARE(binding(*padWidget, "B"), QStringLiteral("b"));
        QCOMPARE(binding(*padWidget, "Start"), QStringLiteral("start"));
        QCOMPARE(binding(*padWidget, "X"), QStringLiteral("None"));
        QCOMPARE(binding(*padWidget, "Y"), QStringLiteral("None"));
    }

    void unknownStoredDeviceShowsTheKeyboard()
    {
        // A GUID that no attached device is expected to have, as is left behind when a pad is no
        // longer plugged in.
        storeDevice(VidPidPairs::SnTessik, 0, QStringLiteral("0300000000000000ffff000000000000"));
        // Port 1 already uses the keyboard, so this also shows that port 0 falls back to it
        // without needing it to be free.
        storeDevice(VidPidPairs::SnTessik, 1, QStringLiteral("Keyboard"));
        const auto widget = makeWidget(VidPidPairs::SnTessik);
        QCOMPARE(widget->currentInputDevice(), QStringLiteral("Keyboard"));
        QCOMPARE(binding(*widget, "A"), QStringLiteral("X"));
    }

    void saveStoresTheShownBindingsAndAnnouncesTheDevice()
    {
        const auto widget = makeWidget(VidPidPairs::SnTessik);
        QCOMPARE(binding(*widget, "Start"), QStringLiteral("Return"));
        // The spies are created after makeWidget(), so signals sent while the widget was being
        // filled are not counted and the single emission comes from save().
        QSignalSpy saved(widget.get(), &ControlsWidget::onSave);
        QSignalSpy device(widget.get(), &ControlsWidget::onUpdateRetroInputDevice);
        widget->save();
        // The key is spelled out instead of being built with getButtonSettingsKey(), so a change
        // of the stored key layout, which would lose users' bindings, fails here. The label's
        // Return is stored as the Qt key code.
        QCOMPARE(SettingsStore::instance()->getInt(QStringLiteral("controlsSettings/4670_0_Keyboard_Start"), 0),
                 int(Qt::Key_Return));
        QCOMPARE(SettingsStore::instance()->getInt(QStringLiteral("controlsSettings/4670_0_Keyboard_A"), 0),
                 int(Qt::Key_X));
        QCOMPARE(saved.size(), 1);
        QCOMPARE(device.size(), 1);
        // The signal carries the device type first and the identifier second.
        QCOMPARE(device.at(0).at(0).value<VidPidPairs::Pid>(), VidPidPairs::SnTessik);
        QCOMPARE(device.at(0).at(1).toString(), QStringLiteral("Keyboard"));

        VirtualPad pad(VirtualPad::Gamepad, "Vistrel Save Pad");
        QVERIFY(waitForDevice(*controller(), pad.id()));
        storeDevice(VidPidPairs::SnTessik, 0, pad.guid());
        const QString key = controls()->getButtonSettingsKey(VidPidPairs::SnTessik, 0, pad.guid(), "B");
        // An unbound row has to survive a save: -1 is shown as None and must be written back as
        // -1, not as a default binding. The fallback of 0 in the later getInt() proves that the
        // value is really in the store.
        SettingsStore::instance()->setValue(key, -1);
        const auto padWidget = makeWidget(VidPidPairs::SnTessik);
        QCOMPARE(binding(*padWidget, "B"), QStringLiteral("None"));
        padWidget->save();
        QCOMPARE(SettingsStore::instance()->getInt(key, 0), -1);
        // The fallback is -1, so a 6 can come only from save() having written the binding that was
        // shown but never stored before.
        QCOMPARE(SettingsStore::instance()->getInt(
                     controls()->getButtonSettingsKey(VidPidPairs::SnTessik, 0, pad.guid(), "Start"), -1),
                 6);
    }

    void choosingAnotherPortsPadExchangesTheDevices()
    {
        VirtualPad pad(VirtualPad::Gamepad, "Vistrel Swap Pad");
        QVERIFY(waitForDevice(*controller(), pad.id()));
        // The pad starts on port 0 and the keyboard on port 1. Picking the pad on port 1 must hand
        // the keyboard to port 0, so that the two ports never share the pad.
        storeDevice(VidPidPairs::SnTessik, 0, pad.guid());
        storeDevice(VidPidPairs::SnTessik, 1, QStringLiteral("Keyboard"));
        const auto widget = makeWidget(VidPidPairs::SnTessik);
        // Changing the index is enough to switch ports; unlike the device selector, this one needs
        // no activated() signal.
        playerSelector(*widget)->setCurrentIndex(1);
        QCOMPARE(widget->currentInputDevice(), QStringLiteral("Keyboard"));
        choose(*widget, pad.guid());
        QCOMPARE(storedDevice(VidPidPairs::SnTessik, 1), pad.guid());
        QCOMPARE(storedDevice(VidPidPairs::SnTessik, 0), QStringLiteral("Keyboard"));
        // The rows were rebuilt for the new device too: the pad's a replaces the keyboard's X.
        QCOMPARE(binding(*widget, "A"), QStringLiteral("a"));
    }

    void switchingPortsRebuildsFromEachPortsKeys()
    {
        // Only port 1 gets its own key for A. Port 0 keeps the default X, so the text of this one
        // row tells whose keys the rows were built from.
        SettingsStore::instance()->setValue(
            controls()->getButtonSettingsKey(VidPidPairs::SnTessik, 1, QStringLiteral("Keyboard"), "A"),
            int(Qt::Key_K));
        const auto widget = makeWidget(VidPidPairs::SnTessik);
        QCOMPARE(storedDevice(VidPidPairs::SnTessik, 1), QStringLiteral("Keyboard"));
        QCOMPARE(binding(*widget, "A"), QStringLiteral("X"));
        playerSelector(*widget)->setCurrentIndex(1);
        QCOMPARE(binding(*widget, "A"), QStringLiteral("K"));
        playerSelector(*widget)->setCurrentIndex(0);
        QCOMPARE(binding(*widget, "A"), QStringLiteral("X"));
    }

    void aRebuildShowsTheStoredBindingsInTheSameRows()
    {
        const auto widget = makeWidget(VidPidPairs::SnTessik);
        const QStringList rows = rowNames(*widget);
        // Leaves traces of use in the first and last rows, an unsaved text and a disabled label,
        // which the rebuild has to wipe out.
        bindingLabels(*widget).first()->setText(QStringLiteral("Q"));
        bindingLabels(*widget).last()->setEnabled(false);
        SettingsStore::instance()->setValue(
            controls()->getButtonSettingsKey(VidPidPairs::SnTessik, 0, QStringLiteral("Keyboard"), "Start"),
            int(Qt::Key_K));
        // The same call that polling makes. It reads the bindings again, so the unsaved Q gives
        // way to X, and the K stored behind the widget's back appears for Start.
        widget->updateInputsComboBox(controller()->getInputDevices());
        QCOMPARE(rowNames(*widget), rows);
        QCOMPARE(binding(*widget, rows.first()), QStringLiteral("X"));
        QCOMPARE(binding(*widget, "Start"), QStringLiteral("K"));
        for (ClickableLabel* label : bindingLabels(*widget))
            QVERIFY2(label->isEnabled(), qPrintable(label->objectName()));
    }

    void pointerDevicesDisableTheRowsAndStoreNoKeys_data()
    {
        QTest::addColumn<QString>("device");
        QTest::newRow("mouse") << QStringLiteral("Mouse");
        QTest::newRow("light gun") << QStringLiteral("Lightgun");
    }

    void pointerDevicesDisableTheRowsAndStoreNoKeys()
    {
        QFETCH(QString, device);
        const auto widget = makeWidget(VidPidPairs::SnTessik);
        widget->show();
        choose(*widget, device);
        // The rows are disabled through their common container; a mouse or light gun has no
        // buttons to assign here.
        QVERIFY(!panel(*widget)->isEnabled());
        // isVisibleTo() asks whether the deadzone widget would show along with its ancestor, so
        // the answer does not depend on the window having been mapped yet.
        QVERIFY(!widget->findChild<DeadzoneWidget*>()->isVisibleTo(widget.get()));
        widget->save();
        QCOMPARE(storedDevice(VidPidPairs::SnTessik, 0), device);
        const QStringList keys = SettingsStore::instance()->allKeys();
        // Binding keys carry the device between underscores, as in 4670_0_Keyboard_A, so _Mouse_
        // would reveal a stored mouse binding. The chosen device itself is stored as a value and
        // does not match.
        for (const QString& key : keys)
            QVERIFY2(!key.contains(QLatin1Char('_') + device + QLatin1Char('_')), qPrintable(key));
        // Going back to the keyboard must enable the rows again.
        choose(*widget, QStringLiteral("Keyboard"));
        QVERIFY(panel(*widget)->isEnabled());
    }

    void padShowsItsDeadzoneAndTheSliderStoresItsProfile()
    {
        VirtualPad pad(VirtualPad::Gamepad, "Vistrel Deadzone Controls Pad");
        const std::shared_ptr<InputDevice> device = waitForDevice(*controller(), pad.id());
        QVERIFY(device);
        // Set before the widget is built, which takes its slider position from the device: a
        // deadzone of 0.25 becomes 25.
        controller()->configureInputDevice(pad.id(), 1.0f, 0.25f, InputDevice::BothSticks, InputDevice::Linear);
        storeDevice(VidPidPairs::SnTessik, 0, pad.guid());
        const auto widget = makeWidget(VidPidPairs::SnTessik);
        widget->show();
        auto* deadzone = widget->findChild<DeadzoneWidget*>();
        QVERIFY(deadzone->isVisibleTo(widget.get()));
        auto* slider = deadzone->findChild<QSlider*>(QStringLiteral("deadzoneSlider"));
        QCOMPARE(slider->value(), 25);
        // The slider takes effect at once, with no save(): 40 becomes 0.40 both on the live device
        // and in the profile stored under the pad's GUID.
        slider->setValue(40);
        QCOMPARE(device->getDeadzone(), 0.40f);
        QCOMPARE(SettingsStore::instance()
                     ->getValue(SettingsKeys::INPUT_DEVICE_PROFILES + QLatin1Char('/') + pad.guid() +
                                    QStringLiteral("/deadzone"),
                                0)
                     .toFloat(),
                 0.40f);
        // Moving the slider changes the deadzone alone; the mode configured above has to stay as
        // it was.
        QCOMPARE(device->getDeadzoneMode(), InputDevice::Linear);
    }

    void detachedPadsPortFallsBackAndItsPreferredPadReturns()
    {
        // Held by pointer so that the test can unplug this pad with reset() and plug it in again
        // later.
        auto first = std::make_unique<VirtualPad>(VirtualPad::Gamepad, "Vistrel First Pad");
        VirtualPad second(VirtualPad::Gamepad, "Vistrel Second Pad");
        QVERIFY(waitForDevice(*controller(), first->id()));
        QVERIFY(waitForDevice(*controller(), second.id()));
        // Copied because the pad object is gone by the time the GUID is compared.
        const QString firstGuid = first->guid();
        storeDevice(VidPidPairs::SnTessik, 1, QStringLiteral("Lightgun"));
        const auto widget = makeWidget(VidPidPairs::SnTessik);
        followThePolling(*widget);
        // Picking a device by hand stores it both as the port's active device and as its preferred
        // one. The preference is what brings the pad back later.
        choose(*widget, firstGuid);
        QCOMPARE(controls()->getPreferredInputDevice(VidPidPairs::SnTessik, 0), firstGuid);
        QCOMPARE(storedDevice(VidPidPairs::SnTessik, 0), firstGuid);

        // The light gun of port 1 counts as using the keyboard: the port gets the pad no port uses.
        first.reset();
        QTRY_COMPARE_WITH_TIMEOUT(storedDevice(VidPidPairs::SnTessik, 0), second.guid(), TimeoutMs);
        QTRY_COMPARE_WITH_TIMEOUT(widget->currentInputDevice(), second.guid(), TimeoutMs);

        // The preference is a GUID, so the pad that returns must have the same one; the next line
        // checks that the same name and kind yield it.
        first = std::make_unique<VirtualPad>(VirtualPad::Gamepad, "Vistrel First Pad");
        QCOMPARE(first->guid(), firstGuid);
        // The port leaves the second pad, although that one still works, because its preferred pad
        // is back.
        QTRY_COMPARE_WITH_TIMEOUT(widget->currentInputDevice(), firstGuid, TimeoutMs);
        QCOMPARE(storedDevice(VidPidPairs::SnTessik, 0), firstGuid);
        QCOMPARE(binding(*widget, "A"), QStringLiteral("a"));

        // Choosing the keyboard by hand drops the preference, so a pad attached later has no claim
        // on this port.
        choose(*widget, QStringLiteral("Keyboard"));
        QCOMPARE(controls()->getPreferredInputDevice(VidPidPairs::SnTessik, 0), QString());
    }

    void detachedPadsPortGetsTheKeyboardWhenNoPortUsesIt()
    {
        auto first = std::make_unique<VirtualPad>(VirtualPad::Gamepad, "Vistrel Lost Pad");
        VirtualPad second(VirtualPad::Gamepad, "Vistrel Kept Pad");
        QVERIFY(waitForDevice(*controller(), first->id()));
        QVERIFY(waitForDevice(*controller(), second.id()));
        // Each port has its own pad and neither uses the keyboard. That is the difference from the
        // test above: port 0 now gets the keyboard, and port 1's pad is not taken from it.
        storeDevice(VidPidPairs::SnTessik, 0, first->guid());
        storeDevice(VidPidPairs::SnTessik, 1, second.guid());
        const auto widget = makeWidget(VidPidPairs::SnTessik);
        followThePolling(*widget);
        first.reset();
        QTRY_COMPARE_WITH_TIMEOUT(storedDevice(VidPidPairs::SnTessik, 0), QStringLiteral("Keyboard"), TimeoutMs);
        QCOMPARE(storedDevice(VidPidPairs::SnTessik, 1), second.guid());
    }

    void destroyedWhileEditingLiftsTheInputBlock_data()
    {
        QTest::addColumn<bool>("sequence");
        QTest::newRow("label listens") << false;
        QTest::newRow("rebind sequence") << true;
    }

    void destroyedWhileEditingLiftsTheInputBlock()
    {
        QFETCH(bool, sequence);
        auto widget = makeWidget(VidPidPairs::GbTessik);
        if (sequence) {
            // The rebind sequence expects its caller to have raised the block, so the test does it
            // here. In the other branch the widget raises it when the label is clicked; both must
            // reach a count of 1.
            InputState::instance()->setUIInputBlocked(1);
            widget->startRebind();
        } else {
            emit bindingLabels(*widget).first()->onClicked(bindingLabels(*widget).first());
        }
        QCOMPARE(bindingLabels(*widget).first()->text(), QStringLiteral("..."));
        QCOMPARE(InputState::instance()->isUIInputBlocked(), 1);
        // The widget dies while a row still waits for input. Without the release in its
        // destruction, the count would stay at 1 and the UI would keep ignoring input.
        widget.reset();
        QCOMPARE(InputState::instance()->isUIInputBlocked(), 0);
    }

    void rebindAllIgnoresAnAxisRightAfterTheLastInput()
    {
        VirtualPad pad(VirtualPad::Gamepad, "Vistrel Rebind Axis Pad");
        QVERIFY(waitForDevice(*controller(), pad.id()));
        storeDevice(VidPidPairs::SnTessik, 0, pad.guid());
        // The window is the widget's wall clock: a stall of the machine between the two inputs below would put them
        // more than 199 ms apart, and then the sequence is tried afresh.
        for (int attempt = 0; attempt < 5; ++attempt) {
            // A new widget for each attempt, so a sequence given up halfway leaves no state
            // behind.
            const auto widget = makeWidget(VidPidPairs::SnTessik);
            QCOMPARE(widget->currentInputDevice(), pad.guid());
            const QList<ClickableLabel*> labels = bindingLabels(*widget);
            widget->startRebind();
            QVERIFY(widget->isRebinding());
            // Buttons answer the rows up to the first one that takes an axis.
            int row = 0;
            // An axisRule() of 0 marks a row that takes an axis. The loop stops at the first such
            // row, and the check after it makes sure at least one button row comes before it.
            while (row < labels.size() && labels.at(row)->axisRule() != 0)
                ++row;
            QVERIFY2(row > 0 && row < labels.size(), "no row after the first takes an axis");
            QElapsedTimer sinceLastInput;
            // Each row gets a different button: with row at 3, buttons 0, 1 and 2 answer rows 0 to
            // 2, and row 3 is left waiting.
            for (int answered = 0; answered < row; ++answered) {
                // Restarted before each press, so after the loop it has run slightly longer than
                // the widget's own interval since the last input. If it shows at most 199 ms, the
                // widget was inside its window too.
                sinceLastInput.start();
                widget->buttonPressed(uint(answered), uint(InputEventProcessor::ButtonKey), pad.guid(), 0);
                widget->buttonReleased(uint(answered), uint(InputEventProcessor::ButtonKey), pad.guid(), 0);
            }
            QCOMPARE(labels.at(row)->text(), QStringLiteral("..."));
            // A full deflection, the largest value an SDL axis reports, so it cannot be dismissed
            // as too small; the short time since the last button is the reason left for ignoring
            // it.
            widget->buttonPressed(1u, uint(InputEventProcessor::AxisKey), pad.guid(), 32767);
            QCoreApplication::processEvents();
            // Too late to tell anything: the widget may rightly have accepted the axis by now, so
            // the attempt is repeated instead of failing.
            if (sinceLastInput.elapsed() > 199)
                continue;
            QCOMPARE(labels.at(row)->text(), QStringLiteral("..."));
            QVERIFY(widget->isRebinding());
            return;
        }
        QFAIL("the machine stalled past 199 ms between two direct calls in every attempt");
    }

    // While a hotkey waits for its key the widget takes every key press of the application; once it is gone the
    // presses reach their receivers again.
    void filtersTheApplicationsEventsWhileItLives()
    {
        // Declared before the widget, which writes to it for as long as it lives.
        int filtered = 0;
        auto widget = std::make_unique<CountingControlsWidget>(VidPidPairs::GbTessik, &filtered);
        KeyReceiver target;
        QKeyEvent press(QEvent::KeyPress, Qt::Key_F9, Qt::NoModifier);
        // sendEvent() passes the event through the application's filters and on to the target
        // before it returns, so both counters can be read right away.
        QCoreApplication::sendEvent(&target, &press);
        // At least one, not exactly one, since other events of the application pass through the
        // same filter.
        QVERIFY(filtered > 0);
        QCOMPARE(target.presses, 1);

        auto* hotkeys = widget->getHotkeyBindingWidget();
        QTest::mouseClick(hotkeys->findChild<HotkeyBindingRow*>()->findChild<ClickableLabel*>(), Qt::LeftButton);
        QVERIFY(hotkeys->isListening());
        QCoreApplication::sendEvent(&target, &press);
        // The press was taken as the new hotkey: it ended the listening and never reached the
        // target, whose count stays at 1.
        QCOMPARE(target.presses, 1);
        QVERIFY(!hotkeys->isListening());

        // Listening starts again so that the widget is destroyed in the state in which it would
        // swallow the next press.
        QTest::mouseClick(hotkeys->findChild<HotkeyBindingRow*>()->findChild<ClickableLabel*>(), Qt::LeftButton);
        QVERIFY(hotkeys->isListening());
        widget.reset();
        // Read after the destruction, which may itself send events through the filter. From here
        // on the count must stand still, and the press arrives as the target's second.
        const int before = filtered;
        QCoreApplication::sendEvent(&target, &press);
        QCOMPARE(filtered, before);
        QCOMPARE(target.presses, 2);
    }
};

// With Qt Widgets in use, QTEST_MAIN creates the QApplication that these widgets need. The moc
// file is included below because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestControlsWidget)
#include "tst_controlswidget.moc"
