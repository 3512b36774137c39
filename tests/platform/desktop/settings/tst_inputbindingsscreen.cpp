// test-labels: gui integration
// test-timeout: 300
// test-env: VISTREL_OWN_DISPLAY=1
#include "device/DeviceManager.h"
#include "device/DeviceMocked.h"
#include "input/ActionHotkeySettings.h"
#include "input/ControlsSettings.h"
#include "input/InputController.h"
#include "input/InputEventProcessor.h"
#include "input/InputState.h"
#include "input/InputWorker.h"
#include "platform/desktop/settings/ControlsWidget.h"
#include "platform/desktop/settings/HotkeyBindingRow.h"
#include "platform/desktop/settings/HotkeyBindingWidget.h"
#include "platform/desktop/settings/InputBindingsScreen.h"
#include "platform/desktop/settings/InputGamepadDisplay.h"
#include "platform/desktop/settings/InputLightgunDisplay.h"
#include "platform/desktop/settings/InputMouseDisplay.h"
#include "platform/desktop/settings/SettingsWindow.h"
#include "platform/desktop/settings/SettingsWindowButtonGroup.h"
#include "platform/desktop/settings/SettingsWindowScreenStack.h"
#include "platform/desktop/settings/SettingsWindowSelectorButton.h"
#include "platform/desktop/widgets/ClickableComboBox.h"
#include "platform/desktop/widgets/ClickableLabel.h"
#include "platform/desktop/widgets/supportlinks.h"
#include "platform/desktop/window/MainWindowRig.h"
#include "platform/desktop/window/Navbar.h"
#include "platform/desktop/window/NavbarLogoDropdown.h"
#include "platform/desktop/window/NavbarLogoDropdownButton.h"
#include "platform/desktop/window/NavbarMenu.h"
#include "services/SettingsStore.h"
#include "services/VidPidPairs.h"
#include "support/ThreadDrain.h"
#include "support/input/VirtualPad.h"

#include "core/input/InputTestRig.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGraphicsScene>
#include <QGraphicsSvgItem>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSet>
#include <QSignalSpy>
#include <QSvgRenderer>
#include <QTest>

#include <list>
#include <memory>

namespace {

// Serves two checks: the id argument of getInputState and the second argument expected from
// onRetroPress.
constexpr uint RetroA = 8;
// The device argument of getInputState, so the reads return joypad state and not that of another
// device type.
constexpr unsigned RETRO_DEVICE_JOYPAD = 1;

// The element ids that a display draws besides its base.
QStringList drawnElements(QWidget* display)
{
    // Only SVG items count, and the cast gives null for other item types, so the null check has to
    // come first. The base drawing and elements the renderer doesn't have are skipped, which
    // leaves an empty list when nothing is lit.
    QStringList ids;
    // The display must contain a QGraphicsView with a scene, as neither pointer is checked.
    const QList<QGraphicsItem*> items = display->findChild<QGraphicsView*>()->scene()->items();
    for (QGraphicsItem* item : items) {
        const auto* svg = qgraphicsitem_cast<QGraphicsSvgItem*>(item);
        if (svg && svg->elementId() != QLatin1String("console_color") &&
            svg->renderer()->elementExists(svg->elementId()))
            ids.append(svg->elementId());
    }
    // Sorted so that two results compare equal whenever the same elements are lit, whatever order
    // the scene returns them in. The gamepad test compares a saved list with a later one this way.
    ids.sort();
    return ids;
}

// Waits until SDL has taken the pad's change over, then until the polling thread has handled it and its queued
// signals have arrived here.
bool applyButton(InputController& controller, VirtualPad& pad, int button, bool pressed)
{
    // The pad only holds the new state until SDL next updates, so a check made right after this
    // line could still see the old one.
    pad.setButton(button, pressed);
    // The polling thread is drained only once SDL reports the new state. In the other order the
    // drain could finish before the change was even picked up. False means that either step ran
    // out of time.
    return QTest::qWaitFor([&] { return pad.appliedButton(button) == pressed; }, TimeoutMs) && drainPolling(controller);
}

bool applyAxis(InputController& controller, VirtualPad& pad, int axis, int16_t value)
{
    // The axis counterpart of applyButton. The wait compares the exact value, so 32767 for a full
    // push and 0 for the centre must both arrive unchanged.
    pad.setAxis(axis, value);
    return QTest::qWaitFor([&] { return pad.appliedAxis(axis) == value; }, TimeoutMs) && drainPolling(controller);
}

// A left click handed to the widget itself, through the application's event filters.
void leftClick(QWidget* widget)
{
    // Mouse events need a local and a global position, and both are derived from this one point.
    const QPointF centre = QRectF(widget->rect()).center();
    // The held-buttons argument follows Qt's convention: the left button counts as held during its
    // press and no longer during its release. sendEvent is synchronous, so the caller can check
    // the effect as soon as this returns.
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, centre, widget->mapToGlobal(centre), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    }
}

} // namespace

// The controls screen in the settings window of the real main window, reached through the logo menu and the
// "Controls" selector button, with keys typed to the focused widget and pads read by the real input worker.
class TestInputBindingsScreen : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the tests. If SDL can't start, Qt Test skips all of them instead of failing
    // each one on a missing pad.
    void initTestCase() { QVERIFY(initSdl()); }
    void init();
    void cleanup();

    void screenShowsTitleHelpLinkAndTwoButtons();
    void displaysFollowTheReaderAndDevice_data();
    void displaysFollowTheReaderAndDevice();
    void mousePressesAnywhereLightTheMouseDisplay();
    void clickedBindingListensUntilAPressOnThePlayerSelector();
    void keyboardBindingsTakeKeysFromHotkeysAndControls();
    void heldKeyFocusesOnce();
    void rebindWalksEveryRowAndSaves();
    void stoppingTheRebindKeepsWhatWasEntered();
    void padLightsTheDisplayOnlyWhileShown();
    void padSequenceBindsAxesOnlyWhereAllowed();
    void nextRowIgnoresTheBoundAxis_data();
    void nextRowIgnoresTheBoundAxis();
    void padButtonsMoveBetweenHotkeysAndControls();
    void padOfAnotherPortReachesTheCoreUnlessEditing();
    void quickPressReleasePressReachesTheCoreInOrder();
    void saveStoresAndHidesTheWindow();
    void hidingWhileListeningRestoresTheLabelAndStores();
    void readerChangeWhileListeningLiftsTheBlock();
    // Last: it stops the input layer.
    void screenWithoutInputStaysUsable();

