// test-labels: gui integration
// test-timeout: 300
// test-env: VISTREL_TESTCORE=${VISTREL_TESTCORE_PATH}
// test-env: VISTREL_OWN_DISPLAY=1
#include "device/DeviceController.h"
#include "device/DeviceManager.h"
#include "emulation/RetroCore.h"
#include "platform/common/Emulator.h"
#include "platform/desktop/pages/CartDetailsWidget.h"
#include "platform/desktop/pages/StartControllerIconButton.h"
#include "platform/desktop/pages/StartControllerWidget.h"
#include "platform/desktop/play/EmulatorContainer.h"
#include "platform/desktop/play/EmulatorControls.h"
#include "platform/desktop/settings/CheatCodesScreen.h"
#include "platform/desktop/settings/SettingsWindow.h"
#include "platform/desktop/settings/SettingsWindowButtonGroup.h"
#include "platform/desktop/settings/SettingsWindowScreenStack.h"
#include "platform/desktop/settings/SettingsWindowSelectorButton.h"
#include "platform/desktop/settings/VistrelSettingsScreen.h"
#include "platform/desktop/widgets/stylesheetutil.h"
#include "platform/desktop/window/MainWindowRig.h"
#include "platform/desktop/window/Navbar.h"
#include "platform/desktop/window/NavbarLogoDropdown.h"
#include "platform/desktop/window/NavbarLogoDropdownButton.h"
#include "platform/desktop/window/NavbarMenu.h"
#include "platform/desktop/window/ViewRouter.h"
#include "platform/desktop/window/Window.h"
#include "romgen/RomGenerator.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"
#include "support/MarkingTranslator.h"
#include "update/UpdateManager.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

#include <memory>

namespace {

// Counts the style's polish calls per widget.
class CountingStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;
    // Overriding one overload hides the others of that name, hence the using declarations below.
    // The count comes first, then the call goes on to the wrapped style, so widgets still look and
    // behave as usual.
    void polish(QWidget* widget) override
    {
        polished[widget] += 1;
        QProxyStyle::polish(widget);
    }
    void unpolish(QWidget* widget) override
    {
        unpolished[widget] += 1;
        QProxyStyle::unpolish(widget);
    }
    using QProxyStyle::polish;
    using QProxyStyle::unpolish;

    // The pointers serve only as identities and are not followed. operator[] starts a new widget
    // at 0, and value() gives 0 for one that was never seen.
    QHash<QWidget*, int> polished;
    QHash<QWidget*, int> unpolished;
};

} // namespace

// The settings window inside the real main window, reached through the main window's own buttons.
class TestSettingsWindow : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before all tests, while init() and cleanup() run around each of them.
    void initTestCase();
    void init();
    void cleanup();

    // First: the emulation host keeps the reader manager of the first main window it was set up with.
    void emulatorButtonAppearsWithCoreOptions();
    void logoMenuOpensCentredWindow();
    // Depends on init() bringing a settings window that was never shown, although the test before
    // it has already shown one.
    void generalScreenIsBuiltAtTheFirstShow();
    void selectorHasTwoGroupsAndFixedPositions();
    void launcherAndPlayViewShowTheSameWindow();
    void everyShowSelectsGeneralScreen();
    void themeColourStylesSelector();
    void fullscreenWindowStaysOnTopAndClosesOnMainWindowActivation();
    void themeChangeRepolishesEveryWidget();
    void languageChangeRetranslatesInPlace();

private:
    // Asked for anew each time and not stored, because the window belongs to the main window that
    // init() opens and cleanup() closes. Use it only between those two.
    SettingsWindow* settings() const { return rig.window->getSettingsWindow(); }
    // Takes the fixed index, not the position on screen: 0 Vistrel, 1 Core Selector, 2 Emulator, 3
    // Device, 4 Integrations, 5 Controls, 6 Cheat Codes.
    SettingsWindowSelectorButton* button(int index) const { return settings()->getSelectorButtons().at(index); }

    MainWindowRig rig;
};

