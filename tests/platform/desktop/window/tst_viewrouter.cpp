// test-labels: gui
#include "device/DeviceController.h"
#include "device/DeviceManager.h"
#include "device/DeviceMocked.h"
#include "platform/common/Emulator.h"
#include "platform/common/GameHost.h"
#include "platform/desktop/pages/CartDetailsWidget.h"
#include "platform/desktop/pages/CartSearchPage.h"
#include "platform/desktop/pages/ManagePage.h"
#include "platform/desktop/pages/PhotosPage.h"
#include "platform/desktop/pages/StartControllerIconButton.h"
#include "platform/desktop/pages/StartControllerWidget.h"
#include "platform/desktop/play/EmulatorContainer.h"
#include "platform/desktop/settings/SettingsWindow.h"
#include "platform/desktop/window/AppNavigator.h"
#include "platform/desktop/window/Navbar.h"
#include "platform/desktop/window/ViewRouter.h"
#include "services/CrashReportScope.h"
#include "update/UpdateManager.h"

#include <QApplication>
#include <QColor>
#include <QIcon>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// Tests how ViewRouter picks one of its eight stacked pages, and how AppNavigator drives it
// through a Navbar. Most tests emit the signals of the emulator, device manager or launcher
// directly, so no game or reader has to run, and then read the current page and the delayed view,
// the page kept until the emulator agrees to shut down. The "view" tag and the navigation
// breadcrumbs are read back from the JSON of the CrashReportScope singleton. init() clears that
// scope and rebuilds the objects before each test and data row.
QJsonObject scope()
{
    return QJsonDocument::fromJson(CrashReportScope::instance().toJson()).object();
}

QString viewTag()
{
    // A missing tag comes out as an empty string, so a comparison with a page name fails instead
    // of crashing.
    return scope().value(QStringLiteral("tags")).toObject().value(QStringLiteral("view")).toString();
}

QJsonArray navigationBreadcrumbs()
{
    // Keeps the recorded order, which the breadcrumb test compares, and leaves out crumbs of other
    // categories.
    QJsonArray found;
    for (const QJsonValue& crumb : scope().value(QStringLiteral("breadcrumbs")).toArray()) {
        if (crumb.toObject().value(QStringLiteral("category")).toString() == QLatin1String("navigation"))
            found.append(crumb);
    }
    return found;
}

} // namespace

class TestViewRouter : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startsOnCartSearchWithPlainPages();
    void setViewShowsPageAndNamesIt_data();
    void setViewShowsPageAndNamesIt();
    void setViewOutsideRangeKeepsPage_data();
    void setViewOutsideRangeKeepsPage();
    void pageKinds_data();
    void pageKinds();
    void gameStartShowsPlayView();
    void shutdownAnswerDecidesPage_data();
    void shutdownAnswerDecidesPage();
    void lostReaderDuringPendingShutdownShowsSearch();
    void readerChangeShowsSearch();
    void playPagesHoldLauncherAndGameView();
    void themeColourReachesSettingsWindow();
    void launcherSettingsButtonShowsSettingsWindow();
    void dataPagesSitAtTheirIds();
    void playPagesAtTheirIds();
    void readerChangeShowsItsIllustration();
    void launcherColourFansOut();
    void launcherEventsChangePage();
    void lateArtworkKeepsGameAndDataPages();

    void navigatorIgnoresValuesItHolds();
    void navigatorMovesRouterAndLeavesBreadcrumbs();
    void navigatorViewOutsideRangeKeepsPage();
    void navigatorNames_data();
    void navigatorNames();

private:
    // One host serves the whole run, while init() builds the other objects anew.
    GameHost host;
    std::unique_ptr<UpdateManager> updates;
    std::unique_ptr<DeviceManager> manager;
    std::unique_ptr<QWidget> body;
    // Plain pointers into the tree built on body. cleanup() deletes only settings by hand, and
    // init() overwrites all three before the next test.
    Emulator* emulator = nullptr;
    SettingsWindow* settings = nullptr;
    ViewRouter* router = nullptr;
};

