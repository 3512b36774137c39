// test-labels: gui
// test-timeout: 240
#include "device/DeviceController.h"
#include "device/DeviceManager.h"
#include "device/DeviceMocked.h"
#include "platform/common/Emulator.h"
#include "platform/desktop/settings/SettingsWindow.h"
#include "platform/desktop/widgets/LabelIcon.h"
#include "platform/desktop/widgets/ShadowOpacityEffect.h"
#include "platform/desktop/widgets/stylesheetutil.h"
#include "platform/desktop/window/AboutWindow.h"
#include "platform/desktop/window/AppNavigator.h"
#include "platform/desktop/window/DeviceSwitcher.h"
#include "platform/desktop/window/DeviceSwitcherDropdown.h"
#include "platform/desktop/window/DeviceSwitcherDropdownStoreItem.h"
#include "platform/desktop/window/MainWindowRig.h"
#include "platform/desktop/window/Navbar.h"
#include "platform/desktop/window/NavbarDeviceStatus.h"
#include "platform/desktop/window/NavbarLogoDropdown.h"
#include "platform/desktop/window/NavbarLogoDropdownButton.h"
#include "platform/desktop/window/NavbarLogoDropdownSocial.h"
#include "platform/desktop/window/NavbarMenu.h"
#include "platform/desktop/window/NavbarSubmenu.h"
#include "platform/desktop/window/ViewRouter.h"
#include "platform/desktop/window/Window.h"
#include "romgen/RomGenerator.h"
#include "services/CLI.h"
#include "services/Paths.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"
#include "support/UrlRecorder.h"
#include "update/UpdateManager.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>

#include <memory>

namespace {

// Drives the navigation bar inside a whole main window, which MainWindowRig opens before each test
// and closes after it, with a mocked reader in place of hardware. Clicks, navigator calls and
// operation signals go in; the tests then read the tabs, the submenu, the status text and the
// router's page index, which have to move together. The page numbers met here are 1 for play, 2
// for a running game, 3 for backup game, 5 for backup save and 6 for upload save. The later tests
// cover the logo menu, which lives outside the bar until it is first opened.
constexpr int ReaderTimeoutMs = 15000;

// Reads the dynamic property that marks the selected tab or item. A widget that never had it gives
// an invalid variant and so false.
bool isActive(QWidget* widget)
{
    return widget->property("active").toBool();
}

// Searches the top-level widgets, because the box is made inside the code under test and no
// pointer to it comes out. Returns null while none is open, so callers wait for it first.
QMessageBox* visibleBox()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        if (box && box->isVisible())
            return box;
    }
    return nullptr;
}

} // namespace

class TestNavbar : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void tabsFollowTheCartridge();
    void dataOpensBackupGameWithAvailableItems_data();
    void dataOpensBackupGameWithAvailableItems();
    void regionLockOpensBackupSave();
    void saveReadShowsProgressAndLocksTheBar();
    void statusTexts_data();
    void statusTexts();
    void gameLeavesTheBarAlone();
    void dataClickDuringPlayAsksToQuit();
    void navigatorSelectsTabsAndItems();
    void buildIndicatorFollowsCommandLine();
    void smallWindowDuringPlayHidesBar();
    void logoMenuOpensUnderButtonAndClosesOnOutsidePress();
    void logoMenuFooterTakesThemeColour();
    void pressInsideMenuUnderAnotherWindowReachesIt();
    void logoMenuVaultAndLinks();
    void logoMenuNeverOpenedIsDeletedWithBar();
    void languageChangeRetranslatesTheBar();
    void exitQuits();

private:
    // Asks the rig for its window on each call, as init opens the rig again for every test and a
    // kept pointer would go stale.
    Navbar* navbar() const { return rig.window->getNavbar(); }
    NavbarMenu* menu() const { return navbar()->getMenu(); }
    NavbarSubmenu* submenu() const { return navbar()->getSubmenu(); }
    QString status() const { return navbar()->getDeviceStatus()->getStatusLabel()->text(); }

    MainWindowRig rig;
};

void TestNavbar::initTestCase()
{
    // Loaded once for the whole application and before the first window, so that every window of
    // the run is styled alike.
    QVERIFY(stylesheetutil::loadStylesheet(qApp));
}

void TestNavbar::init()
{
    // If the window does not open, Qt Test skips the test function, so the tests can use
    // rig.window without checking it.
    QVERIFY(rig.open());
}

void TestNavbar::cleanup()
{
    rig.close();
}

