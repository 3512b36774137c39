// test-labels: gui integration
// test-timeout: 600
#include "device/DeviceController.h"
#include "device/DeviceManager.h"
#include "platform/common/GameHost.h"
#include "platform/desktop/pages/CartDetailsWidget.h"
#include "platform/desktop/pages/ManagePage.h"
#include "platform/desktop/pages/StartControllerButton.h"
#include "platform/desktop/pages/StartControllerIconButton.h"
#include "platform/desktop/pages/StartControllerWidget.h"
#include "platform/desktop/widgets/OverlayWidget.h"
#include "platform/desktop/window/AppTour.h"
#include "platform/desktop/window/AppTourInfo.h"
#include "platform/desktop/window/DeviceSwitcher.h"
#include "platform/desktop/window/DeviceSwitcherActiceDevice.h"
#include "platform/desktop/window/Navbar.h"
#include "platform/desktop/window/NavbarMenu.h"
#include "platform/desktop/window/NavbarSubmenu.h"
#include "platform/desktop/window/ViewRouter.h"
#include "platform/desktop/window/Window.h"
#include "romgen/RomGenerator.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"
#include "update/UpdateManager.h"

#include "platform/desktop/pages/SimulatedReaderPlug.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDesktopServices>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

// Plays the guided tour in the real main window with a simulated reader and checks what a user
// would see. Most tests open the window, set up a TourDriver and then plug a cartridge, in that
// order, because the tour runs in modal loops that the driver's timer has to answer. The driver
// records a Callout before it presses a button, and the test compares the records once the tour
// has gone. The placement test needs neither driver nor cartridge: it builds one callout by hand.
class UrlRecorder : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> opened;

public slots:
    // Called by name through the meta-object once registered as a URL handler, so it must stay a
    // slot with one QUrl argument.
    void open(const QUrl& url) { opened.append(url); }
};

// What one callout looked like while it was open.
struct Callout
{
    QString title;
    QString progress;
    QRect geometry;
    QRect windowGeometry;
    QRect target;
    // Stays empty when there is no tour or overlay. An empty rectangle contains no target, so the
    // check of that step would then fail.
    QRect hole;
    // 0 for the welcome, which has no target, 1 for a callout below its target and 2 for one above
    // it.
    uint8_t vertical = 0;
    // 1 when the arrow sits at the callout's left end, 2 when it sits at the right end.
    uint8_t horizontal = 0;
    bool frameless = false;
    double windowLightness = 0;
    int routerPage = -1;
    QPushButton* activeTab = nullptr;
};

// Average grey value, from 0 for black to 255 for white, over every fifth pixel of every fifth
// row: 100 by 50 pixels give 20 * 10 = 200 samples. An empty image yields 0.
double meanLightness(const QImage& image)
{
    qint64 sum = 0;
    int count = 0;
    for (int y = 0; y < image.height(); y += 5) {
        for (int x = 0; x < image.width(); x += 5) {
            sum += qGray(image.pixel(x, y));
            ++count;
        }
    }
    return count ? double(sum) / count : 0;
}

// Answers each callout of the tour from inside its modal loop. `answer` sees the callout's index (0 the welcome)
// and returns the button to press; a null button leaves the callout open.
class TourDriver : public QObject
{
public:
    using Answer = std::function<QString(int index, AppTourInfo* info)>;

    // Polling starts here, so the driver must exist before the cartridge goes in. The timer keeps
    // firing inside the callouts' modal loops, while the test's own code is held up.
    TourDriver(Window* window, Answer answer) : window(window), answer(std::move(answer))
    {
        timer.setInterval(10);
        connect(&timer, &QTimer::timeout, this, &TourDriver::poll);
        timer.start();
    }