void TestSettingsWindow::initTestCase()
{
    // The style sheet is set on the application, so loading it once serves every window opened
    // later. The colour checks in themeColourStylesSelector() depend on real styling.
    QVERIFY(stylesheetutil::loadStylesheet(qApp));
}

void TestSettingsWindow::init()
{
    QVERIFY(rig.open());
}

void TestSettingsWindow::cleanup()
{
    // Also runs after a failed check, so tests that return early need not close the main window
    // themselves.
    rig.close();
}

void TestSettingsWindow::logoMenuOpensCentredWindow()
{
    QVERIFY(!settings()->parent());
    QVERIFY(!settings()->isVisible());
    NavbarLogoDropdown* dropdown = rig.window->getNavbar()->getLogoDropdown();
    // Follows the user's path: the logo button first, then the entry in the dropdown.
    QTest::mouseClick(rig.window->getNavbar()->getMenu()->getLogoButton(), Qt::LeftButton);
    QTest::mouseClick(dropdown->entry(QStringLiteral("settingsDropdownButton"))->button(), Qt::LeftButton);
    // The window may appear only after the event loop has run, so this polls instead of checking
    // once.
    QTRY_VERIFY(settings()->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(settings()));

    QCOMPARE(settings()->objectName(), QStringLiteral("settings"));
    QCOMPARE(settings()->accessibleName(), QStringLiteral("SettingsWindow::settings"));
    QCOMPARE(settings()->windowTitle(), QStringLiteral("Settings"));
    QCOMPARE(settings()->size(), QSize(950, 555));
    // A title bar with a close button only.
    const Qt::WindowFlags flags = settings()->windowFlags();
    QCOMPARE(settings()->windowType(), Qt::Window);
    // CustomizeWindowHint switches off the default decorations, so the title and the close button
    // have to be requested by their own flags.
    for (Qt::WindowType hint : {Qt::CustomizeWindowHint, Qt::WindowTitleHint, Qt::WindowCloseButtonHint})
        QVERIFY(flags.testFlag(hint));
    for (Qt::WindowType hint : {Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint, Qt::WindowStaysOnTopHint})
        QVERIFY(!flags.testFlag(hint));
    // Outside full screen the current flags and the saved ones must be the same. Later tests use
    // the saved ones as the measure for a normal window.
    QCOMPARE(flags, settings()->getSavedWindowFlags());
    // QRect::center() rounds to whole pixels, so the centres may be off slightly. An offset of 1,1
    // gives a length of 2 and still passes; 2,1 does not.
    const QPoint offset = settings()->geometry().center() - rig.window->geometry().center();
    QVERIFY2(offset.manhattanLength() <= 2, qPrintable(QStringLiteral("%1,%2").arg(offset.x()).arg(offset.y())));
    settings()->close();
}