void TestNavbar::tabsFollowTheCartridge()
{
    // With no reader there is no cartridge to play or to back up, so both tabs start out disabled.
    QVERIFY(!menu()->getPlayTab()->isEnabled());
    QVERIFY(!menu()->getDataTab()->isEnabled());
    QVERIFY(!submenu()->isVisible());
    QCOMPARE(menu()->getPlayTab()->accessibleName(), QStringLiteral("NavbarMenu::navbarPlayTab"));
    QCOMPARE(menu()->getDataTab()->accessibleName(), QStringLiteral("NavbarMenu::navbarDataTab"));
    QCOMPARE(menu()->getLogoButton()->size(), QSize(55, 55));

    QVERIFY(rig.startReader(QStringLiteral("gb-tessik"), RomGenerator::Kind::GameBoy));
    // Checked without a wait, so startReader has to return only after the bar has taken in the
    // cartridge.
    QVERIFY(menu()->getPlayTab()->isEnabled());
    QVERIFY(menu()->getDataTab()->isEnabled());
    QVERIFY(isActive(menu()->getPlayTab()));
    QVERIFY(!isActive(menu()->getDataTab()));
    QCOMPARE(menu()->getActiveTab(), menu()->getPlayTab());
    QCOMPARE(menu()->getPlayTab()->palette().color(QPalette::ButtonText), QColor(Qt::white));
    QCOMPARE(menu()->getDataTab()->palette().color(QPalette::ButtonText), QColor(0xbb, 0xbb, 0xbb));

    // Leaving mock mode takes the mocked reader away, as unplugging would. The bar hears of it
    // later, so the first check waits and the two after it read the settled state.
    rig.manager->setMockMode(false);
    QTRY_VERIFY_WITH_TIMEOUT(!menu()->getPlayTab()->isEnabled(), ReaderTimeoutMs);
    QVERIFY(!menu()->getDataTab()->isEnabled());
    QVERIFY(!isActive(menu()->getPlayTab()));
}

void TestNavbar::dataOpensBackupGameWithAvailableItems_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("flashCartridge");
    QTest::newRow("game boy flash cartridge") << "gb-tessik" << int(RomGenerator::Kind::GameBoy) << true;
    QTest::newRow("64 cartridge") << "n64-tessik" << int(RomGenerator::Kind::Nintendo64) << false;
}

void TestNavbar::dataOpensBackupGameWithAvailableItems()
{
    QFETCH(QString, type);
    QFETCH(int, kind);
    QFETCH(bool, flashCartridge);
    QVERIFY(rig.startReader(type, RomGenerator::Kind(kind)));
    const Cartridge::ConstPtr cartridge = rig.manager->getActiveDevice()->getCartridge();
    QVERIFY(cartridge);
    // Guards the row's own premise: with a cartridge recognised differently, the item checks below
    // would test the wrong case.
    QCOMPARE(cartridge->isFlashcart, flashCartridge);

    QTest::mouseClick(menu()->getDataTab(), Qt::LeftButton);
    // A click on the tab alone selects the first item too: the page, the active tab and the active
    // item all have to agree.
    QCOMPARE(rig.window->getRouter()->currentIndex(), 3);
    QVERIFY(isActive(menu()->getDataTab()));
    QVERIFY(!isActive(menu()->getPlayTab()));
    QVERIFY(submenu()->isVisible());
    QPushButton* backupGame = submenu()->getItem(0);
    QCOMPARE(backupGame->accessibleName(), QStringLiteral("NavbarSubmenu::navbarBackupGameButton"));
    QCOMPARE(backupGame->text(), QStringLiteral("Backup Game"));
    QVERIFY(isActive(backupGame));
    QVERIFY(backupGame->isEnabled());
    // Each item hangs on one trait of the cartridge: 1 on being a flash cartridge, 4 on being a
    // camera, and 2 and 3 on a save larger than 0 bytes.
    QCOMPARE(submenu()->getItem(1)->isEnabled(), flashCartridge);
    QCOMPARE(submenu()->getItem(4)->isEnabled(), cartridge->isCamera);
    QCOMPARE(submenu()->getItem(2)->isEnabled(), cartridge->saveSize > 0);
    QCOMPARE(submenu()->getItem(3)->isEnabled(), cartridge->saveSize > 0);

    QTest::mouseClick(menu()->getPlayTab(), Qt::LeftButton);
    // Going back to play also has to put the submenu away.
    QCOMPARE(rig.window->getRouter()->currentIndex(), 1);
    QVERIFY(!submenu()->isVisible());
}