    QList<Callout> callouts;

private:
    void poll()
    {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* info = qobject_cast<AppTourInfo*>(widget);
            if (!info || !info->isVisible() || info == last)
                continue;
            // Marked as seen before answering, so that a callout left open is not answered again
            // 10 ms later, and so that info is not needed after a click that may have closed it.
            last = info;
            callouts.append(describe(info));
            const QString button = answer(callouts.size() - 1, info);
            if (!button.isEmpty())
                QTest::mouseClick(info->findChild<QPushButton*>(button), Qt::LeftButton);
            // One callout per tick. The click can destroy widgets that the list being looped over
            // still holds, so the loop must not go on.
            return;
        }
    }

    Callout describe(AppTourInfo* info) const
    {
        Callout callout;
        callout.title = info->findChild<QLabel*>(QStringLiteral("title"))->text();
        callout.progress = info->findChild<QLabel*>(QStringLiteral("progress"))->text();
        callout.geometry = info->geometry();
        callout.windowGeometry = window->geometry();
        callout.vertical = info->verticalPlacement();
        callout.horizontal = info->horizontalPlacement();
        callout.frameless = window->windowFlags().testFlag(Qt::FramelessWindowHint);
        // grab paints the window together with its children, so the dimming by the overlay shows
        // up in this value.
        callout.windowLightness = meanLightness(window->grab().toImage());
        callout.routerPage = window->getRouter()->currentIndex();
        callout.activeTab = window->getNavbar()->getMenu()->getActiveTab();
        if (AppTour* tour = window->getRunningTour(); tour && tour->overlay())
            callout.hole = tour->overlay()->highlightRect();
        return callout;
    }

    Window* window;
    Answer answer;
    QTimer timer;
    // Becomes null when the callout is deleted, so a later callout created at the same address is
    // not mistaken for one already answered.
    QPointer<AppTourInfo> last;
};

} // namespace

class TestAppTour : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void welcomeSkipLeavesTheWindowAsItWas();
    void tenStepsWalkTheWindow();
    void endTourRestoresTheTargetsStyleSheet();
    void cartridgeOrReaderGoingEndsTheTour_data();
    void cartridgeOrReaderGoingEndsTheTour();
    void skipOptionWinsOverForce();
    void calloutPlacementFollowsTarget_data();
    void calloutPlacementFollowsTarget();

private:
    void openWindow(const QStringList& arguments = {});
    bool plugCartridge();
    QList<QWidget*> stepTargets() const;

    GameHost host;
    std::unique_ptr<QTemporaryDir> folder;
    std::unique_ptr<UpdateManager> updates;
    std::unique_ptr<DeviceManager> manager;
    QCommandLineParser parser;
    QPointer<Window> window;
};

void TestAppTour::init()
{
    // The settings store is shared by all tests here; a completed flag left by an earlier one
    // would keep an unforced tour from starting.
    SettingsStore::instance()->clear();
    folder = std::make_unique<QTemporaryDir>();
    updates = std::make_unique<UpdateManager>();
    manager = std::make_unique<DeviceManager>(updates.get());
}

void TestAppTour::cleanup()
{
    // The window was given the manager, so it goes first. Deleting it also clears the QPointer,
    // and after a test that opened no window this deletes null, which does nothing.
    delete window;
    manager.reset();
    updates.reset();
    folder.reset();
}

void TestAppTour::openWindow(const QStringList& arguments)
{
    parser.addOption({QStringLiteral("app-tour"), QStringLiteral("tour")});
    parser.addOption({QStringLiteral("skip-app-tour"), QStringLiteral("no tour")});
    QVERIFY(parser.parse(QStringList{QStringLiteral("vistrel")} + arguments));
    window = new Window(&host, manager.get(), nullptr, &parser);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
}

// The tour starts while this waits for the cartridge, so the callouts are answered inside it.
bool TestAppTour::plugCartridge()
{
    return SimulatedReaderPlug::plug(*manager, folder->path(), RomGenerator::Kind::GameBoyBatteryRam,
                                     QByteArray(8192, '\x5a')) != nullptr;
}

// Kept in the order of the tour's steps: entry n - 1 belongs to step n, which is callout n because
// the welcome is callout 0. A step added to the tour needs its entry at the same place here.
QList<QWidget*> TestAppTour::stepTargets() const
{
    NavbarMenu* menu = window->getNavbar()->getMenu();
    CartDetailsWidget* launcher = window->getRouter()->getCartDetailsWidget();
    StartControllerWidget* start = launcher->getStartControllerWidget();
    return {menu->getTabContainer(),
            menu->getPlayTab(),
            start->getStartButton(),
            start->getSettingsButton(),
            start->getVaultButton(),
            window->getNavbar()->getDeviceSwitcher()->getActiveDeviceWidget(),
            launcher->getPropertiesWidget(),
            menu->getDataTab(),
            window->getNavbar()->getSubmenu()->getItem(2),
            window->getRouter()->getBackupSavePage()->getPageActionButton()};
}