void TestViewRouter::init()
{
    // The scope outlives a single test, so tags and breadcrumbs of the previous one would
    // otherwise be counted here.
    CrashReportScope::instance().clear();
    updates = std::make_unique<UpdateManager>();
    // The order of construction follows the pointers: the manager takes the updates, the emulator
    // takes the manager, and the router takes all of the others but the updates.
    manager = std::make_unique<DeviceManager>(updates.get());
    body = std::make_unique<QWidget>();
    emulator = new Emulator(manager.get(), body.get());
    settings = new SettingsWindow(&host, manager.get(), emulator, body.get());
    router = new ViewRouter(&host, manager.get(), emulator, settings, body.get());
}

void TestViewRouter::cleanup()
{
    // Goes first because it was given the emulator and the manager. Deleting a child also takes it
    // out of its parent's list, so body does not delete it a second time. The rest is torn down in
    // reverse order of construction.
    delete settings;
    body.reset();
    manager.reset();
    updates.reset();
}

void TestViewRouter::startsOnCartSearchWithPlainPages()
{
    QCOMPARE(router->count(), 8);
    QCOMPARE(router->currentIndex(), 0);
    // Without any tab click the delayed view is the launcher, so that is where an accepted
    // shutdown leads.
    QCOMPARE(router->getDelayedView(), 1);
    QCOMPARE(router->contentsMargins(), QMargins(10, 10, 10, 10));
    QCOMPARE(router->stackingMode(), QStackedLayout::StackOne);
    QCOMPARE(router->widget(ViewRouter::BackupSave)->windowTitle(), QStringLiteral("Backup Save"));
}

void TestViewRouter::setViewShowsPageAndNamesIt_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("name");
    // The position in the list is the page number, so the order here fixes the ids: "BackupSave"
    // is page 5.
    const QStringList names{"CartSearch",     "GameLauncher", "Emulator",   "BackupGame",
                            "UploadHomebrew", "BackupSave",   "UploadSave", "Photos"};
    for (int page = 0; page < names.size(); ++page)
        QTest::newRow(qPrintable(names.at(page))) << page << names.at(page);
}

void TestViewRouter::setViewShowsPageAndNamesIt()
{
    QFETCH(int, page);
    QFETCH(QString, name);
    // Leaves the wanted page first. The router starts on page 0, so the row for page 0 would
    // otherwise pass even if setView() did nothing.
    router->setView(page == 0 ? 1 : 0);
    router->setView(page);
    QCOMPARE(router->currentIndex(), page);
    QCOMPARE(viewTag(), name);
    QCOMPARE(ViewRouter::viewName(page), name);
}

void TestViewRouter::setViewOutsideRangeKeepsPage_data()
{
    QTest::addColumn<int>("page");
    // Valid pages run from 0 to 7, so 8 and -1 are the nearest values outside on either side.
    QTest::newRow("nine") << 9;
    QTest::newRow("eight") << 8;
    QTest::newRow("minus one") << -1;
}

void TestViewRouter::setViewOutsideRangeKeepsPage()
{
    QFETCH(int, page);
    // Page 5 is neither the start page 0 nor the launcher 1, so falling back to a default page
    // would be noticed.
    router->setView(5);
    router->setView(page);
    QCOMPARE(router->currentIndex(), 5);
    // The tag follows the request and not the page: it reads "Unknown" while page 5 stays on show.
    QCOMPARE(viewTag(), QStringLiteral("Unknown"));
}

void TestViewRouter::pageKinds_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("play");
    QTest::addColumn<bool>("manage");
    QTest::newRow("search") << 0 << true << false;
    QTest::newRow("launcher") << 1 << true << false;
    // The running game belongs to neither group, although it sits between the play pages 0 and 1
    // and the data pages from 3 on.
    QTest::newRow("play view") << 2 << false << false;
    QTest::newRow("backup game") << 3 << false << true;
    QTest::newRow("photos") << 7 << false << true;
    QTest::newRow("outside") << 8 << false << false;
}

void TestViewRouter::pageKinds()
{
    QFETCH(int, page);
    QFETCH(bool, play);
    QFETCH(bool, manage);
    QCOMPARE(router->isPlayPage(page), play);
    QCOMPARE(router->isManagePage(page), manage);
}

void TestViewRouter::gameStartShowsPlayView()
{
    router->setView(4);
    // Leaves a stale request for page 6. The start of a game has to drop it and put the delayed
    // view back to 1.
    router->handleDelayedViewChangeRequest(6);
    emit emulator->onReady();
    QCOMPARE(router->currentIndex(), 2);
    QCOMPARE(router->getDelayedView(), 1);
    QCOMPARE(viewTag(), QStringLiteral("Emulator"));
}