void TestNavbar::regionLockOpensBackupSave()
{
    // The same cartridge and save as in the save reading test, but with the third argument true,
    // which gives the region lock case. The 8192 bytes of save keep the backup item usable.
    QVERIFY(rig.startReader(QStringLiteral("gb-tessik"), RomGenerator::Kind::GameBoyBatteryRam, true,
                            QByteArray(8192, '\x5a')));
    QTest::mouseClick(menu()->getDataTab(), Qt::LeftButton);
    // The tab leads to page 5 instead of 3, because the two game items are not offered here.
    QCOMPARE(rig.window->getRouter()->currentIndex(), 5);
    QPushButton* backupSave = submenu()->getItem(2);
    QCOMPARE(backupSave->text(), QStringLiteral("Backup Save"));
    QVERIFY(isActive(backupSave));
    QVERIFY(submenu()->getItem(0)->isHidden());
    QVERIFY(submenu()->getItem(1)->isHidden());
    // With items 0 and 1 hidden this one stands leftmost, so it gives up the left padding that
    // would set it off from a neighbour.
    QCOMPARE(backupSave->styleSheet(), QStringLiteral("padding-left: 0px;"));
}

void TestNavbar::saveReadShowsProgressAndLocksTheBar()
{
    QVERIFY(rig.startReader(QStringLiteral("gb-tessik"), RomGenerator::Kind::GameBoyBatteryRam, false,
                            QByteArray(8192, '\x5a')));
    auto* reader = qobject_cast<DeviceMocked*>(rig.manager->getActiveDevice());
    QVERIFY(reader);
    // Paces the mock so that the read is spread over several progress reports; the checks below
    // need at least 3.
    reader->setPacketDelayMs(10);
    reader->setProgressInterval(4);
    QTest::mouseClick(menu()->getDataTab(), Qt::LeftButton);
    // The save page is opened first, because the item of the running operation is the one that has
    // to stay enabled while the rest is locked.
    QTest::mouseClick(submenu()->getItem(2), Qt::LeftButton);
    QCOMPARE(rig.window->getRouter()->currentIndex(), 5);

    DeviceController* controller = rig.manager->getDeviceController();
    QStringList texts;
    QList<bool> itemsLocked;
    // Connected after the bar's own slots, so status() and the enabled flags already reflect the
    // report being handled. They are recorded here and judged later, since the lock is gone once
    // the operation ends.
    connect(controller, &DeviceController::onOperationUpdateUI, this, [&] {
        texts.append(status());
        itemsLocked.append(!menu()->getPlayTab()->isEnabled() && !menu()->getDataTab()->isEnabled() &&
                           submenu()->getItem(2)->isEnabled() && !submenu()->getItem(0)->isEnabled() &&
                           !submenu()->getItem(1)->isEnabled() && !submenu()->getItem(3)->isEnabled() &&
                           !submenu()->getItem(4)->isEnabled());
    });
    // Set up before the read starts, so that a quick end cannot be missed.
    QSignalSpy ended(controller, &DeviceController::onOperationEnd);
    controller->readSave();
    QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, ReaderTimeoutMs);

    QVERIFY2(texts.size() >= 3, qPrintable(texts.join(QLatin1Char('|'))));
    // Starts below 0 so that a first report of 0 % passes. From then on each report has to be
    // greater than the last, so a repeated value fails too.
    int previous = -1;
    for (const QString& text : texts) {
        QVERIFY2(text.startsWith(QLatin1String("Loading save... (")) && text.endsWith(QLatin1String("%)")),
                 qPrintable(text));
        // For "Loading save... (42%)" the section after the bracket is "42%)", and without its
        // last two characters 42 remains.
        const int percent = text.section(QLatin1Char('('), 1).chopped(2).toInt();
        QVERIFY2(percent > previous, qPrintable(texts.join(QLatin1Char('|'))));
        previous = percent;
    }
    QVERIFY(!itemsLocked.contains(false));
    // The end of the operation clears the text and lifts the lock, but leaves the selection where
    // it was.
    QCOMPARE(status(), QString());
    QVERIFY(menu()->getPlayTab()->isEnabled());
    QVERIFY(menu()->getDataTab()->isEnabled());
    QVERIFY(isActive(menu()->getDataTab()));
    QVERIFY(isActive(submenu()->getItem(2)));
    QVERIFY(submenu()->getItem(0)->isEnabled());
}