void TestAppTour::welcomeSkipLeavesTheWindowAsItWas()
{
    openWindow();
    const double lightnessBefore = meanLightness(window->grab().toImage());
    // A receiver connected after the window still runs before the welcome opens.
    bool laterReceiverRan = false;
    bool laterReceiverRanBeforeWelcome = false;
    // Directly connected receivers run in the order of connection, so this one follows the
    // window's. If the window opened the tour straight from the signal, the modal loop would hold
    // this receiver back and the flag copied at the welcome would still be false.
    connect(manager->getDeviceController(), &DeviceController::onCartridgeConnected, this,
            [&] { laterReceiverRan = true; });
    TourDriver driver(window, [&](int, AppTourInfo*) {
        laterReceiverRanBeforeWelcome = laterReceiverRan;
        return QStringLiteral("skipButton");
    });
    QVERIFY(plugCartridge());
    QTRY_COMPARE(driver.callouts.size(), 1);
    QTRY_VERIFY(!window->getRunningTour());

    const Callout welcome = driver.callouts.first();
    QVERIFY(laterReceiverRanBeforeWelcome);
    QCOMPARE(welcome.title, QStringLiteral("Welcome to the Vistrel Tour!"));
    QCOMPARE(welcome.progress, QString());
    QCOMPARE(welcome.vertical, uint8_t(0));
    QVERIFY(qAbs(welcome.geometry.center().x() - welcome.windowGeometry.center().x()) <= 1);
    QVERIFY(qAbs(welcome.geometry.center().y() - welcome.windowGeometry.center().y()) <= 1);
    QVERIFY(welcome.frameless);
    // The mean must fall below 60 percent of the earlier value: from 200 to under 120, for
    // instance.
    QVERIFY2(welcome.windowLightness < lightnessBefore * 0.6,
             qPrintable(QStringLiteral("%1 -> %2").arg(lightnessBefore).arg(welcome.windowLightness)));

    // The frame was off while the callout was open and must be back afterwards. The overlay may go
    // a little later, hence the retry on the next check.
    QVERIFY(!window->windowFlags().testFlag(Qt::FramelessWindowHint));
    QTRY_VERIFY(!window->findChild<OverlayWidget*>());
    QCOMPARE(window->getRouter()->currentIndex(), int(ViewRouter::GameLauncher));
    QCOMPARE(window->getNavbar()->getMenu()->getActiveTab(), window->getNavbar()->getMenu()->getPlayTab());
    QVERIFY(SettingsStore::instance()->getBool(SettingsKeys::APP_TOUR_COMPLETED, false));
}

void TestAppTour::tenStepsWalkTheWindow()
{
    // Forced, so a profile that has seen the tour sees it again.
    SettingsStore::instance()->setValue(SettingsKeys::APP_TOUR_COMPLETED, true);
    openWindow({QStringLiteral("--app-tour")});
    QList<QRect> targets;
    UrlRecorder links;
    // Sends https links to the recorder instead of a browser. The handler applies to the whole
    // application, so it is taken off again while links still exists.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &links, "open");
    TourDriver driver(window, [&](int index, AppTourInfo* info) {
        if (index > 0) {
            // Measured while the callout is open, since the tour later changes tab and page and
            // the target may move or hide.
            QWidget* target = stepTargets().at(index - 1);
            targets.append(QRect(target->mapToGlobal(QPoint(0, 0)), target->size()));
        }
        // Only the Save Vault step has a link; the anchor's own "#" is never opened.
        emit info->findChild<QLabel*>(QStringLiteral("description"))->linkActivated(QStringLiteral("#"));
        return QStringLiteral("nextButton");
    });
    QVERIFY(plugCartridge());
    QTRY_COMPARE(driver.callouts.size(), 11);
    QTRY_VERIFY(!window->getRunningTour());
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QCOMPARE(links.opened, QList<QUrl>{QUrl(QStringLiteral("https://support.corvane.com/tessik/save-vault"))});

    const QStringList titles{"Main Hub",
                             "Play Tab",
                             "Start Play Session",
                             "Vistrel Settings",
                             "Save Vault",
                             "Device Switcher",
                             "Counterfeit Detection",
                             "Data Tab",
                             "Backup Save",
                             "Start Backup Session"};
    const QPoint windowOrigin = window->mapToGlobal(QPoint(0, 0));
    for (int step = 1; step <= 10; ++step) {
        const Callout& callout = driver.callouts.at(step);
        const QRect target = targets.at(step - 1);
        QCOMPARE(callout.title, titles.at(step - 1));
        QCOMPARE(callout.progress, QStringLiteral("%1 of 10").arg(step));
        QVERIFY(callout.frameless);
        QVERIFY(callout.geometry.width() >= 330 && callout.geometry.height() >= 150);
        // QRect's bottom() is the last row inside, so bottom() + 1 is the first row below. For a
        // target from row 20 to 49 the callout begins at 49 + 1 + 10 = 60.
        if (callout.vertical == 1) {
            QCOMPARE(callout.geometry.top(), target.bottom() + 1 + 10);
        } else {
            QCOMPARE(callout.vertical, uint8_t(2));
            QCOMPARE(callout.geometry.bottom() + 1, target.top() - 10);
            // Going above is accepted only where a callout below, with its 10 pixel gap, would
            // have run past the window's lower edge.
            QVERIFY(target.bottom() + 1 + callout.geometry.height() + 10 > callout.windowGeometry.bottom());
        }
        const int centre = target.left() + target.width() / 2;
        if (callout.horizontal == 1) {
            // The callout starts 16 pixels left of the target's centre, which puts its arrow in
            // line with the target: a centre at 40 gives a left edge at 24.
            QCOMPARE(callout.geometry.left(), centre - 16);
        } else {
            QCOMPARE(callout.horizontal, uint8_t(2));
            QVERIFY(centre - 16 + callout.geometry.width() > callout.windowGeometry.right());
            QVERIFY(callout.geometry.right() > centre);
        }
        QVERIFY2(callout.hole.contains(target.translated(-windowOrigin)),
                 qPrintable(QStringLiteral("step %1").arg(step)));
    }
    // The device switcher sits at the bar's right end.
    QCOMPARE(driver.callouts.at(6).horizontal, uint8_t(2));
    // The driver presses nothing but Next, so the tour must have switched the tab by itself when
    // step 8 opens, and the page when steps 9 and 10 do.
    QCOMPARE(driver.callouts.at(8).activeTab, window->getNavbar()->getMenu()->getDataTab());
    QCOMPARE(driver.callouts.at(9).routerPage, int(ViewRouter::BackupSave));
    QCOMPARE(driver.callouts.at(10).routerPage, int(ViewRouter::BackupSave));

    QCOMPARE(window->getRouter()->currentIndex(), int(ViewRouter::GameLauncher));
    QCOMPARE(window->getNavbar()->getMenu()->getActiveTab(), window->getNavbar()->getMenu()->getPlayTab());
    QVERIFY(SettingsStore::instance()->getBool(SettingsKeys::APP_TOUR_COMPLETED, false));
    QCOMPARE(SettingsStore::instance()->getString(SettingsKeys::APP_TOUR_REPLAY, QString()), QStringLiteral("OFF"));
    QVERIFY(!window->windowFlags().testFlag(Qt::FramelessWindowHint));
    QTRY_VERIFY(!window->findChild<OverlayWidget*>());
}