void TestViewRouter::shutdownAnswerDecidesPage_data()
{
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("delayed");
    // The stored page is shown and stays stored, so both values are 5.
    QTest::newRow("accepted shows the stored page") << true << 5 << 5;
    // The game goes on, so page 2 stays and the request for page 5 is forgotten, which puts the
    // delayed view back to 1.
    QTest::newRow("refused keeps the play view") << false << 2 << 1;
}

void TestViewRouter::shutdownAnswerDecidesPage()
{
    QFETCH(bool, accepted);
    QFETCH(int, page);
    QFETCH(int, delayed);
    // Has to come before the request, because a game start resets the delayed view to 1.
    emit emulator->onReady();
    router->handleDelayedViewChangeRequest(5);
    emit emulator->onShutdownAccepted(accepted);
    QCOMPARE(router->currentIndex(), page);
    QCOMPARE(router->getDelayedView(), delayed);

    // After a refusal a later accepted shutdown without a new tab click shows the launcher page.
    if (!accepted) {
        emit emulator->onShutdownAccepted(true);
        QCOMPARE(router->currentIndex(), 1);
    }
}

// Page 3 is requested while a game runs, then the hardware goes away. The search page has to win
// over the stored request in both cases.
void TestViewRouter::lostReaderDuringPendingShutdownShowsSearch()
{
    emit emulator->onReady();
    router->handleDelayedViewChangeRequest(3);
    emit manager->onLost(QStringLiteral("/dev/ttyACM9"));
    QCOMPARE(router->currentIndex(), 0);
    // Brings the play view back, so the second half starts from page 2 and not from the search
    // page already on show.
    emit emulator->onReady();
    router->handleDelayedViewChangeRequest(3);
    emit manager->getDeviceController()->onCartridgeDisconnected();
    // The answer arrives after the cartridge is gone. The disconnect has replaced the stored 3
    // with 0, so the accepted shutdown leads to the search page.
    emit emulator->onShutdownAccepted(true);
    QCOMPARE(router->currentIndex(), 0);
    QCOMPARE(router->getDelayedView(), 0);
}

void TestViewRouter::readerChangeShowsSearch()
{
    // Moves off the start page, so that the return to 0 is a real change. Both devices are null
    // below, so the page changes even without a new reader.
    router->setView(1);
    emit manager->onActiveDeviceChanged(nullptr, nullptr);
    QCOMPARE(router->currentIndex(), 0);
}

void TestViewRouter::playPagesHoldLauncherAndGameView()
{
    QCOMPARE(router->widget(ViewRouter::GameLauncher), router->getCartDetailsWidget());
    QCOMPARE(router->widget(ViewRouter::EmulatorView), router->getEmulatorContainer());
    // init() hands body to the emulator, so this shows that the router has moved it into the
    // container.
    QCOMPARE(emulator->parentWidget(), router->getEmulatorContainer());
    QSignalSpy enabled(router, &ViewRouter::onPiPEnabled);
    QSignalSpy disabled(router, &ViewRouter::onPiPDisabled);
    // The container's signals have to come out of the router exactly once each.
    emit router->getEmulatorContainer()->onPiPEnabled();
    emit router->getEmulatorContainer()->onPiPDisabled();
    QCOMPARE(enabled.size(), 1);
    QCOMPARE(disabled.size(), 1);
}

void TestViewRouter::themeColourReachesSettingsWindow()
{
    // Emits the router's own signal and so covers only the last step to the settings window;
    // launcherColourFansOut() covers the way from the launcher.
    emit router->onCoverArtColorChange(QColor(200, 40, 10));
    QCOMPARE(settings->getTheme(), QColor(200, 40, 10));
}

void TestViewRouter::launcherSettingsButtonShowsSettingsWindow()
{
    // Without this check a window that was visible from the start would pass the test.
    QVERIFY(!settings->isVisible());
    router->getCartDetailsWidget()->getStartControllerWidget()->getSettingsButton()->click();
    QVERIFY(settings->isVisible());
}