void TestNavbar::statusTexts_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    // Statuses are given as raw numbers, and both ends, 0 and 12, have to give an empty text.
    // Texts without a percentage still get a value such as 3, so that one slipping into the text
    // would show.
    QTest::newRow("none") << 0 << 40 << "";
    QTest::newRow("game running") << 1 << 0 << "Press ESC to exit emulation";
    QTest::newRow("game read") << 2 << 7 << "Loading game... (7%)";
    QTest::newRow("game write") << 3 << 100 << "Writing game... (100%)";
    QTest::newRow("save read") << 4 << 0 << "Loading save... (0%)";
    QTest::newRow("save write") << 5 << 55 << "Writing save... (55%)";
    QTest::newRow("write start") << 6 << 3 << "Preparing cartridge...";
    QTest::newRow("write stage") << 7 << 3 << "Preparing...";
    QTest::newRow("erase start") << 8 << 3 << "Preparing cartridge...";
    QTest::newRow("erase progress") << 9 << 12 << "Preparing cartridge... (12%)";
    QTest::newRow("chip erase") << 10 << 3 << "Preparing cartridge... (this may take a moment)";
    QTest::newRow("finishing") << 11 << 3 << "Finishing up...";
    QTest::newRow("above") << 12 << 3 << "";
}

void TestNavbar::statusTexts()
{
    QFETCH(int, status);
    QFETCH(int, value);
    QFETCH(QString, text);
    navbar()->updateStatus(DeviceOperationStatus(status), value);
    // The fetched column is also called status and hides the method, hence the this.
    QCOMPARE(this->status(), text);
}

namespace {

// A game as the host starts it: the view configured for the core's picture, which also reports it running.
void startGame(Emulator* emulator)
{
    retro_system_av_info av{};
    // Base and largest size are both 160 by 144, and the aspect ratio of 10/9 is 160 divided by
    // 144. The timing stays zero, as the whole struct was cleared.
    av.geometry = {160, 144, 160, 144, 10.0f / 9.0f};
    emulator->configureEmulator(retro_system_info{}, av);
}

} // namespace

void TestNavbar::gameLeavesTheBarAlone()
{
    QVERIFY(rig.startReader(QStringLiteral("gb-tessik"), RomGenerator::Kind::GameBoy));
    Emulator* emulator = rig.window->getEmulator();
    startGame(emulator);
    QCOMPARE(status(), QStringLiteral("Press ESC to exit emulation"));
    QVERIFY(isActive(menu()->getPlayTab()));

    DeviceController* controller = rig.manager->getDeviceController();
    // Emitted by hand, so a save write seems to start, report and end during the game. None of the
    // three may replace the game's text, lock the tabs or move the selection.
    emit controller->onOperationStart(DeviceProperties::WriteSave);
    emit controller->onOperationUpdateUI(WritingSave, 50);
    QCOMPARE(status(), QStringLiteral("Press ESC to exit emulation"));
    QVERIFY(menu()->getPlayTab()->isEnabled());
    emit controller->onOperationEnd(DeviceProperties::WriteSave);
    QCOMPARE(status(), QStringLiteral("Press ESC to exit emulation"));
    QVERIFY(isActive(menu()->getPlayTab()));

    // Mouse capture does replace the text, because TAB and not ESC is then the way out. Its end
    // brings the game's text back.
    navbar()->handleMouseCapture(true);
    QCOMPARE(status(), QStringLiteral("Press TAB to exit mouse capture mode"));
    navbar()->handleMouseCapture(false);
    QCOMPARE(status(), QStringLiteral("Press ESC to exit emulation"));

    emulator->forceShutdown();
    QCOMPARE(status(), QString());
    // With no game running the same call has to leave the text empty.
    navbar()->handleMouseCapture(true);
    QCOMPARE(status(), QString());
}