private:
    // These accessors look the object up on each call and keep no pointer, because a reader change
    // replaces the screen and shutting down the input layer takes the controller away.
    SettingsWindow* settings() const { return rig.window->getSettingsWindow(); }
    InputController* controller() const { return InputState::instance()->getInputController(); }
    InputBindingsScreen* screen() const { return settings()->getInputBindingsScreen(); }
    ControlsWidget* controls() const { return screen()->getControlsWidget(); }
    // The returned reader belongs to the list below and is valid until cleanup.
    DeviceMocked* activate(const QString& type);
    [[nodiscard]] bool openScreen();
    // Null when no game control has this name. The tests use the result unchecked, so a name must
    // exist for the active reader.
    ClickableLabel* label(const QString& name) const;
    QStringList rowNames() const;
    ClickableComboBox* inputs() const { return controls()->findChild<ClickableComboBox*>("inputsComboBox"); }
    void choose(const QString& identifier);
    QLabel* hotkeyLabel(ActionHotkeySettings::Action action) const;
    void key(int key) const;
    // The tests expect 1 while a row listens for input and 0 once it has stopped.
    static int32_t blocked() { return InputState::instance()->isUIInputBlocked(); }

    MainWindowRig rig;
    // Owns the mocked readers for the length of one test. The window gets raw pointers to them, so
    // an earlier reader stays alive here even after a second one has been activated.
    std::list<std::unique_ptr<DeviceMocked>> readers;
};

// Settings and hotkeys are reset before the window opens, so what it reads at start are defaults.
// The tests count on that, for instance on X for A, Z for B and Space for Play. A failed check
// here keeps the test function from running.
void TestInputBindingsScreen::init()
{
    SettingsStore::instance()->clear();
    ActionHotkeySettings::instance()->resetToDefaults();
    QVERIFY(rig.open());
    QVERIFY(controller());
}

// The window closes before the readers go, because it was handed raw pointers to them. The block
// is reset by hand since InputState is shared by all tests: one that fails while a row listens
// returns early and would leave input blocked for the next.
void TestInputBindingsScreen::cleanup()
{
    rig.close();
    readers.clear();
    InputState::instance()->setUIInputBlocked(0);
}

// Makes a mocked reader the active one without hardware, by emitting the manager's signal
// directly. It works before the screen is opened and also while it shows, which is how the
// reader-change test swaps the screen.
DeviceMocked* TestInputBindingsScreen::activate(const QString& type)
{
    readers.push_back(std::make_unique<DeviceMocked>(type, QString(), false));
    DeviceMocked* reader = readers.back().get();
    // What the window's queued InputState::setActiveDevice sets after the change, here at once: the pad events sent
    // next must meet the reader's type. A real reader change is tested in tst_playinputdevice.
    controller()->setActiveDeviceType(reader->getProductId());
    // Callers look at the screen right after this returns, so they depend on the window having
    // handled the signal by then.
    emit rig.manager->onActiveDeviceChanged(nullptr, reader);
    return reader;
}

// Takes the user's way in: the logo button, the settings entry of its menu, then the tab button.
// Each stage waits for the one before, and false tells the caller which wraps this in QVERIFY that
// a stage never arrived. Call activate first, as the tests here do, so that the screen belongs to
// the wanted reader.
bool TestInputBindingsScreen::openScreen()
{
    QTest::mouseClick(rig.window->getNavbar()->getMenu()->getLogoButton(), Qt::LeftButton);
    NavbarLogoDropdown* dropdown = rig.window->getNavbar()->getLogoDropdown();
    QTest::mouseClick(dropdown->entry(QStringLiteral("settingsDropdownButton"))->button(), Qt::LeftButton);
    // Visible is not yet exposed: the first wait covers the window being shown, the second the
    // platform actually mapping it, which focus and key delivery rely on.
    if (!QTest::qWaitFor([this] { return settings()->isVisible(); }) || !QTest::qWaitForWindowExposed(settings()))
        return false;
    SettingsWindowSelectorButton* button = nullptr;
    // The tab is found by its accessible name, not by position, so moving tabs around doesn't
    // break the search. Renaming it does, and then the function returns false.
    for (SettingsWindowSelectorButton* candidate : settings()->getSelectorButtons()) {
        if (candidate->accessibleName() == QLatin1String("SettingsWindowSelectorButton::settingsTabController"))
            button = candidate;
    }
    if (!button)
        return false;
    // While the logo menu shows, its filter takes the first press elsewhere to close it.
    if (!QTest::qWaitFor([dropdown] { return !dropdown->isVisible(); }))
        return false;
    button->click();
    // The null check comes first because the second half dereferences the screen.
    return screen() && QTest::qWaitFor([this] { return screen()->isVisible(); });
}

// The scroll area holds the labels of both the game controls and the hotkeys. Those inside the
// hotkey widget are left out, so a name can only match a game control.
ClickableLabel* TestInputBindingsScreen::label(const QString& name) const
{
    const QList<ClickableLabel*> all = controls()->findChild<QScrollArea*>()->widget()->findChildren<ClickableLabel*>();
    for (ClickableLabel* candidate : all) {
        if (candidate->objectName() == name && !controls()->getHotkeyBindingWidget()->isAncestorOf(candidate))
            return candidate;
    }
    return nullptr;
}

// Filters like label() and keeps the order in which Qt returns the children. The rebind test
// relies on that order being the one in which the rows are walked.
QStringList TestInputBindingsScreen::rowNames() const
{
    QStringList names;
    const QList<ClickableLabel*> all = controls()->findChild<QScrollArea*>()->widget()->findChildren<ClickableLabel*>();
    for (ClickableLabel* candidate : all) {
        if (!controls()->getHotkeyBindingWidget()->isAncestorOf(candidate))
            names.append(candidate->objectName());
    }
    return names;
}

// Selects an input device the way a user would, either by a fixed name such as "Keyboard" or by a
// pad's guid.
void TestInputBindingsScreen::choose(const QString& identifier)
{
    // A pad may reach the list a little after it was plugged in, so the entry is waited for. On
    // timeout the macro records the failure and returns from this helper, not from the test that
    // called it.
    QTRY_VERIFY_WITH_TIMEOUT(inputs()->findData(identifier) >= 0, TimeoutMs);
    const int index = inputs()->findData(identifier);
    inputs()->setCurrentIndex(index);
    // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so it is
    // sent by hand. This also covers an entry that was already the current one, for which
    // setCurrentIndex does nothing.
    emit inputs()->activated(index);
}

QLabel* TestInputBindingsScreen::hotkeyLabel(ActionHotkeySettings::Action action) const
{
    // The action's enum value is used as the row index, so the rows must be created in the order
    // of the enum.
    const QList<HotkeyBindingRow*> rows = controls()->getHotkeyBindingWidget()->findChildren<HotkeyBindingRow*>();
    return rows.at(int(action))->findChild<ClickableLabel*>();
}

void TestInputBindingsScreen::key(int key) const
{
    // Keys go where a real keyboard would send them, to the focused widget. Without one, the
    // settings window takes them.
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : settings();
    QTest::keyClick(target, Qt::Key(key));
}