void TestSettingsWindow::selectorHasTwoGroupsAndFixedPositions()
{
    QList<QWidget*> groups{settings()->getGeneralGroup(), settings()->getGameGroup()};
    const QStringList titles{"General", "Game"};
    // In the order shown on screen, including the buttons that are hidden at first, since hidden
    // widgets keep their place in the layout.
    const QList<QStringList> members{{"Vistrel", "Emulator", "Device", "Controls", "Core Selector"},
                                     {"Integrations", "Cheat Codes"}};
    for (int group = 0; group < 2; ++group) {
        QCOMPARE(groups.at(group)->objectName(), QStringLiteral("categoryContainer"));
        QLayout* layout = groups.at(group)->layout();
        auto* title = qobject_cast<QLabel*>(layout->itemAt(0)->widget());
        QVERIFY(title);
        QCOMPARE(title->objectName(), QStringLiteral("categoryLabel"));
        QCOMPARE(title->text(), titles.at(group));
        QCOMPARE(layout->itemAt(1)->widget()->objectName(), QStringLiteral("categoryDecoration"));
        QStringList texts;
        // Items 0 and 1 are the title and its decoration. Everything after them has to be a
        // button, so a spacer or another kind of widget must not be added to a group without
        // changing this loop.
        for (int index = 2; index < layout->count(); ++index)
            texts.append(qobject_cast<QPushButton*>(layout->itemAt(index)->widget())->text());
        QCOMPARE(texts, members.at(group));
    }

    // In index order, which differs from the order on screen: Controls is fourth in the General
    // group but has index 5. These keys are the accessible name endings, not the visible texts.
    const QStringList keys{"Vistrel", "Core", "Emulator", "Device", "Integrations", "Controller", "Cheats"};
    // Emulator and Cheat Codes start hidden. The first waits for core options and the second for a
    // reader.
    const QList<bool> shown{true, true, false, true, true, true, false};
    QCOMPARE(settings()->getSelectorButtons().size(), 7);
    for (int index = 0; index < 7; ++index) {
        QCOMPARE(button(index)->accessibleName(),
                 QStringLiteral("SettingsWindowSelectorButton::settingsTab") + keys.at(index));
        QCOMPARE(button(index)->index(), index);
        // The window is not shown here, so isVisible() would be false for every button; isHidden()
        // tells which ones were hidden on purpose.
        QCOMPARE(!button(index)->isHidden(), shown.at(index));
    }
    // The number of screens equals the index of the missing cheat codes screen, so appending that
    // screen later puts it exactly there without moving the others.
    QCOMPARE(settings()->getScreenStack()->count(), SettingsWindow::CheatCodesScreenIndex);
    QCOMPARE(settings()->getScreenStack()->currentIndex(), 0);
    QCOMPARE(settings()->getActiveSelectorButton(), button(0));
    QVERIFY(settings()->findChild<QWidget*>(QStringLiteral("settingsSelectorContainer")));
    QVERIFY(settings()->findChild<QWidget*>(QStringLiteral("screenStackContainer")));

    QVERIFY(rig.startReader());
    // The screen is created only after the reader's arrival has been processed, hence the wait.
    QTRY_VERIFY(settings()->getCheatCodesScreen());
    QCOMPARE(settings()->getScreenStack()->indexOf(settings()->getCheatCodesScreen()),
             SettingsWindow::CheatCodesScreenIndex);
    QVERIFY(!settings()->getCheatCodesButton()->isHidden());
    // A reader alone does not bring the Emulator button; emulatorButtonAppearsWithCoreOptions()
    // covers what does.
    QVERIFY(button(2)->isHidden());
    rig.manager->setMockMode(false);
    rig.manager->closeConnections();
}

void TestSettingsWindow::launcherAndPlayViewShowTheSameWindow()
{
    ViewRouter* router = rig.window->getRouter();
    // click() also works for a button on a page that is not showing, so the router need not change
    // views first.
    router->getCartDetailsWidget()->getStartControllerWidget()->getSettingsButton()->click();
    QTRY_VERIFY(settings()->isVisible());
    // Closed in between, so that the window being visible again can only come from the second
    // button.
    settings()->close();
    QVERIFY(!settings()->isVisible());
    router->getEmulatorContainer()->getControls()->settingsButton->click();
    QTRY_VERIFY(settings()->isVisible());
    QCOMPARE(settings()->windowFlags(), settings()->getSavedWindowFlags());
    settings()->close();
}

void TestSettingsWindow::generalScreenIsBuiltAtTheFirstShow()
{
    QVERIFY(!settings()->isVisible());
    // The screen must not exist yet. If it were already built with the window, the checks after
    // show() would prove nothing.
    QVERIFY(!settings()->findChild<VistrelSettingsScreen*>());
    // The stack is already on the general index before the screen exists, so the first show has to
    // put the screen at that index and keep it current.
    QCOMPARE(settings()->getScreenStack()->currentIndex(), int(SettingsWindow::GeneralScreenIndex));
    settings()->show();
    // Looked up without waiting, so the screen has to be built within show() itself.
    auto* screen = settings()->findChild<VistrelSettingsScreen*>();
    QVERIFY(screen);
    QVERIFY(screen->isVisible());
    QCOMPARE(settings()->getScreenStack()->currentWidget(), screen);
    QCOMPARE(settings()->getScreenStack()->indexOf(screen), int(SettingsWindow::GeneralScreenIndex));
    QCOMPARE(settings()->getGeneralScreen(), screen);
    settings()->close();
}