void TestViewRouter::dataPagesSitAtTheirIds()
{
    for (int id = ViewRouter::BackupGame; id <= ViewRouter::UploadSave; ++id) {
        auto* page = qobject_cast<ManagePage*>(router->widget(id));
        // qobject_cast gives null for a page of another type, and the check stops the test before
        // the pointer is used.
        QVERIFY(page);
        // Commands count from 0 in page order, so BackupSave on page 5 has command 5 - 3 = 2.
        // Moving a page without its command breaks this.
        QCOMPARE(int(page->getCommand()), id - ViewRouter::BackupGame);
        QCOMPARE(page->getPageIndex(), id);
    }
    auto* photos = qobject_cast<PhotosPage*>(router->widget(ViewRouter::Photos));
    QVERIFY(photos);
    QCOMPARE(photos->getPageIndex(), int(ViewRouter::Photos));
    QCOMPARE(router->widget(ViewRouter::UploadSave)->findChild<QLabel*>(QStringLiteral("managePageTitle"))->text(),
             QStringLiteral("Upload Save"));

    // Showing the gallery asks for the save once.
    QSignalSpy switched(photos, &PhotosPage::switched);
    router->setView(ViewRouter::Photos);
    QCOMPARE(switched.count(), 1);
}

void TestViewRouter::playPagesAtTheirIds()
{
    QCOMPARE(router->widget(ViewRouter::CartSearch), router->getCartSearchPage());
    QCOMPARE(router->widget(ViewRouter::GameLauncher), router->getCartDetailsWidget());
    // The comparisons above would also hold if both sides were null, so the pointers are checked
    // as well.
    QVERIFY(router->getCartSearchPage());
    QVERIFY(router->getCartDetailsWidget());
}

void TestViewRouter::readerChangeShowsItsIllustration()
{
    DeviceMocked reader(QStringLiteral("sn-tessik"), QString(), false);
    router->setView(1);
    emit manager->onActiveDeviceChanged(nullptr, &reader);
    QCOMPARE(router->currentIndex(), 0);
    // Rendered with the same size, mode and state as the page is expected to use, since the images
    // are compared pixel by pixel. The file name begins with the name given to the mocked reader.
    const QImage expected = QIcon(QStringLiteral(":/illustrations/sn-tessik-cart.svg"))
                                .pixmap(QSize(350, 350), QIcon::Normal, QIcon::Off)
                                .toImage();
    QCOMPARE(router->getCartSearchPage()->getIllustration().toImage(), expected);
}

void TestViewRouter::launcherColourFansOut()
{
    // Follows one colour from the launcher through the router's signal to the settings window; the
    // spy shows that it is relayed once.
    QSignalSpy relayed(router, &ViewRouter::onCoverArtColorChange);
    emit router->getCartDetailsWidget()->onUpdateColor(QColor(12, 34, 56));
    QCOMPARE(relayed.count(), 1);
    QCOMPARE(relayed.first().at(0).value<QColor>(), QColor(12, 34, 56));
    QCOMPARE(settings->getTheme(), QColor(12, 34, 56));
}

void TestViewRouter::launcherEventsChangePage()
{
    CartDetailsWidget* launcher = router->getCartDetailsWidget();
    // Finished artwork moves the router from the search page to the launcher, and a missing
    // cartridge takes it back and resets the delayed view to 0.
    emit launcher->onArtworkProcessed();
    QCOMPARE(router->currentIndex(), 1);
    QCOMPARE(viewTag(), QStringLiteral("GameLauncher"));
    emit launcher->onCartidgeMissing();
    QCOMPARE(router->currentIndex(), 0);
    QCOMPARE(router->getDelayedView(), 0);
}

void TestViewRouter::lateArtworkKeepsGameAndDataPages()
{
    CartDetailsWidget* launcher = router->getCartDetailsWidget();
    emit emulator->onReady();
    // Artwork can finish after the game has started and must not pull the user out of page 2. No
    // tab was requested, so the accepted shutdown then shows the launcher.
    emit launcher->onArtworkProcessed();
    QCOMPARE(router->currentIndex(), 2);
    emit emulator->onShutdownAccepted(true);
    QCOMPARE(router->currentIndex(), 1);

    // The same rule holds for a data page: page 5 stays although the artwork signal would lead to
    // the launcher from the search page.
    router->setView(ViewRouter::BackupSave);
    emit launcher->onArtworkProcessed();
    QCOMPARE(router->currentIndex(), 5);
}