void TestNavbar::dataClickDuringPlayAsksToQuit()
{
    QVERIFY(rig.startReader(QStringLiteral("gb-tessik"), RomGenerator::Kind::GameBoy));
    Emulator* emulator = rig.window->getEmulator();
    startGame(emulator);
    QCOMPARE(rig.window->getRouter()->currentIndex(), 2);

    // Cancel comes first because it keeps the game running, so the second round can ask again and
    // get Ok.
    for (const QMessageBox::StandardButton answer : {QMessageBox::Cancel, QMessageBox::Ok}) {
        bool dataLookedActive = false;
        // Queued before the click, because the box holds up the code that opens it and the answer
        // has to come from inside its event loop. The box has returned before the loop body ends,
        // so capturing by reference holds.
        QTimer::singleShot(0, this, [&] {
            QTRY_VERIFY(visibleBox());
            dataLookedActive = isActive(menu()->getDataTab());
            visibleBox()->button(answer)->click();
        });
        QTest::mouseClick(menu()->getDataTab(), Qt::LeftButton);
        // The host's thread stopped with this process's first window, so the test gives the host's answer to the
        // quit request itself: the saves compared equal.
        emulator->displayShutdownOptions(false);
        // The Data tab already looks active while the question is open, which is why a refusal has
        // to set it back.
        QVERIFY(dataLookedActive);
        if (answer == QMessageBox::Cancel) {
            // After a refusal the router is still on the game's page.
            QCOMPARE(rig.window->getRouter()->currentIndex(), 2);
            // The game view reports a refused quit by resuming the core.
            emit emulator->onRequestCoreResume();
            QVERIFY(isActive(menu()->getPlayTab()));
            QVERIFY(!isActive(menu()->getDataTab()));
        }
    }
    // The accepted quit completes the click that started it: page 3 opens with its first item
    // selected, without a second click.
    QCOMPARE(rig.window->getRouter()->currentIndex(), 3);
    QVERIFY(submenu()->isVisible());
    QVERIFY(isActive(submenu()->getItem(0)));
    rig.window->setMinimumSize(1100, 675);
}

void TestNavbar::navigatorSelectsTabsAndItems()
{
    QVERIFY(rig.startReader(QStringLiteral("gb-tessik"), RomGenerator::Kind::GameBoy));
    AppNavigator* navigator = rig.window->getNavigator();
    // The navigator is the way for other code to change pages, and it has to leave the same marks
    // in the bar as a click does.
    navigator->setMenu(AppNavigator::Data);
    QCOMPARE(rig.window->getRouter()->currentIndex(), 3);
    QVERIFY(isActive(menu()->getDataTab()));
    navigator->setSubmenu(AppNavigator::UploadSave);
    QCOMPARE(rig.window->getRouter()->currentIndex(), 6);
    QVERIFY(isActive(submenu()->getItem(3)));
    QVERIFY(!isActive(submenu()->getItem(0)));

    // Clears tab and item in the bar and then selects an item by its raw number. Through all three
    // calls the router has to stay on page 6.
    navbar()->selectMenu(AppNavigator::None);
    submenu()->selectSubmenu(AppNavigator::NoSubmenu);
    submenu()->selectSubmenu(AppNavigator::Submenu(6));
    QCOMPARE(rig.window->getRouter()->currentIndex(), 6);

    navigator->setMenu(AppNavigator::Play);
    QCOMPARE(rig.window->getRouter()->currentIndex(), 1);
    QVERIFY(isActive(menu()->getPlayTab()));
    QVERIFY(!submenu()->isVisible());
}

void TestNavbar::buildIndicatorFollowsCommandLine()
{
    // The label exists in every window, and having no parent means that it was not placed in the
    // bar. The null check on parent is therefore the test for shown or not.
    QCOMPARE(navbar()->getDeviceStatus()->getBuildIndicator()->parent(), nullptr);

    // Declared before the window that gets a pointer to it, so it also outlives that window. The
    // same goes for hidden below.
    CLI shown(QStringList{QStringLiteral("vistrel")});
    Window withIndicator(&rig.host, rig.manager.get(), nullptr, &shown);
    QLabel* indicator = withIndicator.getNavbar()->getDeviceStatus()->getBuildIndicator();
    QCOMPARE(indicator->text(), QStringLiteral("Nightly"));
    QCOMPARE(indicator->objectName(), QStringLiteral("buildIndicatorLabel"));
    QVERIFY(indicator->parent());
    withIndicator.show();
    QVERIFY(indicator->isVisible());

    CLI hidden(QStringList{QStringLiteral("vistrel"), QStringLiteral("--hide-debug-labels")});
    Window withoutIndicator(&rig.host, rig.manager.get(), nullptr, &hidden);
    // Apart from the one option this window is built like the one before, so the option alone has
    // to make the difference.
    QCOMPARE(withoutIndicator.getNavbar()->getDeviceStatus()->getBuildIndicator()->parent(), nullptr);
}