void TestSettingsWindow::everyShowSelectsGeneralScreen()
{
    settings()->show();
    // Moves to another screen first, so that the return to index 0 after the next show is a real
    // change.
    button(3)->click();
    QCOMPARE(settings()->getScreenStack()->currentIndex(), 3);
    QCOMPARE(settings()->getActiveSelectorButton(), button(3));
    QVERIFY(!button(0)->isChecked());
    // Hidden, not destroyed: the reset has to come from showing the same window again.
    settings()->hide();
    settings()->show();
    QCOMPARE(settings()->getScreenStack()->currentIndex(), 0);
    QCOMPARE(settings()->getActiveSelectorButton(), button(0));
    QVERIFY(!button(3)->isChecked());
    settings()->close();
}

void TestSettingsWindow::themeColourStylesSelector()
{
    const QColor colour(QStringLiteral("#3366cc"));
    // The theme reaches the selector as style sheet text on the window, which is why the next
    // checks search that text.
    settings()->setTheme(colour);
    QCOMPARE(settings()->getTheme(), colour);
    const QString sheet = settings()->styleSheet();
    QVERIFY2(sheet.contains(QStringLiteral("SettingsWindowSelectorButton:checked { background-color: #3366cc; }")),
             qPrintable(sheet));
    // darker(175) divides the colour's HSV value by 1.75, so the strongest channel of #3366cc,
    // 204, drops to about 117. The expected name is computed here to follow Qt's own rounding.
    QVERIFY(sheet.contains(QStringLiteral(":hover { background-color: %1; }").arg(colour.darker(175).name())));
    QVERIFY(sheet.contains(QStringLiteral("SettingsWindowSelectorButton:disabled { background-color: #202020; }")));
    // The Controls button carries a rule of its own, which wins over the window's rule for
    // disabled buttons because a widget's own style sheet takes precedence over its parent's.
    QCOMPARE(button(5)->styleSheet(),
             QStringLiteral("SettingsWindowSelectorButton:disabled { background-color: #1a1a1a; }"));

    // Disabled while the controls screen records: the selector colour, the Controls button the window's.
    settings()->show();
    QVERIFY(QTest::qWaitForWindowExposed(settings()));
    settings()->disableScreenSelectorButtons();
    for (SettingsWindowSelectorButton* selector : settings()->getSelectorButtons())
        QVERIFY(!selector->isEnabled());
    const QImage device = button(3)->grab().toImage();
    const QImage controls = button(5)->grab().toImage();
    // Sampled near the top edge in the middle, clear of the icon and the text, so only the
    // background is read.
    QCOMPARE(device.pixelColor(device.width() / 2, 2), QColor(0x20, 0x20, 0x20));
    QCOMPARE(controls.pixelColor(controls.width() / 2, 2), QColor(0x1a, 0x1a, 0x1a));
    // Undoes the locking of all selector buttons, including the Controls button with its separate
    // colour.
    settings()->enableScreenSelectorButtons();
    QVERIFY(button(5)->isEnabled());
    settings()->close();
}