void TestViewRouter::navigatorIgnoresValuesItHolds()
{
    // Both are locals, so they are destroyed before cleanup() deletes the router and the settings
    // window they were built on.
    Navbar navbar(emulator, manager.get(), router, settings, nullptr);
    AppNavigator navigator(&navbar);
    // Moves the router behind the navigator's back. The navigator still holds the launcher, so a
    // call passed on by mistake would change page 3 to 1.
    router->setView(3);
    navigator.setMenu(AppNavigator::Play);
    navigator.setView(ViewRouter::GameLauncher);
    navigator.setSubmenu(AppNavigator::BackupGame);
    QCOMPARE(router->currentIndex(), 3);
    QVERIFY(navigationBreadcrumbs().isEmpty());
}

void TestViewRouter::navigatorMovesRouterAndLeavesBreadcrumbs()
{
    Navbar navbar(emulator, manager.get(), router, settings, nullptr);
    AppNavigator navigator(&navbar);
    navigator.setMenu(AppNavigator::Data);
    navigator.setSubmenu(AppNavigator::Photos);
    navigator.setView(ViewRouter::Photos);
    QCOMPARE(router->currentIndex(), 7);
    // Returns to the Play menu and the launcher. The expected list below has no submenu crumb for
    // this step.
    navigator.reset();
    QCOMPARE(router->currentIndex(), 1);

    const QJsonArray crumbs = navigationBreadcrumbs();
    QStringList seen;
    for (const QJsonValue& crumb : crumbs) {
        const QJsonObject object = crumb.toObject();
        const QJsonObject data = object.value(QStringLiteral("data")).toObject();
        // Joins the message with the first key of its data, giving for example "Menu changed
        // menu=Data". Each crumb therefore needs at least one data entry.
        seen.append(object.value(QStringLiteral("message")).toString() + QLatin1Char(' ') + data.begin().key() +
                    QLatin1Char('=') + data.begin().value().toString());
    }
    QCOMPARE(seen, QStringList({"Menu changed menu=Data", "Submenu changed submenu=Photos", "View changed view=Photos",
                                "Menu changed menu=Play", "View changed view=GameLauncher"}));
}

void TestViewRouter::navigatorViewOutsideRangeKeepsPage()
{
    Navbar navbar(emulator, manager.get(), router, settings, nullptr);
    AppNavigator navigator(&navbar);
    router->setView(4);
    // As int8_t, 255 becomes -1, which is outside the pages.
    navigator.setView(static_cast<int8_t>(255));
    QCOMPARE(router->currentIndex(), 4);
    QCOMPARE(viewTag(), QStringLiteral("Unknown"));
    const QJsonArray crumbs = navigationBreadcrumbs();
    QCOMPARE(crumbs.size(), 1);
    // The two names differ for the same request: the navigator's breadcrumb says "None", while the
    // router's tag says "Unknown".
    QCOMPARE(crumbs.at(0).toObject().value(QStringLiteral("data")).toObject().value(QStringLiteral("view")).toString(),
             QStringLiteral("None"));
}

void TestViewRouter::navigatorNames_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("submenu");
    QTest::addColumn<QString>("view");
    // Each row puts one number through three separate numberings, so a mix-up between them shows.
    QTest::newRow("0") << 0 << "None"
                       << "None"
                       << "CartSearch";
    QTest::newRow("1") << 1 << "Play"
                       << "BackupGame"
                       << "GameLauncher";
    QTest::newRow("2") << 2 << "Data"
                       << "UploadHomebrew"
                       << "Emulator";
    // 5 is Photos as a submenu but BackupSave as a view, where Photos is 7. As a menu it is out of
    // range and gives "None".
    QTest::newRow("5") << 5 << "None"
                       << "Photos"
                       << "BackupSave";
    QTest::newRow("7") << 7 << "None"
                       << "None"
                       << "Photos";
    QTest::newRow("255") << 255 << "None"
                         << "None"
                         << "None";
}

void TestViewRouter::navigatorNames()
{
    QFETCH(int, value);
    QFETCH(QString, menu);
    QFETCH(QString, submenu);
    QFETCH(QString, view);
    QCOMPARE(AppNavigator::menuName(value), menu);
    QCOMPARE(AppNavigator::submenuName(value), submenu);
    QCOMPARE(AppNavigator::viewName(value), view);
}

QTEST_MAIN(TestViewRouter)
#include "tst_viewrouter.moc"