void TestNavbar::smallWindowDuringPlayHidesBar()
{
    QVERIFY(rig.startReader(QStringLiteral("gb-tessik"), RomGenerator::Kind::GameBoy));
    // A maximised window would not take on the sizes set below.
    rig.window->showNormal();
    startGame(rig.window->getEmulator());
    // The bar and the play controls go together below a certain size and come back together above
    // it. Both sizes are tried with the game running, as this applies to play.
    rig.window->resize(900, 600);
    QTRY_VERIFY(!navbar()->isVisible());
    QVERIFY(!rig.window->getRouter()->arePlayControlsVisible());
    rig.window->resize(1150, 700);
    QTRY_VERIFY(navbar()->isVisible());
    QVERIFY(rig.window->getRouter()->arePlayControlsVisible());
    // Reports the game as ended, so that cleanup does not close the window in the middle of play.
    emit rig.window->getEmulator()->onShutdown();
}

void TestNavbar::logoMenuOpensUnderButtonAndClosesOnOutsidePress()
{
    NavbarLogoDropdown* dropdown = navbar()->getLogoDropdown();
    QVERIFY(dropdown);
    // The menu stays without a parent until it is first opened. Opening makes it a child of the
    // window, so that it can lie over the page and its position counts in window coordinates.
    QCOMPARE(dropdown->parent(), nullptr);
    QVERIFY(!dropdown->isVisible());
    QPushButton* logo = menu()->getLogoButton();
    QSignalSpy logoClicks(logo, &QPushButton::clicked);

    QTest::mouseClick(logo, Qt::LeftButton);
    QCOMPARE(logoClicks.count(), 1);
    QVERIFY(dropdown->isVisible());
    QCOMPARE(dropdown->parentWidget(), rig.window.data());
    QCOMPARE(dropdown->width(), 250);
    const QPoint logoInWindow = logo->mapTo(rig.window, QPoint(0, 0));
    // The button is 55 high, so an offset of 54 lets the menu overlap its last row of pixels and
    // leaves no gap.
    QCOMPARE(dropdown->pos(), QPoint(logoInWindow.x(), logoInWindow.y() + 54));
    NavbarLogoDropdownButton* settings = dropdown->entry(QStringLiteral("settingsDropdownButton"));
    QVERIFY(settings);
    QVERIFY(settings->isVisible());
    QCOMPARE(settings->accessibleName(), QStringLiteral("NavbarLogoDropdown::settingsDropdownButton"));
    QCOMPARE(dropdown->panelMargins(), QMargins(15, 27, 15, 16));
    // Differs from the panel's margins only at the bottom, with 5 instead of 16.
    QCOMPARE(dropdown->layout()->contentsMargins(), QMargins(15, 27, 15, 5));

    // A press inside leaves it open.
    QTest::mousePress(dropdown, Qt::LeftButton, {}, QPoint(5, 20));
    // The point (5, 20) lies within the margins of 15 and 27, so the press met no entry that would
    // have closed the menu.
    QVERIFY(dropdown->isVisible());

    // A press on the logo button closes it and does not reach the button.
    QTest::mouseClick(logo, Qt::LeftButton);
    // Still 1 from the opening click. Had the press reached the button as well, the click would
    // have opened the menu again at once.
    QCOMPARE(logoClicks.count(), 1);
    QTRY_VERIFY(!dropdown->isVisible());

    // Open again; a press elsewhere closes it too, and the pressed widget sees nothing.
    QTest::mouseClick(logo, Qt::LeftButton);
    QVERIFY(dropdown->isVisible());
    QSignalSpy playPressed(menu()->getPlayTab(), &QPushButton::pressed);
    // Enabled by hand, since there is no reader. A disabled tab gets no presses anyway, and the
    // count of 0 below would prove nothing. The later call to disable sets this back.
    menu()->getPlayTab()->setEnabled(true);
    QTest::mouseClick(menu()->getPlayTab(), Qt::LeftButton);
    QCOMPARE(playPressed.count(), 0);
    QTRY_VERIFY(!dropdown->isVisible());
    menu()->disable();

    // The logo button toggles it closed at once as well.
    QTest::mouseClick(logo, Qt::LeftButton);
    QVERIFY(dropdown->isVisible());
    // Called directly there is no press to swallow, so the menu has to be gone on return, without
    // a wait.
    navbar()->toggleLogoDropdown();
    QVERIFY(!dropdown->isVisible());
}