void TestInputBindingsScreen::screenShowsTitleHelpLinkAndTwoButtons()
{
    activate(QStringLiteral("gb-tessik"));
    QVERIFY(openScreen());
    // The tab constant and the real position in the stack must agree, as other code may address
    // the screen by this index.
    QCOMPARE(settings()->getScreenStack()->indexOf(screen()), SettingsWindow::InputBindingsScreenIndex);
    auto* title = screen()->findChild<QLabel*>(QStringLiteral("screenTitle"));
    QCOMPARE(title->text(), QStringLiteral("Controls"));
    QCOMPARE(title->accessibleName(), QStringLiteral("InputBindingsScreen::screenTitle"));
    const QString description = screen()->findChild<QLabel*>(QStringLiteral("screenDescription"))->text();
    QVERIFY(supportlinks::controlsArticle().startsWith(QStringLiteral("https://")));
    // The link must be the last thing in the description, so only the ending is compared. The full
    // text is printed on failure, because a bare false from endsWith wouldn't show what differs.
    QVERIFY2(description.endsWith(QStringLiteral(" <a href='") + supportlinks::controlsArticle() +
                                  QStringLiteral("' style='color:white'>Need help?</a>")),
             qPrintable(description));
    QVERIFY(description.startsWith(QStringLiteral("The Vistrel software comes with pre-configured bindings")));
    SettingsWindowButtonGroup* group = screen()->getButtonGroup();
    QVERIFY(group->getRebindButton()->isVisible());
    QCOMPARE(group->getRebindButton()->text(), QStringLiteral("Rebind keys"));
    QVERIFY(group->getSaveButton()->isVisible());
    QCOMPARE(group->getSaveButton()->text(), QStringLiteral("Save"));
    // The button group has a third button, which must stay hidden on this screen.
    QVERIFY(!group->getRestoreButton()->isVisible());
}

void TestInputBindingsScreen::displaysFollowTheReaderAndDevice_data()
{
    // Each row names a reader, a device to choose, the class of the display expected for it and
    // the beginning of the description. The keyboard is tried with three readers, the pointer
    // devices only with the one that offers them.
    QTest::addColumn<QString>("reader");
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("text");
    QTest::newRow("GB keyboard") << "gb-tessik"
                                 << "Keyboard"
                                 << "InputGamepadDisplay"
                                 << "The Vistrel software";
    QTest::newRow("64 keyboard") << "n64-tessik"
                                 << "Keyboard"
                                 << "InputGamepadDisplay"
                                 << "The Vistrel software";
    QTest::newRow("SN keyboard") << "sn-tessik"
                                 << "Keyboard"
                                 << "InputGamepadDisplay"
                                 << "The Vistrel software";
    QTest::newRow("SN mouse") << "sn-tessik"
                              << "Mouse"
                              << "InputMouseDisplay"
                              << "Mouse input uses pre-configured bindings.";
    QTest::newRow("SN light gun") << "sn-tessik"
                                  << "Lightgun"
                                  << "InputLightgunDisplay"
                                  << "Lightgun input uses pre-configured mouse bindings.";
}

void TestInputBindingsScreen::displaysFollowTheReaderAndDevice()
{
    QFETCH(QString, reader);
    QFETCH(QString, device);
    QFETCH(QString, display);
    QFETCH(QString, text);
    // Plugged in before the screen opens, so that the same run can switch from the row's device to
    // a pad at the end.
    VirtualPad pad(VirtualPad::Gamepad, "Vistrel Screen Pad");
    QVERIFY(waitForDevice(*controller(), pad.id()));
    activate(reader);
    QVERIFY(openScreen());
    // Mouse and light gun displays exist only for this reader; for the others both getters must
    // return null.
    const bool sn = reader == QLatin1String("sn-tessik");
    QCOMPARE(screen()->getMouseDisplay() != nullptr, sn);
    QCOMPARE(screen()->getLightgunDisplay() != nullptr, sn);
    choose(device);
    // Comparing the class name through the meta object lets a data row name the expected type as
    // text. It works only while each display class carries Q_OBJECT, as otherwise the name of its
    // base class is returned.
    QCOMPARE(screen()->getCurrentDisplay()->metaObject()->className(), display.toLatin1());
    QVERIFY(screen()->getCurrentDisplay()->isVisible());
    QVERIFY(screen()->findChild<QLabel*>(QStringLiteral("screenDescription"))->text().startsWith(text));
    // Mouse and light gun have fixed bindings, so there is nothing to rebind and the button must
    // be disabled for them.
    const bool pointer = device != QLatin1String("Keyboard");
    QCOMPARE(screen()->getButtonGroup()->getRebindButton()->isEnabled(), !pointer);
    // Whatever the reader, a pad shows the gamepad.
    choose(pad.guid());
    // The cast gives both arguments the same pointer type, which QCOMPARE needs.
    QCOMPARE(screen()->getCurrentDisplay(), static_cast<QWidget*>(screen()->getGamepadDisplay()));
    QVERIFY(screen()->getButtonGroup()->getRebindButton()->isEnabled());
}