void TestAppTour::endTourRestoresTheTargetsStyleSheet()
{
    openWindow();
    QString styleSheetBefore;
    TourDriver driver(window, [&](int index, AppTourInfo*) {
        // The welcome and steps 1 to 3 are passed; index 4 is step 4, whose target is entry 3. Its
        // style sheet is changed while the step is open, so the final comparison holds only if
        // ending the tour puts the old one back over the red.
        if (index < 4)
            return QStringLiteral("nextButton");
        QWidget* settingsButton = stepTargets().at(3);
        styleSheetBefore = settingsButton->styleSheet();
        settingsButton->setStyleSheet(QStringLiteral("background: red;"));
        return QStringLiteral("skipButton");
    });
    QVERIFY(plugCartridge());
    QTRY_COMPARE(driver.callouts.size(), 5);
    QTRY_VERIFY(!window->getRunningTour());
    QCOMPARE(driver.callouts.last().title, QStringLiteral("Vistrel Settings"));
    QCOMPARE(stepTargets().at(3)->styleSheet(), styleSheetBefore);
    QCOMPARE(window->getRouter()->currentIndex(), int(ViewRouter::GameLauncher));
    QCOMPARE(window->getNavbar()->getMenu()->getActiveTab(), window->getNavbar()->getMenu()->getPlayTab());
    QTRY_VERIFY(!window->findChild<OverlayWidget*>());
}

void TestAppTour::cartridgeOrReaderGoingEndsTheTour_data()
{
    QTest::addColumn<bool>("readerLost");
    QTest::newRow("cartridge removed") << false;
    QTest::newRow("reader lost") << true;
}

void TestAppTour::cartridgeOrReaderGoingEndsTheTour()
{
    QFETCH(bool, readerLost);
    openWindow();
    TourDriver driver(window, [&](int index, AppTourInfo*) {
        if (index < 2)
            return QStringLiteral("nextButton");
        // Sent from inside the open callout's modal loop. The null answer below presses no button,
        // so only this signal can end the tour.
        if (readerLost)
            emit manager->onLost(QStringLiteral("/dev/ttyACM0"));
        else
            emit manager->getDeviceController()->onCartridgeDisconnected();
        return QString();
    });
    QVERIFY(plugCartridge());
    QTRY_COMPARE(driver.callouts.size(), 3);
    QTRY_VERIFY(!window->getRunningTour());
    QCOMPARE(driver.callouts.last().progress, QStringLiteral("2 of 10"));
    // Without a cartridge the router has gone to the search page, which the navigator's reset leaves alone.
    QCOMPARE(window->getRouter()->currentIndex(), int(ViewRouter::CartSearch));
    QCOMPARE(window->getNavbar()->getMenu()->getActiveTab(), window->getNavbar()->getMenu()->getPlayTab());
    QVERIFY(SettingsStore::instance()->getBool(SettingsKeys::APP_TOUR_COMPLETED, false));
    QVERIFY(!window->windowFlags().testFlag(Qt::FramelessWindowHint));
    QTRY_VERIFY(!window->findChild<OverlayWidget*>());
}