void TestNavbar::logoMenuFooterTakesThemeColour()
{
    NavbarLogoDropdown* dropdown = navbar()->getLogoDropdown();
    QCOMPARE(dropdown->themeColor(), QColor(40, 40, 40));
    const QColor theme(200, 100, 50);
    // The colour arrives while the menu is closed. It must not open the menu and has to be kept
    // for the next opening.
    emit rig.window->getRouter()->onCoverArtColorChange(theme);
    QVERIFY(!dropdown->isVisible());
    QTest::mouseClick(menu()->getLogoButton(), Qt::LeftButton);
    auto* effect = qobject_cast<ShadowOpacityEffect*>(dropdown->graphicsEffect());
    QVERIFY(effect);
    // Waits for the menu to be fully opaque, as a picture taken during the fade would have mixed
    // colours.
    QTRY_COMPARE(effect->opacity(), 1.0);
    const QImage image = dropdown->grab().toImage();
    const QRect social = dropdown->social()->geometry();
    // darker(200) halves the brightness, so (200, 100, 50) becomes about (100, 50, 25). The check
    // allows 6 per channel for rounding and blending.
    const QColor expected = theme.darker(200);
    // Three pixels from the left edge lies within the margin of 15 and so beside the social
    // buttons, on bare footer. The grab is in device pixels, hence the ratio on both coordinates.
    const QColor seen = image.pixelColor(3 * image.devicePixelRatio(), social.center().y() * image.devicePixelRatio());
    QVERIFY2(qAbs(seen.red() - expected.red()) <= 6 && qAbs(seen.green() - expected.green()) <= 6 &&
                 qAbs(seen.blue() - expected.blue()) <= 6,
             qPrintable(seen.name() + QLatin1Char(' ') + expected.name()));
    navbar()->toggleLogoDropdown();
}

void TestNavbar::pressInsideMenuUnderAnotherWindowReachesIt()
{
    NavbarLogoDropdown* dropdown = navbar()->getLogoDropdown();
    QTest::mouseClick(menu()->getLogoButton(), Qt::LeftButton);
    NavbarLogoDropdownButton* settings = dropdown->entry(QStringLiteral("settingsDropdownButton"));
    // Another window over the menu, as another program's window may be: the press given to the main window is still
    // the menu's.
    QWidget cover;
    cover.setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    // Placed in global coordinates exactly over the entry, since the cover is a window of its own.
    cover.setGeometry(QRect(settings->mapToGlobal(QPoint(0, 0)), settings->size()));
    cover.show();
    QVERIFY(QTest::qWaitForWindowExposed(&cover));
    QSignalSpy clicked(settings, &NavbarLogoDropdownButton::clicked);
    QTest::mousePress(settings, Qt::LeftButton, {}, QPoint(settings->width() - 20, settings->height() / 2));
    // A press alone has to count as the click: it falls 20 pixels from the right edge, and no
    // release follows.
    QCOMPARE(clicked.count(), 1);
    QTRY_VERIFY(!dropdown->isVisible());
    // The entry has opened the settings window, which is closed so that it does not stay around
    // for the next test.
    rig.window->getSettingsWindow()->close();
}