void TestSettingsWindow::fullscreenWindowStaysOnTopAndClosesOnMainWindowActivation()
{
    // The main window's own full screen is the window manager's business; the flag is what the window sees.
    settings()->setMainWindowFullscreen(true);
    // With the full-screen flag set, bringToFront() has to show the window as a dialog that stays
    // above the main window.
    settings()->bringToFront();
    QTRY_VERIFY(settings()->isVisible());
    QCOMPARE(settings()->windowType(), Qt::Dialog);
    QVERIFY(settings()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // The settings window must be active first; otherwise activating the main window might not be
    // a change at all, and nothing would close.
    QVERIFY(QTest::qWaitForWindowActive(settings()));

    rig.window->activateWindow();
    QTRY_VERIFY(!settings()->isVisible());
    // Closing has to put the normal flags back, so that the stay-on-top state does not leak into
    // the next show.
    QCOMPARE(settings()->windowFlags(), settings()->getSavedWindowFlags());

    // The counterpart: the same activation of the main window without full screen must leave the
    // settings window open.
    settings()->setMainWindowFullscreen(false);
    settings()->show();
    QVERIFY(QTest::qWaitForWindowExposed(settings()));
    QCOMPARE(settings()->windowFlags(), settings()->getSavedWindowFlags());
    rig.window->activateWindow();
    // Waits until the activation has really happened. Checking visibility at once would pass even
    // if the window were about to close.
    QVERIFY(QTest::qWaitForWindowActive(rig.window));
    QVERIFY(settings()->isVisible());
    settings()->close();
}

void TestSettingsWindow::themeChangeRepolishesEveryWidget()
{
    // QApplication::setStyle() takes ownership of the style, as the proxy does of the Fusion style
    // it wraps, so nothing is deleted here.
    auto* style = new CountingStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setStyle(style);
    // A widget three levels down: the group title inside its group inside the selector column.
    QWidget* nested = settings()->getGeneralGroup()->findChild<QLabel*>(QStringLiteral("categoryLabel"));
    // Shows that the label has several ancestors, so it can be reached only if the repolishing
    // goes down through all levels and not just to direct children.
    QVERIFY(nested->parentWidget()->parentWidget()->parentWidget()->parentWidget());
    // Setting the style polishes widgets by itself, so the counts are cleared to leave only what
    // the event causes.
    style->polished.clear();
    style->unpolished.clear();

    QEvent change(QEvent::ThemeChange);
    // sendEvent() delivers at once and does not take ownership, so the event can live on the stack
    // and the counts can be read on the next line.
    QApplication::sendEvent(settings(), &change);
    // Exactly 1 means the widget was neither skipped nor handled twice, for example once by itself
    // and once more through its parent.
    QCOMPARE(style->unpolished.value(nested), 1);
    QCOMPARE(style->polished.value(nested), 1);
    // The Cheat Codes button is hidden without a reader and has to be repolished all the same.
    QCOMPARE(style->polished.value(button(6)), 1);
}

void TestSettingsWindow::languageChangeRetranslatesInPlace()
{
    // The cheat codes screen exists only with a reader, and its button group is the one whose
    // texts are followed here.
    QVERIFY(rig.startReader());
    QTRY_VERIFY(settings()->getCheatCodesScreen());
    SettingsWindowButtonGroup* group = settings()->getCheatCodesScreen()->buttons();
    // Kept from before the language change, to be compared at the end with what the window holds
    // then.
    const QList<SettingsWindowSelectorButton*> buttons = settings()->getSelectorButtons();
    auto* generalTitle = settings()->getGeneralGroup()->findChild<QLabel*>(QStringLiteral("categoryLabel"));
    auto* gameTitle = settings()->getGameGroup()->findChild<QLabel*>(QStringLiteral("categoryLabel"));

    QTranslator german;
    QVERIFY(german.load(QStringLiteral(":/i18n/main_de.qm")));
    QVERIFY(QCoreApplication::installTranslator(&german));
    // Windows receive the language change through the event loop, so the first check polls. The
    // ones after it read directly.
    QTRY_COMPARE(generalTitle->text(), QStringLiteral("Allgemein"));
    QCOMPARE(group->getSaveButton()->text(), QStringLiteral("Speichern"));
    // Removed before the next translator goes in, so that the marked texts are made from a clean
    // start and the German ones cannot fill gaps.
    QVERIFY(QCoreApplication::removeTranslator(&german));

    // Marks only texts from these two contexts, so "Save" becomes "<Save>". A text that was not
    // translated again, or that came from another context, would lack the brackets.
    MarkingTranslator marking({"SettingsWindow", "SettingsWindowButtonGroup"}, QStringLiteral("<%1>"));
    QVERIFY(QCoreApplication::installTranslator(&marking));
    QTRY_COMPARE(settings()->windowTitle(), QStringLiteral("<Settings>"));
    // In index order like getSelectorButtons(), so Controls comes sixth.
    const QStringList texts{"Vistrel",      "Core Selector", "Emulator",   "Device",
                            "Integrations", "Controls",      "Cheat Codes"};
    for (int index = 0; index < 7; ++index)
        QCOMPARE(buttons.at(index)->text(), QStringLiteral("<%1>").arg(texts.at(index)));
    QCOMPARE(generalTitle->text(), QStringLiteral("<General>"));
    QCOMPARE(gameTitle->text(), QStringLiteral("<Game>"));
    QCOMPARE(group->getSaveButton()->text(), QStringLiteral("<Save>"));
    QCOMPARE(group->getRestoreButton()->text(), QStringLiteral("<Restore defaults>"));
    QCOMPARE(group->getRebindButton()->text(), QStringLiteral("<Rebind keys>"));
    // The same pointers as before: the texts were changed on the existing buttons and nothing was
    // rebuilt.
    QCOMPARE(settings()->getSelectorButtons(), buttons);
    QCOMPARE(settings()->getCheatCodesScreen()->buttons(), group);
    QVERIFY(QCoreApplication::removeTranslator(&marking));
    // Removing a translator is a language change too, and must bring the source texts back.
    QTRY_COMPARE(settings()->windowTitle(), QStringLiteral("Settings"));
    rig.manager->setMockMode(false);
    rig.manager->closeConnections();
}

void TestSettingsWindow::emulatorButtonAppearsWithCoreOptions()
{
    const QString testCore = QString::fromLocal8Bit(qgetenv("VISTREL_TESTCORE"));
    // Prints the path on failure, which tells a missing environment variable, shown as an empty
    // path, from a wrong one.
    QVERIFY2(QFile::exists(testCore), qPrintable(testCore));
    // This setting and the next have to be stored before startReader(), because the core selector
    // is built when the reader arrives.
    SettingsStore::instance()->setValue(SettingsKeys::activeEmulationCoreKey(VidPidPairs::GbTessik), testCore);
    // The user's own core file, which the core selector built at the reader's arrival keeps; picking it through the
    // custom card is tested with the core selector.
    SettingsStore::instance()->setValue(
        SettingsKeys::ACTIVE_EMULATION_CORE_CUSTOM + QString::number(VidPidPairs::GbTessik), true);
    // Makes sure the button's later appearance is caused by the steps below.
    QVERIFY(button(2)->isHidden());
    QVERIFY(rig.startReader());

    RetroCore* core = RetroCore::instance();
    // Runs init() in the thread the core lives in and waits for it, so isCoreLoaded() can be read
    // straight afterwards. The core must live in another thread, as a blocking call into the
    // caller's own thread would deadlock.
    QMetaObject::invokeMethod(core, &RetroCore::init, Qt::BlockingQueuedConnection);
    QVERIFY(core->isCoreLoaded());
    // The core being loaded does not mean the window knows yet, so the button is polled for while
    // events are processed.
    QTRY_VERIFY(!button(2)->isHidden());

    settings()->show();
    // Showing the window resets the selection, and this must not hide the button again.
    QVERIFY(!button(2)->isHidden());
    settings()->close();
    // The reader is ended here because selectorHasTwoGroupsAndFixedPositions(), which runs later,
    // expects to start with the Emulator and Cheat Codes buttons hidden.
    rig.manager->setMockMode(false);
    rig.manager->closeConnections();
}

QTEST_MAIN(TestSettingsWindow)
#include "tst_settingswindow.moc"