void TestAppTour::skipOptionWinsOverForce()
{
    openWindow({QStringLiteral("--app-tour"), QStringLiteral("--skip-app-tour")});
    QVERIFY(!window->shouldStartApplicationTour());
    QVERIFY(plugCartridge());
    // The start is queued: a no-op queued after it runs inside the tour's loop if one started.
    bool drained = false;
    // Starts as true, so the later check cannot pass unless the queued lambda really ran.
    bool tourDuringDrain = true;
    // Queued calls to one receiver run in posting order. Had a tour start been queued first, its
    // modal loop would be running when this lambda is handled, and getRunningTour would not be
    // null.
    QMetaObject::invokeMethod(
        window,
        [&] {
            tourDuringDrain = window->getRunningTour() != nullptr;
            drained = true;
        },
        Qt::QueuedConnection);
    QTRY_VERIFY(drained);
    QVERIFY(!tourDuringDrain);
    QVERIFY(!window->findChild<OverlayWidget*>());
    QVERIFY(!SettingsStore::instance()->getBool(SettingsKeys::APP_TOUR_COMPLETED, false));
}

void TestAppTour::calloutPlacementFollowsTarget_data()
{
    QTest::addColumn<QPoint>("targetPosition");
    QTest::addColumn<int>("vertical");
    QTest::addColumn<int>("horizontal");
    // The window is 1100 by 675 and the target 40 by 30. At x 1040 the centre is 1060, and 1060 -
    // 16 + 330 = 1374 exceeds 1100, so the arrow goes to the right end. At y 600 a callout below
    // would reach at least 600 + 30 + 10 + 150 = 790, beyond 675, so it goes above.
    QTest::newRow("top left: below, arrow left") << QPoint(20, 20) << 1 << 1;
    QTest::newRow("right edge: arrow right") << QPoint(1040, 20) << 1 << 2;
    QTest::newRow("bottom edge: above") << QPoint(20, 600) << 2 << 1;
    QTest::newRow("bottom right corner") << QPoint(1040, 600) << 2 << 2;
}

void TestAppTour::calloutPlacementFollowsTarget()
{
    QFETCH(QPoint, targetPosition);
    QFETCH(int, vertical);
    QFETCH(int, horizontal);
    QWidget parent;
    parent.setGeometry(100, 60, 1100, 675);
    QWidget target(&parent);
    target.setGeometry(QRect(targetPosition, QSize(40, 30)));
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    AppTour::Step step;
    step.widget = &target;
    step.title = QStringLiteral("Title");
    // The 600 letters become 100 words of five letters and a space, which gives the text places to
    // wrap.
    step.description = QString(600, QLatin1Char('w')).replace(QLatin1String("wwwwww"), QLatin1String("words "));
    AppTourInfo info(step, &parent);
    info.show();
    QVERIFY(QTest::qWaitForWindowExposed(&info));
    QCOMPARE(int(info.verticalPlacement()), vertical);
    QCOMPARE(int(info.horizontalPlacement()), horizontal);
    QVERIFY(info.width() >= 330 && info.height() >= 150);
    // A long text raises the callout above its minimum height.
    QVERIFY(info.height() > 150);
    const QImage picture = info.grab().toImage();
    // Near the edge that faces the target only the arrow is painted, at the end the placement names.
    const int tipRow = vertical == 1 ? 4 : info.height() - 5;
    // Mirror columns: at a width of 330 they are 17 and 312, each with 17 columns between it and
    // its edge. The other end of the same row must be fully transparent, which proves that the
    // arrow is painted at one end only.
    const int tipX = horizontal == 1 ? 17 : info.width() - 18;
    const int farX = horizontal == 1 ? info.width() - 18 : 17;
    QVERIFY(qAlpha(picture.pixel(tipX, tipRow)) > 0);
    QCOMPARE(qAlpha(picture.pixel(farX, tipRow)), 0);
}

QTEST_MAIN(TestAppTour)
#include "tst_apptour.moc"