void TestNavbar::logoMenuVaultAndLinks()
{
    // Records links in place of opening them on the desktop. The vault is a local folder, so the
    // file scheme is needed beside https.
    UrlRecorder recorder;
    for (const char* scheme : {"https", "file"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &recorder, "open");
    NavbarLogoDropdown* dropdown = navbar()->getLogoDropdown();

    // Each choice closes the menu, so it is opened again before the next one.
    QTest::mouseClick(menu()->getLogoButton(), Qt::LeftButton);
    QTest::mouseClick(dropdown->entry(QStringLiteral("vaultDropdownButton"))->button(), Qt::LeftButton);
    QTRY_VERIFY(!dropdown->isVisible());
    QTest::mouseClick(menu()->getLogoButton(), Qt::LeftButton);
    // A press on the row outside its inner button acts at once.
    NavbarLogoDropdownButton* news = dropdown->entry(QStringLiteral("newsDropdownButton"));
    // Uses the right button and no release, and still has to open the link.
    QTest::mousePress(news, Qt::RightButton, {}, QPoint(news->width() - 30, news->height() / 2));
    QTRY_VERIFY(!dropdown->isVisible());
    QTest::mouseClick(menu()->getLogoButton(), Qt::LeftButton);
    const QList<QPushButton*> social = dropdown->social()->buttons();
    QCOMPARE(social.size(), 5);
    QCOMPARE(social.last()->objectName(), QStringLiteral("newsletterSocialButton"));
    QCOMPARE(social.first()->accessibleName(), QStringLiteral("NavbarLogoDropdownSocial::xSocialButton"));
    QTest::mouseClick(social.last(), Qt::LeftButton);
    QTRY_VERIFY(!dropdown->isVisible());

    for (const char* scheme : {"https", "file"})
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    // Three links in the order of the clicks: vault, news and newsletter.
    QCOMPARE(recorder.opened.size(), 3);
    QCOMPARE(recorder.opened.at(0),
             QUrl::fromLocalFile(QDir(Paths::getAppDataPath()).filePath(QStringLiteral("vault"))));
    QCOMPARE(recorder.opened.at(1).scheme(), QStringLiteral("https"));
    QCOMPARE(recorder.opened.at(1).path(), QStringLiteral("/changelog/vistrel/1.9.0"));
    QCOMPARE(recorder.opened.at(2).path(), QStringLiteral("/newsletter"));

    // Settings shows the settings window.
    QTest::mouseClick(menu()->getLogoButton(), Qt::LeftButton);
    QTest::mouseClick(dropdown->entry(QStringLiteral("settingsDropdownButton"))->button(), Qt::LeftButton);
    QTRY_VERIFY(rig.window->getSettingsWindow()->isVisible());
    rig.window->getSettingsWindow()->close();
}

void TestNavbar::logoMenuNeverOpenedIsDeletedWithBar()
{
    // Qt deletes only children with their parent, and a menu that was never opened is nobody's
    // child, so the bar has to delete it itself. The QPointers turn null when that happens.
    QPointer<NavbarLogoDropdown> dropdown = navbar()->getLogoDropdown();
    QPointer<QWidget> about = navbar()->getAboutWindow();
    QVERIFY(dropdown);
    QCOMPARE(dropdown->parent(), nullptr);
    // Deleted ahead of cleanup, whose rig.close then runs with the window already gone.
    delete rig.window;
    QVERIFY(!dropdown);
    QVERIFY(!about);
}

void TestNavbar::languageChangeRetranslatesTheBar()
{
    QVERIFY(rig.startReader(QStringLiteral("gb-tessik"), RomGenerator::Kind::GameBoy));
    // Puts up a text with a percentage, so that the change of language also meets a status line in
    // use.
    navbar()->updateStatus(ReadingSave, 40);
    QTranslator german;
    QVERIFY(german.load(QStringLiteral(":/i18n/main_de.qm")));
    QVERIFY(QCoreApplication::installTranslator(&german));
    // Widgets are told of a new language through the event queue, so it is emptied before their
    // texts are read.
    QCoreApplication::processEvents();
    QCOMPARE(menu()->getPlayTab()->text(), QStringLiteral("SPIELEN"));
    QCOMPARE(menu()->getDataTab()->text(), QStringLiteral("DATEN"));
    QCOMPARE(submenu()->getItem(4)->text(), QStringLiteral("Fotogalerie"));
    // The value is not kept: the suffix shows 0 until the next report.
    QCOMPARE(status(), QStringLiteral("Spielstand wird geladen... (0%)"));
    // The logo menu has not been opened and has no parent, so it has to hear of the new language
    // without belonging to the window.
    QCOMPARE(navbar()->getLogoDropdown()->entry(QStringLiteral("exitDropdownButton"))->button()->text(),
             QStringLiteral("Beenden"));
    auto* store = navbar()->getDeviceSwitcher()->getDropdown()->findChild<DeviceSwitcherDropdownStoreItem*>();
    QVERIFY(store);
    QCOMPARE(store->getLabel()->label()->text(), QStringLiteral("Mehr ansehen"));
    // Taking the translator out announces another change, and the texts have to return to the
    // source language.
    QCoreApplication::removeTranslator(&german);
    QCoreApplication::processEvents();
    QCOMPARE(menu()->getPlayTab()->text(), QStringLiteral("PLAY"));
}

void TestNavbar::exitQuits()
{
    NavbarLogoDropdown* dropdown = navbar()->getLogoDropdown();
    // Queued, so that the clicks happen inside the loop started by exec below.
    QTimer::singleShot(0, this, [&] {
        QTest::mouseClick(menu()->getLogoButton(), Qt::LeftButton);
        QTest::mouseClick(dropdown->entry(QStringLiteral("exitDropdownButton"))->button(), Qt::LeftButton);
    });
    // Quitting needs a running application loop; a missing quit ends the loop with 1 instead.
    QTimer::singleShot(10000, qApp, [] { QCoreApplication::exit(1); });
    QCOMPARE(QCoreApplication::exec(), 0);
}

QTEST_MAIN(TestNavbar)
#include "tst_navbar.moc"