void TestInputBindingsScreen::mousePressesAnywhereLightTheMouseDisplay()
{
    activate(QStringLiteral("sn-tessik"));
    QVERIFY(openScreen());
    choose(QStringLiteral("Mouse"));
    QWidget* display = screen()->getMouseDisplay();
    QVERIFY(drawnElements(display).isEmpty());
    // The press goes to a corner of the main window, not to the settings window or the display,
    // which shows that the display reacts to presses elsewhere in the application.
    QTest::mousePress(rig.window, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QVERIFY(!drawnElements(display).isEmpty());
    QTest::mouseRelease(rig.window, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QVERIFY(drawnElements(display).isEmpty());
}

// Listening has three visible signs that must change together: the label shows dots, the block is
// 1, and the old text returns when nothing was bound.
void TestInputBindingsScreen::clickedBindingListensUntilAPressOnThePlayerSelector()
{
    activate(QStringLiteral("gb-tessik"));
    QVERIFY(openScreen());
    QCOMPARE(label("A")->text(), QStringLiteral("X"));
    leftClick(label("A"));
    QCOMPARE(label("A")->text(), QStringLiteral("..."));
    QCOMPARE(blocked(), 1);
    // These keys can't be bound. They must neither end the listening nor change the label, so the
    // row still waits after all three.
    for (int ignored : {Qt::Key_Escape, Qt::Key_CapsLock, Qt::Key_Tab})
        key(ignored);
    QCOMPARE(label("A")->text(), QStringLiteral("..."));
    QCOMPARE(blocked(), 1);
    auto* players = controls()->findChild<ClickableComboBox*>(QStringLiteral("playersComboBox"));
    // Only the press is sent, since that alone has to end the listening.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), players->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(players, &press);
    // A press on a combo box opens its list, and an open popup would take the input that follows.
    players->hidePopup();
    QCOMPARE(label("A")->text(), QStringLiteral("X"));
    QCOMPARE(blocked(), 0);
}

// Follows one key being passed on twice. B starts on Z, A on X and Play on Space. B takes Space,
// so Play receives Z; then B takes X, so A receives Space. The end state is A Space, B X, Play Z,
// with no key used twice.
void TestInputBindingsScreen::keyboardBindingsTakeKeysFromHotkeysAndControls()
{
    activate(QStringLiteral("gb-tessik"));
    QVERIFY(openScreen());
    QSignalSpy focused(controls(), &ControlsWidget::onFocus);
    // Space belongs to a hotkey and Z to a game control, so of the two keys only Z may report a
    // focus. The single signal carries id 0, that of B.
    key(Qt::Key_Space);
    key(Qt::Key_Z);
    QCOMPARE(focused.size(), 1);
    QCOMPARE(focused.at(0).at(0).toUInt(), 0u);

    QCOMPARE(hotkeyLabel(ActionHotkeySettings::Play)->text(), QStringLiteral("Space"));
    leftClick(label("B"));
    key(Qt::Key_Space);
    QCOMPARE(label("B")->text(), QStringLiteral("Space"));
    QCOMPARE(blocked(), 0);
    // The hotkey is checked in the settings as well as on its label, so a swap that only repainted
    // the row would not pass.
    QCOMPARE(ActionHotkeySettings::instance()->getKeyboardKey(ActionHotkeySettings::Play, QStringLiteral("Keyboard")),
             int(Qt::Key_Z));
    QCOMPARE(hotkeyLabel(ActionHotkeySettings::Play)->text(), QStringLiteral("Z"));

    leftClick(label("B"));
    key(Qt::Key_X);
    QCOMPARE(label("B")->text(), QStringLiteral("X"));
    QCOMPARE(label("A")->text(), QStringLiteral("Space"));
    const QString keyOfA =
        ControlsSettings::instance()->getButtonSettingsKey(VidPidPairs::GbTessik, 0, QStringLiteral("Keyboard"), "A");
    // The row that lost its key must be stored too, not just the one that was clicked. The
    // fallback 0 is no key code in use here, so a missing entry fails the comparison.
    QCOMPARE(SettingsStore::instance()->getInt(keyOfA, 0), int(Qt::Key_Space));
}

// A held key arrives as a stream of release and press pairs marked as auto-repeat. The control
// must be focused at the first press and defocused at the final release, with the ten events
// between ignored.
void TestInputBindingsScreen::heldKeyFocusesOnce()
{
    activate(QStringLiteral("gb-tessik"));
    QVERIFY(openScreen());
    QSignalSpy focused(controls(), &ControlsWidget::onFocus);
    QSignalSpy defocused(controls(), &ControlsWidget::onDeFocus);
    // The target is fixed once, so the whole series reaches the same widget even if focus moves on
    // the way.
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : settings();
    QTest::keyPress(target, Qt::Key_Up);
    for (int repeat = 0; repeat < 5; ++repeat) {
        // The last argument marks the event as auto-repeat, which is the only thing that sets it
        // apart from a real release.
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Up, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(target, &release);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(target, &press);
    }
    QTest::keyRelease(target, Qt::Key_Up);
    QCOMPARE(focused.size(), 1);
    QCOMPARE(focused.at(0).at(0).toUInt(), 4u);
    QCOMPARE(defocused.size(), 1);
}

// Types one digit per row and checks that the sequence moves on by itself, keeps the current row
// in view and ends after the last row without another click.
void TestInputBindingsScreen::rebindWalksEveryRowAndSaves()
{
    activate(QStringLiteral("gb-tessik"));
    QVERIFY(openScreen());
    QPushButton* rebind = screen()->getButtonGroup()->getRebindButton();
    rebind->click();
    QCOMPARE(rebind->text(), QStringLiteral("Cancel rebind"));
    // During the sequence Save and the tabs are disabled, so the user can't leave the screen
    // halfway through.
    QVERIFY(!screen()->getButtonGroup()->getSaveButton()->isEnabled());
    for (SettingsWindowSelectorButton* button : settings()->getSelectorButtons())
        QVERIFY(!button->isEnabled());
    QCOMPARE(blocked(), 1);

    const QStringList rows = rowNames();
    QCOMPARE(rows.size(), 10);
    auto* area = controls()->findChild<QScrollArea*>();
    for (int row = 0; row < rows.size(); ++row) {
        ClickableLabel* current = label(rows.at(row));
        QCOMPARE(current->text(), QStringLiteral("..."));
        // Typed keys go to the focused widget, so if the rebind button kept the focus it would
        // receive them instead of the row.
        QVERIFY(QApplication::focusWidget() != rebind);
        // The label's corner is translated into the coordinates of the viewport. The whole label
        // must lie inside it, so a row that is only partly scrolled into view fails.
        const QPoint top = current->mapTo(area->viewport(), QPoint(0, 0));
        QVERIFY2(area->viewport()->rect().contains(QRect(top, current->size())), qPrintable(rows.at(row)));
        // Qt's digit key codes are consecutive, so row 0 gets the key 0 and row 9 the key 9. Ten
        // rows use up exactly the ten digits, and no digit is given twice, so no swap disturbs an
        // earlier row.
        key(Qt::Key_0 + row);
    }
    QCOMPARE(rebind->text(), QStringLiteral("Rebind keys"));
    QVERIFY(!rebind->isChecked());
    QVERIFY(screen()->getButtonGroup()->getSaveButton()->isEnabled());
    for (SettingsWindowSelectorButton* button : settings()->getSelectorButtons())
        QVERIFY(button->isEnabled());
    QCOMPARE(blocked(), 0);
    // Checked only after the sequence has ended, so an early row that a later one overwrote would
    // show up here.
    for (int row = 0; row < rows.size(); ++row) {
        const QString stored = ControlsSettings::instance()->getButtonSettingsKey(
            VidPidPairs::GbTessik, 0, QStringLiteral("Keyboard"), rows.at(row));
        QCOMPARE(SettingsStore::instance()->getInt(stored, 0), int(Qt::Key_0) + row);
    }
}

// The first row is given M and the second is left waiting when the button is clicked again. A
// keeps its new key, B goes back to Z, and both are found in the store, including the one that
// never changed.
void TestInputBindingsScreen::stoppingTheRebindKeepsWhatWasEntered()
{
    activate(QStringLiteral("gb-tessik"));
    QVERIFY(openScreen());
    QPushButton* rebind = screen()->getButtonGroup()->getRebindButton();
    rebind->click();
    key(Qt::Key_M);
    QCOMPARE(label("B")->text(), QStringLiteral("..."));
    rebind->click();
    QCOMPARE(label("A")->text(), QStringLiteral("M"));
    QCOMPARE(label("B")->text(), QStringLiteral("Z"));
    QCOMPARE(blocked(), 0);
    QCOMPARE(rebind->text(), QStringLiteral("Rebind keys"));
    for (SettingsWindowSelectorButton* button : settings()->getSelectorButtons())
        QVERIFY(button->isEnabled());
    const auto stored = [](const char* name) {
        return SettingsStore::instance()->getInt(ControlsSettings::instance()->getButtonSettingsKey(
                                                     VidPidPairs::GbTessik, 0, QStringLiteral("Keyboard"), name),
                                                 0);
    };
    QCOMPARE(stored("A"), int(Qt::Key_M));
    QCOMPARE(stored("B"), int(Qt::Key_Z));
}

// Covers three cases: a game button lights its elements and clears them again, a hotkey button
// lights nothing, and a hidden screen reports no focus at all.
void TestInputBindingsScreen::padLightsTheDisplayOnlyWhileShown()
{
    VirtualPad pad(VirtualPad::Gamepad, "Vistrel Display Pad");
    QVERIFY(waitForDevice(*controller(), pad.id()));
    activate(QStringLiteral("gb-tessik"));
    QVERIFY(openScreen());
    choose(pad.guid());
    QWidget* display = screen()->getGamepadDisplay();
    QVERIFY(applyButton(*controller(), pad, SDL_CONTROLLER_BUTTON_A, true));
    const QStringList litByA = drawnElements(display);
    QVERIFY(!litByA.isEmpty());
    QVERIFY(applyButton(*controller(), pad, SDL_CONTROLLER_BUTTON_A, false));
    QVERIFY(drawnElements(display).isEmpty());

    // From here on B is a hotkey for this pad. With B and A held together, only what A lights on
    // its own may be drawn, hence the comparison with the saved list.
    ActionHotkeySettings::instance()->setControllerButton(ActionHotkeySettings::Rewind, pad.guid(),
                                                          SDL_CONTROLLER_BUTTON_B, InputEventProcessor::ButtonKey);
    QVERIFY(applyButton(*controller(), pad, SDL_CONTROLLER_BUTTON_B, true));
    QVERIFY(applyButton(*controller(), pad, SDL_CONTROLLER_BUTTON_A, true));
    QCOMPARE(drawnElements(display), litByA);
    QVERIFY(applyButton(*controller(), pad, SDL_CONTROLLER_BUTTON_A, false));
    QVERIFY(applyButton(*controller(), pad, SDL_CONTROLLER_BUTTON_B, false));

    QSignalSpy focused(controls(), &ControlsWidget::onFocus);
    settings()->setActive(settings()->getSelectorButtons().at(SettingsWindow::GeneralScreenIndex));
    QVERIFY(!screen()->isVisible());
    // applyButton returns only after the queued signals have been delivered, so a count of 0 below
    // means that none was sent, not that one is still on its way.
    QVERIFY(applyButton(*controller(), pad, SDL_CONTROLLER_BUTTON_A, true));
    QVERIFY(applyButton(*controller(), pad, SDL_CONTROLLER_BUTTON_A, false));
    QCOMPARE(focused.size(), 0);
}

void TestInputBindingsScreen::padSequenceBindsAxesOnlyWhereAllowed()
{
    VirtualPad pad(VirtualPad::Gamepad, "Vistrel Sequence Pad");
    QVERIFY(waitForDevice(*controller(), pad.id()));
    activate(QStringLiteral("gb-tessik"));
    QVERIFY(openScreen());
    choose(pad.guid());
    screen()->getButtonGroup()->getRebindButton()->click();
    QCOMPARE(label("A")->text(), QStringLiteral("..."));

    // A never takes an axis: the stick is refused and the button after it is taken.
    QVERIFY(applyAxis(*controller(), pad, SDL_CONTROLLER_AXIS_LEFTX, 32767));
    // The stick returns to the centre after each push, so that the next push is a new press and
    // not the same one still held.
    QVERIFY(applyAxis(*controller(), pad, SDL_CONTROLLER_AXIS_LEFTX, 0));
    QCOMPARE(label("A")->text(), QStringLiteral("..."));
    // Presses within 200 ms of the last one are held back while editing.
    QTest::qWait(250);
    QVERIFY(applyButton(*controller(), pad, SDL_CONTROLLER_BUTTON_X, true));
    QVERIFY(applyButton(*controller(), pad, SDL_CONTROLLER_BUTTON_X, false));
    QCOMPARE(label("A")->text(), QStringLiteral("x"));
    QTest::qWait(250);
    QVERIFY(applyButton(*controller(), pad, SDL_CONTROLLER_BUTTON_Y, true));
    QVERIFY(applyButton(*controller(), pad, SDL_CONTROLLER_BUTTON_Y, false));
    QCOMPARE(label("B")->text(), QStringLiteral("y"));
    QCOMPARE(label("L")->text(), QStringLiteral("..."));

    QTest::qWait(250);
    // L may take an axis, unlike A. The plus sign in the label stands for the positive direction,
    // as the stick was moved to 32767.
    QVERIFY(applyAxis(*controller(), pad, SDL_CONTROLLER_AXIS_LEFTX, 32767));
    QVERIFY(applyAxis(*controller(), pad, SDL_CONTROLLER_AXIS_LEFTX, 0));
    QCOMPARE(label("L")->text(), QStringLiteral("axis left x+"));
    QCOMPARE(label("R")->text(), QStringLiteral("..."));
    // The next row ignores the same axis.
    QTest::qWait(250);
    QVERIFY(applyAxis(*controller(), pad, SDL_CONTROLLER_AXIS_LEFTX, 32767));
    QVERIFY(applyAxis(*controller(), pad, SDL_CONTROLLER_AXIS_LEFTX, 0));
    QCOMPARE(label("R")->text(), QStringLiteral("..."));
    QTest::qWait(250);
    QVERIFY(applyButton(*controller(), pad, SDL_CONTROLLER_BUTTON_A, true));
    QVERIFY(applyButton(*controller(), pad, SDL_CONTROLLER_BUTTON_A, false));
    QCOMPARE(label("R")->text(), QStringLiteral("a"));

    // More rows follow R, so the sequence is still running here. The click ends it and leaves the
    // four entered bindings in place.
    screen()->getButtonGroup()->getRebindButton()->click();
    const auto stored = [&pad](const char* name) {
        // The fallback is -2 because 0 is a valid button number, that of SDL's A button. With 0 as
        // fallback, an R that was never stored would pass.
        return SettingsStore::instance()->getInt(
            ControlsSettings::instance()->getButtonSettingsKey(VidPidPairs::GbTessik, 0, pad.guid(), name), -2);
    };
    // The first two are SDL's numbers for the X and Y buttons. The value for L is the code of the
    // left stick's positive x direction, which shares one stored number range with the buttons.
    QCOMPARE(stored("A"), 2);
    QCOMPARE(stored("B"), 3);
    QCOMPARE(stored("L"), 21);
    QCOMPARE(stored("R"), 0);
}

void TestInputBindingsScreen::nextRowIgnoresTheBoundAxis_data()
{
    QTest::addColumn<bool>("twinPad");
    QTest::addColumn<int>("secondAxis");
    // The same axis again once more than 199 ms have passed since the bound one: only the axis rule holds it back.
    QTest::newRow("same axis after 199 ms") << false << int(SDL_CONTROLLER_AXIS_LEFTX);
    // Another axis in the same update as the bound one. It comes from a second pad of the same make (the same
    // identifier): the input worker drops a second press of one pad within 200 ms by itself, so only the screen's
    // 199 ms rule holds this one back.
    QTest::newRow("other axis within 199 ms") << true << int(SDL_CONTROLLER_AXIS_LEFTY);
}

// Two rules could each keep the row after a bound axis from taking an axis. Each data row arranges
// the input so that only one rule applies, and the recorded deliveries prove that the press did
// reach the screen's side before it was refused.
void TestInputBindingsScreen::nextRowIgnoresTheBoundAxis()
{
    QFETCH(bool, twinPad);
    QFETCH(int, secondAxis);
    VirtualPad pad(VirtualPad::Gamepad, "Vistrel Axis Pad");
    QVERIFY(waitForDevice(*controller(), pad.id()));
    std::unique_ptr<VirtualPad> twin;
    if (twinPad) {
        // The twin has the same name as the first pad, because the case needs two pads that share
        // one identifier. The comparison below checks that this really holds.
        twin = std::make_unique<VirtualPad>(VirtualPad::Gamepad, "Vistrel Axis Pad");
        QVERIFY(waitForDevice(*controller(), twin->id()));
        QCOMPARE(twin->guid(), pad.guid());
    }
    activate(QStringLiteral("gb-tessik"));
    QVERIFY(openScreen());
    choose(pad.guid());

    // The axis presses the worker hands over, queued here behind the screen's own connection.
    QList<int> delivered;
    // Declared after the list, so it is destroyed first. That breaks the connection before the
    // list goes away, and no late queued call can write to it.
    QObject receiver;
    connect(
        controller()->getWorker()->getEventProcessor(), &InputEventProcessor::inputEvent, &receiver,
        [&delivered](SDL_JoystickID, int sdlKey, int keyType, uint, int digitalValue) {
            // Buttons and the axis returning to the centre pass through the same signal. Only axis
            // presses are kept, so the list holds just the moves under test.
            if (keyType == InputEventProcessor::AxisKey && digitalValue > 0)
                delivered.append(sdlKey);
        },
        Qt::QueuedConnection);
    const auto press = [&](int button) {
        // A failed press stops the chain, so the release is not sent for a press that never
        // arrived.
        return applyButton(*controller(), pad, button, true) && applyButton(*controller(), pad, button, false);
    };
    // While editing, the input layer holds back a pad's press within 200 ms of the last one it took, and the screen an
    // axis within 199 ms of the last input it took; both note the time before the binding shows. Once this timer,
    // started after, passes 250 ms, neither rule holds the next input back.
    QElapsedTimer sinceTaken;
    // Measures from the moment a binding was seen, not from the start of a fixed wait. On a slow
    // machine the time already spent counts towards the 250 ms, and the wait can't turn out
    // shorter than intended.
    const auto pastTheWindow = [&sinceTaken] { return QTest::qWaitFor([&] { return sinceTaken.elapsed() >= 250; }); };

    screen()->getButtonGroup()->getRebindButton()->click();
    QVERIFY(press(SDL_CONTROLLER_BUTTON_X));
    QTRY_COMPARE_WITH_TIMEOUT(label("A")->text(), QStringLiteral("x"), TimeoutMs);
    sinceTaken.start();
    QVERIFY(pastTheWindow());
    QVERIFY(press(SDL_CONTROLLER_BUTTON_Y));
    QTRY_COMPARE_WITH_TIMEOUT(label("B")->text(), QStringLiteral("y"), TimeoutMs);
    sinceTaken.restart();
    QCOMPARE(label("L")->text(), QStringLiteral("..."));
    QVERIFY(pastTheWindow());

    // The worker's signal uses the same code for an axis and its direction, so these values can be
    // compared directly with the recorded ones.
    const int leftX = InputEventProcessor::axisCode(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    const int second = InputEventProcessor::axisCode(secondAxis, 32767);
    if (twin) {
        // One update of SDL carries both moves, handed over one right after the other.
        SDL_LockJoysticks();
        // While the lock is held, SDL can't run an update on the polling thread, so it can't see
        // one pad moved and the other not. The lock must be released before the wait below, or the
        // update being waited for could never happen.
        pad.setAxis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
        twin->setAxis(secondAxis, 32767);
        SDL_UnlockJoysticks();
        QVERIFY(QTest::qWaitFor([&] {
            return pad.appliedAxis(SDL_CONTROLLER_AXIS_LEFTX) == 32767 && twin->appliedAxis(secondAxis) == 32767;
        }));
        QVERIFY(drainPolling(*controller()));
        // Compared as sets, because the order in which the two pads are handed over isn't fixed.
        // Both must be there: if one were missing, R staying unbound would prove nothing.
        QCOMPARE(QSet<int>(delivered.cbegin(), delivered.cend()), QSet<int>({leftX, second}));
        // Whichever came first is bound.
        QVERIFY2(
            QStringList({QStringLiteral("axis left x+"), QStringLiteral("axis left y+")}).contains(label("L")->text()),
            qPrintable(label("L")->text()));
    } else {
        QVERIFY(applyAxis(*controller(), pad, SDL_CONTROLLER_AXIS_LEFTX, 32767));
        QCOMPARE(label("L")->text(), QStringLiteral("axis left x+"));
        // Restarted once the axis is bound, so the wait that follows takes the second push past
        // the time limit and leaves only the same-axis rule to refuse it.
        sinceTaken.restart();
        QVERIFY(applyAxis(*controller(), pad, SDL_CONTROLLER_AXIS_LEFTX, 0));
        QVERIFY(pastTheWindow());
        QVERIFY(applyAxis(*controller(), pad, secondAxis, 32767));
        // In this case both codes are equal, so the list must hold the same code twice. The second
        // push was therefore delivered, and it was the screen that refused it.
        QCOMPARE(delivered, QList<int>({leftX, second}));
    }
    QCOMPARE(label("R")->text(), QStringLiteral("..."));
    // The refused axis must not have ended the listening either, so the block is still on.
    QCOMPARE(InputState::instance()->isUIInputBlocked(), 1);

    // The row still listens: a button is taken.
    sinceTaken.restart();
    QVERIFY(pastTheWindow());
    QVERIFY(press(SDL_CONTROLLER_BUTTON_A));
    QTRY_COMPARE_WITH_TIMEOUT(label("R")->text(), QStringLiteral("a"), TimeoutMs);
    screen()->getButtonGroup()->getRebindButton()->click();
}

// Moves a button both ways between the two groups. X goes from the Rewind hotkey to A; then B's
// button goes to Rewind, leaving B with none; and when Rewind switches to Y, B gets its button
// back.
void TestInputBindingsScreen::padButtonsMoveBetweenHotkeysAndControls()
{
    VirtualPad pad(VirtualPad::Gamepad, "Vistrel Hotkey Pad");
    QVERIFY(waitForDevice(*controller(), pad.id()));
    activate(QStringLiteral("gb-tessik"));
    QVERIFY(openScreen());
    choose(pad.guid());
    ActionHotkeySettings* hotkeys = ActionHotkeySettings::instance();
    hotkeys->setControllerButton(ActionHotkeySettings::Rewind, pad.guid(), SDL_CONTROLLER_BUTTON_X,
                                 InputEventProcessor::ButtonKey);
    // The binding was written straight to the settings, so the rows have to be told to read it
    // again.
    controls()->getHotkeyBindingWidget()->refreshBindings();

    // Bound to a game control, the button leaves the hotkey.
    leftClick(label("A"));
    QVERIFY(applyButton(*controller(), pad, SDL_CONTROLLER_BUTTON_X, true));
    QVERIFY(applyButton(*controller(), pad, SDL_CONTROLLER_BUTTON_X, false));
    QCOMPARE(label("A")->text(), QStringLiteral("x"));
    // The value -1 means that the hotkey has no button for this pad.
    QCOMPARE(hotkeys->getBinding(ActionHotkeySettings::Rewind, pad.guid()).sdlButton, -1);
    QVERIFY(hotkeyLabel(ActionHotkeySettings::Rewind)->text() != QStringLiteral("x"));

    // Bound to a hotkey, the button leaves the game control, which is recorded.
    QTest::qWait(250);
    leftClick(hotkeyLabel(ActionHotkeySettings::Rewind));
    QVERIFY(controls()->getHotkeyBindingWidget()->isListening());
    QVERIFY(applyButton(*controller(), pad, SDL_CONTROLLER_BUTTON_B, true));
    QVERIFY(applyButton(*controller(), pad, SDL_CONTROLLER_BUTTON_B, false));
    QTRY_COMPARE_WITH_TIMEOUT(hotkeys->getBinding(ActionHotkeySettings::Rewind, pad.guid()).sdlButton,
                              int(SDL_CONTROLLER_BUTTON_B), TimeoutMs);
    QCOMPARE(label("B")->text(), QStringLiteral("None"));
    // This record is what makes the return possible later: it names the control to give the button
    // back to.
    QCOMPARE(hotkeys->getBinding(ActionHotkeySettings::Rewind, pad.guid()).takenFrom, QStringLiteral("B"));

    // Given another button, the hotkey gives B its button back.
    QTest::qWait(250);
    leftClick(hotkeyLabel(ActionHotkeySettings::Rewind));
    QVERIFY(applyButton(*controller(), pad, SDL_CONTROLLER_BUTTON_Y, true));
    QVERIFY(applyButton(*controller(), pad, SDL_CONTROLLER_BUTTON_Y, false));
    // Waited for, since the hotkey's change and the label of the game control need not be updated
    // in the same step.
    QTRY_COMPARE_WITH_TIMEOUT(label("B")->text(), QStringLiteral("b"), TimeoutMs);
    QCOMPARE(blocked(), 0);
}

// The screen shows port 0 on the keyboard while the pad is assigned to port 1. A pad button must
// still reach the core for its own port, but not while a row is listening, even one of another
// port.
void TestInputBindingsScreen::padOfAnotherPortReachesTheCoreUnlessEditing()
{
    VirtualPad pad(VirtualPad::Gamepad, "Vistrel Port Pad");
    QVERIFY(waitForDevice(*controller(), pad.id()));
    // The pad chosen for port 1 in an earlier run, as the controls widget stores it (tested in tst_controlswidget).
    SettingsStore::instance()->setValue(ControlsSettings::instance()->getSettingsKey(VidPidPairs::SnTessik, 1),
                                        pad.guid());
    activate(QStringLiteral("sn-tessik"));
    QVERIFY(openScreen());
    QCOMPARE(controls()->currentInputDevice(), QStringLiteral("Keyboard"));
    QSignalSpy pressed(controls(), &ControlsWidget::onRetroPress);
    QVERIFY(applyButton(*controller(), pad, SDL_CONTROLLER_BUTTON_A, true));
    QCOMPARE(pressed.size(), 1);
    // The first argument is the port and the second the core's button id, so this shows that the
    // press was assigned to port 1 and not to the port on display.
    QCOMPARE(pressed.at(0).at(0).toUInt(), 1u);
    QCOMPARE(pressed.at(0).at(1).toUInt(), RetroA);
    QTRY_COMPARE(InputState::instance()->getInputState(1, RETRO_DEVICE_JOYPAD, 0, RetroA), 1);
    QVERIFY(applyButton(*controller(), pad, SDL_CONTROLLER_BUTTON_A, false));
    QTRY_COMPARE(InputState::instance()->getInputState(1, RETRO_DEVICE_JOYPAD, 0, RetroA), 0);

    leftClick(label("A"));
    QVERIFY(applyButton(*controller(), pad, SDL_CONTROLLER_BUTTON_A, true));
    QVERIFY(applyButton(*controller(), pad, SDL_CONTROLLER_BUTTON_A, false));
    QCOMPARE(pressed.size(), 1);
    // Without this, the 0 below could simply mean that the press had not been handled yet.
    QVERIFY(ThreadDrain::postedEvents());
    QCOMPARE(InputState::instance()->getInputState(1, RETRO_DEVICE_JOYPAD, 0, RetroA), 0);
}

// Calls the screen's slot directly, three times without returning to the event loop, so the
// changes pile up before they are handled. Only handling them in order ends at 1: if the release
// were applied last, or the second press dropped, the state would be 0.
void TestInputBindingsScreen::quickPressReleasePressReachesTheCoreInOrder()
{
    VirtualPad pad(VirtualPad::Gamepad, "Vistrel Quick Pad");
    QVERIFY(waitForDevice(*controller(), pad.id()));
    const QString guid = pad.guid();
    // The pad chosen for port 0 in an earlier run, as the controls widget stores it (tested in tst_controlswidget).
    SettingsStore::instance()->setValue(ControlsSettings::instance()->getSettingsKey(VidPidPairs::GbTessik, 0), guid);
    activate(QStringLiteral("gb-tessik"));
    QVERIFY(openScreen());
    InputBindingsScreen* bindings = screen();
    const int button = SDL_CONTROLLER_BUTTON_A;
    bindings->onInputEvent(0, button, InputEventProcessor::ButtonKey, RetroA, 1, 0, guid, 0);
    bindings->onInputEvent(0, button, InputEventProcessor::ButtonKey, RetroA, 0, 0, guid, 0);
    bindings->onInputEvent(0, button, InputEventProcessor::ButtonKey, RetroA, 1, 0, guid, 0);
    QVERIFY(ThreadDrain::postedEvents());
    QCOMPARE(InputState::instance()->getInputState(0, RETRO_DEVICE_JOYPAD, 0, RetroA), 1);
    // A final release shows that the 1 above wasn't simply stuck.
    bindings->onInputEvent(0, button, InputEventProcessor::ButtonKey, RetroA, 0, 0, guid, 0);
    QVERIFY(ThreadDrain::postedEvents());
    QCOMPARE(InputState::instance()->getInputState(0, RETRO_DEVICE_JOYPAD, 0, RetroA), 0);
}

void TestInputBindingsScreen::saveStoresAndHidesTheWindow()
{
    VirtualPad pad(VirtualPad::Gamepad, "Vistrel Saved Pad");
    QVERIFY(waitForDevice(*controller(), pad.id()));
    activate(QStringLiteral("gb-tessik"));
    QVERIFY(openScreen());
    choose(pad.guid());
    // Counts the hide notifications: saving must hide the screen exactly once.
    QSignalSpy hidden(screen(), &InputBindingsScreen::onHideEvent);
    screen()->getButtonGroup()->getSaveButton()->click();
    QTRY_VERIFY(!settings()->isVisible());
    QCOMPARE(hidden.size(), 1);
    ControlsSettings* settingsOfControls = ControlsSettings::instance();
    QCOMPARE(settingsOfControls->getActiveInputDevice(VidPidPairs::GbTessik, 0), pad.guid());
    QCOMPARE(settingsOfControls->getPreferredInputDevice(VidPidPairs::GbTessik, 0), pad.guid());
    // Nothing was rebound in this test, yet the button for Start must be in the store. Saving
    // therefore writes the bindings as they are, defaults included. The value 6 is SDL's number
    // for the start button.
    QCOMPARE(SettingsStore::instance()->getInt(
                 settingsOfControls->getButtonSettingsKey(VidPidPairs::GbTessik, 0, pad.guid(), "Start"), -2),
             6);
}

// Leaves the screen with one finished binding and one row still waiting. The waiting row must fall
// back to its old key, and both must be written.
void TestInputBindingsScreen::hidingWhileListeningRestoresTheLabelAndStores()
{
    activate(QStringLiteral("gb-tessik"));
    QVERIFY(openScreen());
    leftClick(label("B"));
    key(Qt::Key_K);
    leftClick(label("A"));
    QCOMPARE(label("A")->text(), QStringLiteral("..."));
    // Emptied after B was bound, so whatever is found at the end can only have been written by
    // hiding the screen.
    SettingsStore::instance()->clear();
    settings()->getSelectorButtons().at(SettingsWindow::GeneralScreenIndex)->click();
    QVERIFY(!screen()->isVisible());
    QCOMPARE(label("A")->text(), QStringLiteral("X"));
    QCOMPARE(blocked(), 0);
    const auto stored = [](const char* name) {
        return SettingsStore::instance()->getInt(ControlsSettings::instance()->getButtonSettingsKey(
                                                     VidPidPairs::GbTessik, 0, QStringLiteral("Keyboard"), name),
                                                 0);
    };
    // A's old key and B's new one both come from what the screen held in memory, as the store was
    // empty.
    QCOMPARE(stored("A"), int(Qt::Key_X));
    QCOMPARE(stored("B"), int(Qt::Key_K));
}

// Replaces the reader while a row is listening. The screen that set the block is destroyed, so the
// block has to be lifted on the way, or pads would stay cut off from the core under the new
// screen.
void TestInputBindingsScreen::readerChangeWhileListeningLiftsTheBlock()
{
    VirtualPad pad(VirtualPad::Gamepad, "Vistrel Switch Pad");
    QVERIFY(waitForDevice(*controller(), pad.id()));
    // The pad chosen for port 0 in an earlier run, as the controls widget stores it (tested in tst_controlswidget).
    SettingsStore::instance()->setValue(ControlsSettings::instance()->getSettingsKey(VidPidPairs::SnTessik, 0),
                                        pad.guid());
    activate(QStringLiteral("gb-tessik"));
    QVERIFY(openScreen());
    leftClick(label("A"));
    QCOMPARE(blocked(), 1);
    // A QPointer becomes null when its object is deleted, which makes it possible to check for the
    // deletion without touching a dangling pointer.
    QPointer<InputBindingsScreen> old = screen();
    activate(QStringLiteral("sn-tessik"));
    QVERIFY(!old);
    QVERIFY(screen());
    QCOMPARE(blocked(), 0);
    // Typed into the new screen before the pad is tried, so the check that follows also shows that
    // these keys didn't bring the block back.
    for (int typed : {Qt::Key_X, Qt::Key_Z, Qt::Key_Return})
        key(typed);
    QVERIFY(applyButton(*controller(), pad, SDL_CONTROLLER_BUTTON_A, true));
    QTRY_COMPARE(InputState::instance()->getInputState(0, RETRO_DEVICE_JOYPAD, 0, RetroA), 1);
    QVERIFY(applyButton(*controller(), pad, SDL_CONTROLLER_BUTTON_A, false));
    QTRY_COMPARE(InputState::instance()->getInputState(0, RETRO_DEVICE_JOYPAD, 0, RetroA), 0);
}

// Builds the screen on its own, without the main window's settings, to show that it can be
// created, shown and switched in and out of rebinding while no controller exists.
void TestInputBindingsScreen::screenWithoutInputStaysUsable()
{
    // There is no way back from this within the run: init requires a controller, so a test placed
    // after this one would fail there.
    InputState::instance()->shutdown();
    QVERIFY(!controller());
    // Declared before the screen that receives its address, so it is destroyed after it.
    DeviceMocked reader(QStringLiteral("sn-tessik"), QString(), false);
    InputBindingsScreen bindings(&reader);
    bindings.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bindings));
    QCOMPARE(bindings.getControlsWidget()->currentInputDevice(), QStringLiteral("Keyboard"));
    bindings.getButtonGroup()->getRebindButton()->click();
    QVERIFY(bindings.getControlsWidget()->isRebinding());
    bindings.getButtonGroup()->getRebindButton()->click();
    QVERIFY(!bindings.getControlsWidget()->isRebinding());
    bindings.hide();
    QCOMPARE(blocked(), 0);
}

// Creates the application object and runs the private slots in the order of their declaration. The
// class is defined in a source file, so its generated meta-object code has to be included below
// for the program to link.
QTEST_MAIN(TestInputBindingsScreen)
#include "tst_inputbindingsscreen.moc"
