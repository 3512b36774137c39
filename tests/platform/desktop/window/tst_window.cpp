// test-labels: gui
#include "device/DeviceController.h"
#include "device/DeviceManager.h"
#include "device/DeviceMocked.h"
#include "discord/DiscordRichPresence.h"
#include "emulation/RAController.h"
#include "emulation/RetroCore.h"
#include "input/InputState.h"
#include "platform/common/Emulator.h"
#include "platform/common/GameHost.h"
#include "platform/desktop/pages/CartDetailsWidget.h"
#include "platform/desktop/pages/DraggablePhotoLabel.h"
#include "platform/desktop/pages/StartControllerButton.h"
#include "platform/desktop/pages/StartControllerWidget.h"
#include "platform/desktop/widgets/GenericAlertBox.h"
#include "platform/desktop/window/DeviceSwitcher.h"
#include "platform/desktop/window/GradientBackground.h"
#include "platform/desktop/window/Navbar.h"
#include "platform/desktop/window/ViewRouter.h"
#include "platform/desktop/window/Window.h"
#include "services/NotificationService.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"
#include "support/LoopbackHttpServer.h"
#include "support/PhotoDrag.h"
#include "support/ThreadDrain.h"
#include "update/DeviceUpdateManager.h"
#include "update/UpdateManager.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <memory>

namespace {

class UrlRecorder : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> opened;

public slots:
    void open(const QUrl& url) { opened.append(url); }
};

QList<QMessageBox*> visibleBoxes(const QString& accessibleName)
{
    QList<QMessageBox*> found;
    for (QWidget* widget : QApplication::allWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        if (box && box->isVisible() && box->accessibleName() == accessibleName)
            found.append(box);
    }
    return found;
}

// How far the bluest pixel's blue exceeds its red: near 0 on the grey base.
int blueExcess(const QImage& image)
{
    int excess = 0;
    for (int y = 0; y < image.height(); y += 4) {
        for (int x = 0; x < image.width(); x += 4)
            excess = std::max(excess, qBlue(image.pixel(x, y)) - qRed(image.pixel(x, y)));
    }
    return excess;
}

Notification latestNotification()
{
    const QList<Notification> notifications = NotificationService::instance()->getNotifications();
    return notifications.isEmpty() ? Notification() : notifications.first();
}

} // namespace

class TestWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void namesTitleAndSize();
    void titleNamesReaderOnlyWithTwo();
    void achievementsLoginRunsOnceOnControllerThread();
    void silentSitesStartNoLogin();
    void resizeIsStored();
    void gameViewMakesNoContextBeforeAGame();
    void pictureInPicture();
    void playModes();
    void incompatibleDriverShowsAlert();
    void hostReadsTheInputState();
    void coreLoadRefusedDuringGameRunsAtNextStart();
    void themeColourAnimates();
    void backgroundFollowsThemeAndRestsDuringPlay();
    void backgroundGivesBackItsBuffersDuringPlay();
    void readerSwitchHoldsTheLauncherStart();
    void discordActivityClearedAtGameEnd();
    void applicationUpdateOpensOnlyHttpsAddress_data();
    void applicationUpdateOpensOnlyHttpsAddress();
    void operationAlertShowsOneBoxWithTip();
    void readerUpdateQueuedOnWorkerThreadAfterDisclaimer();
    void permissionBoxOncePerPort();
    void reopensAtStoredSize();
    void absurdStoredSizeIsBoundedByTheScreen();
    // Last: it stops the host's thread.
    void shutdownRemovesPhotosDraggedOut();

private:
    LoopbackHttpServer server;
    GameHost host;
    std::unique_ptr<UpdateManager> updates;
    std::unique_ptr<DeviceManager> manager;
    QThread worker;
    DeviceUpdateManager* deviceUpdates = nullptr;
    QPointer<Window> window;
    QThread* loginThread = nullptr;
    int loginCount = 0;
    int discordLogins = 0;
};

void TestWindow::initTestCase()
{
    QVERIFY(server.start());
    SettingsStore::instance()->setValue(SettingsKeys::CONNECTIVITY_TARGETS,
                                        QStringLiteral("achievements=%1 discord=%2")
                                            .arg(server.url("/ra").toString(), server.url("/discord").toString()));
    // Accepted updates start only where images can be deciphered.
    SettingsStore::instance()->setValue(SettingsKeys::FIRMWARE_MASTER_SECRET,
                                        QStringLiteral("00112233445566778899aabbccddeeff"));
    SettingsStore::instance()->setValue(SettingsKeys::FIRMWARE_LABEL_SECRET, QStringLiteral("label1"));
    updates = std::make_unique<UpdateManager>();
    manager = std::make_unique<DeviceManager>(updates.get());
    worker.setObjectName(QStringLiteral("WorkerThread"));
    deviceUpdates = new DeviceUpdateManager(manager.get(), nullptr);
    deviceUpdates->moveToThread(&worker);
    connect(&worker, &QThread::finished, deviceUpdates, &QObject::deleteLater);
    worker.start();
    // The guided tour's modal callouts would stop every cartridge insertion of these tests.
    SettingsStore::instance()->setValue(SettingsKeys::APP_TOUR_COMPLETED, true);
    window = new Window(&host, manager.get(), deviceUpdates, nullptr);
    RAController* controller = RetroCore::instance()->getRAController();
    QVERIFY(controller);
    connect(
        controller, &RAController::onLoginStarted, controller,
        [this] {
            loginThread = QThread::currentThread();
            ++loginCount;
        },
        Qt::DirectConnection);
    connect(window->getDiscordRichPresence(), &DiscordRichPresence::onLoginStarted, this, [this] { ++discordLogins; });
}

void TestWindow::cleanupTestCase()
{
    delete window;
    worker.quit();
    worker.wait();
    manager.reset();
    updates.reset();
}

void TestWindow::namesTitleAndSize()
{
    QCOMPARE(window->objectName(), QStringLiteral("main"));
    QCOMPARE(window->accessibleName(), QStringLiteral("Window::main"));
    QCOMPARE(window->windowTitle(), QStringLiteral("Vistrel (Nightly)"));
    QCOMPARE(window->size(), QSize(1100, 675));
    QCOMPARE(window->minimumSize(), QSize(1100, 675));
    QVERIFY(window->testAttribute(Qt::WA_DeleteOnClose));
    QCOMPARE(window->centralWidget()->objectName(), QStringLiteral("centralWidget"));
    QVERIFY(window->findChild<QWidget*>(QStringLiteral("bodyWidget")));
    QCOMPARE(window->getRouter()->currentIndex(), 0);
}

void TestWindow::titleNamesReaderOnlyWithTwo()
{
    DeviceMocked first(QStringLiteral("gb-tessik"), QString(), false);
    DeviceMocked second(QStringLiteral("gb-tessik"), QString(), false);
    QMap<QString, DeviceBase*> devices{{QStringLiteral("a"), &first}};
    emit manager->onUpdateConnectedDevices(devices, &first);
    QCOMPARE(window->windowTitle(), QStringLiteral("Vistrel (Nightly)"));
    devices.insert(QStringLiteral("b"), &second);
    emit manager->onUpdateConnectedDevices(devices, &first);
    QCOMPARE(window->windowTitle(),
             QStringLiteral("Vistrel (%1 - %2) (Nightly)").arg(first.getProductName(), first.getSerialNumber()));
    emit manager->onUpdateConnectedDevices({}, nullptr);
    QCOMPARE(window->windowTitle(), QStringLiteral("Vistrel (Nightly)"));
}

void TestWindow::achievementsLoginRunsOnceOnControllerThread()
{
    // The loopback server answers HEAD with 404 on every unscripted path: the sites count as reachable.
    QTRY_COMPARE(loginCount, 1);
    QTRY_COMPARE(discordLogins, 1);
    QCOMPARE(loginThread, RetroCore::instance()->getRAController()->thread());
    QVERIFY(loginThread != QThread::currentThread());
    QCOMPARE(server.requestCount(), 2);
}

namespace {
QAtomicInt unavailableHosts;
QtMessageHandler previousHandler = nullptr;
void countUnavailableHosts(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg && message.contains(QLatin1String("not available")))
        unavailableHosts.fetchAndAddOrdered(1);
    previousHandler(type, context, message);
}
} // namespace

void TestWindow::silentSitesStartNoLogin()
{
    QTRY_COMPARE(loginCount, 1);
    server.setResponse(QStringLiteral("/ra"), LoopbackHttpServer::Response::silent());
    server.setResponse(QStringLiteral("/discord"), LoopbackHttpServer::Response::silent());
    unavailableHosts = 0;
    previousHandler = qInstallMessageHandler(countUnavailableHosts);
    window->attemptAutoLogin();
    // The probes give up after their transfer time-out.
    QTRY_COMPARE_WITH_TIMEOUT(unavailableHosts.loadAcquire(), 2, 10000);
    qInstallMessageHandler(previousHandler);
    RAController* controller = RetroCore::instance()->getRAController();
    QMetaObject::invokeMethod(
        controller, [] {}, Qt::BlockingQueuedConnection);
    QCoreApplication::processEvents();
    QCOMPARE(loginCount, 1);
    QCOMPARE(discordLogins, 1);
    QCOMPARE(server.requestCount(), 4);
}

void TestWindow::resizeIsStored()
{
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    window->resize(1200, 700);
    QTRY_COMPARE(window->size(), QSize(1200, 700));
    QCOMPARE(SettingsStore::instance()->getInt(QStringLiteral("window/width"), 0), 1200);
    QCOMPARE(SettingsStore::instance()->getInt(QStringLiteral("window/height"), 0), 700);
}

void TestWindow::gameViewMakesNoContextBeforeAGame()
{
    QVERIFY(window->isVisible());
    Emulator* emulator = window->getEmulator();
    QVERIFY(!emulator->isVisible());
    // Rendered as the drop shadows render their widgets, which sends every widget its pending resize.
    window->grab();
    QVERIFY(!emulator->context());
}

void TestWindow::pictureInPicture()
{
    if (window->screen()->availableGeometry() != QRect(0, 0, 1280, 800))
        QSKIP("needs the 1280 x 800 test screen");
    const QRect before = window->geometry();
    const Qt::WindowFlags flagsBefore = window->windowFlags();
    emit window->getRouter()->onPiPEnabled();
    QTRY_VERIFY(window->isVisible());
    QCOMPARE(window->geometry(), QRect(945, 585, 320, 200));
    QVERIFY(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(window->getEmulator()->isPiPMode());
    QCOMPARE(SettingsStore::instance()->getInt(QStringLiteral("window/width"), 0), 1200);

    window->close();
    QVERIFY(window);
    QTRY_VERIFY(window->isVisible());
    QVERIFY(!window->getEmulator()->isPiPMode());
    QCOMPARE(window->windowFlags(), flagsBefore);
    QTRY_COMPARE(window->geometry(), before);
    window->setMinimumSize(1100, 675);
}

void TestWindow::playModes()
{
    const QSize before = window->size();
    Emulator* emulator = window->getEmulator();
    retro_system_av_info av{};
    av.geometry = {160, 144, 160, 144, 10.0f / 9.0f};
    emulator->configureEmulator(retro_system_info{}, av);
    QVERIFY(emulator->isRunning());
    QCOMPARE(window->minimumSize(), QSize(150, 150));
    QCOMPARE(window->getRouter()->currentIndex(), 2);

    window->showMaximized();
    QTRY_VERIFY(window->isFullScreen());
    QTRY_VERIFY(window->isVisible());
    QCOMPARE(SettingsStore::instance()->getInt(QStringLiteral("window/width"), 0), before.width());
    QCOMPARE(SettingsStore::instance()->getInt(QStringLiteral("window/height"), 0), before.height());

    emit emulator->onRequestShutdown();
    QTRY_VERIFY(!window->isFullScreen());
    emulator->forceShutdown();
    QCOMPARE(window->minimumSize(), QSize(1100, 675));
    QTRY_COMPARE(window->size(), before);
}

void TestWindow::themeColourAnimates()
{
    const QColor target(200, 100, 50);
    QElapsedTimer timer;
    timer.start();
    emit window->getRouter()->onCoverArtColorChange(target);
    QTRY_COMPARE_WITH_TIMEOUT(window->property("themeColor").value<QColor>(), target, 3000);
    QVERIFY2(timer.elapsed() >= 800, qPrintable(QString::number(timer.elapsed())));

    emit manager->onLost(QStringLiteral("/dev/ttyACM7"));
    QTRY_COMPARE_WITH_TIMEOUT(window->property("themeColor").value<QColor>(), QColor(32, 32, 32), 3000);
}

void TestWindow::backgroundFollowsThemeAndRestsDuringPlay()
{
    GradientBackground* background = window->getBackground();
    QVERIFY(background);
    QCOMPARE(background->geometry(), QRect(QPoint(0, 0), window->size()));
    QVERIFY(!background->isPaused());

    const QColor blue(20, 90, 240);
    emit window->getRouter()->onCoverArtColorChange(blue);
    QTRY_COMPARE_WITH_TIMEOUT(window->property("themeColor").value<QColor>(), blue, 3000);
    // The second gradient, the theme turned by 15 degrees, always reaches into the lower right.
    const int excess = blueExcess(background->grabFramebuffer());
    QVERIFY2(excess > 100, qPrintable(QString::number(excess)));

    emit window->getEmulator()->onReady();
    QVERIFY(background->isPaused());
    const QImage still = background->grabFramebuffer();
    QCOMPARE(background->grabFramebuffer(), still);
    emit window->getEmulator()->onShutdown();
    QVERIFY(!background->isPaused());
    window->setMinimumSize(1100, 675);

    window->resetTheme();
    QTRY_COMPARE_WITH_TIMEOUT(window->property("themeColor").value<QColor>(), QColor(32, 32, 32), 3000);
    QVERIFY(blueExcess(background->grabFramebuffer()) <= 2);
}

void TestWindow::backgroundGivesBackItsBuffersDuringPlay()
{
    GradientBackground* background = window->getBackground();
    QVERIFY(background);
    QVERIFY(background->isVisible());
    const QSize full = background->grabFramebuffer().size();
    QCOMPARE(full, window->size() * window->devicePixelRatio());

    emit window->getEmulator()->onReady();
    // The still stands in for the picture at the window's size, while the widget keeps no window-sized buffer, also
    // when the window changes size during the game.
    auto* still = window->findChild<QLabel*>(QStringLiteral("backgroundStill"));
    QVERIFY(still);
    QVERIFY(still->isVisible());
    QVERIFY(!background->isVisible());
    QCOMPARE(still->geometry(), QRect(QPoint(0, 0), window->size()));
    QVERIFY(background->grabFramebuffer().width() <= window->devicePixelRatio());
    window->resize(window->size() + QSize(20, 10));
    QCOMPARE(still->geometry(), QRect(QPoint(0, 0), window->size()));
    QVERIFY(background->grabFramebuffer().width() <= window->devicePixelRatio());

    emit window->getEmulator()->onShutdown();
    QVERIFY(!still->isVisible());
    QVERIFY(background->isVisible());
    QCOMPARE(background->geometry(), QRect(QPoint(0, 0), window->size()));
    QCOMPARE(background->grabFramebuffer().size(), window->size() * window->devicePixelRatio());
    window->setMinimumSize(1100, 675);
    window->resize(1100, 675);
}

void TestWindow::readerSwitchHoldsTheLauncherStart()
{
    StartControllerButton* start =
        window->getRouter()->getCartDetailsWidget()->getStartControllerWidget()->getStartButton();
    start->reset();
    QVERIFY(start->isEnabled());
    emit window->getNavbar()->getDeviceSwitcher()->onDeviceSwitching();
    QVERIFY(!start->isEnabled());
    start->reset();
}

void TestWindow::discordActivityClearedAtGameEnd()
{
    DiscordRichPresence* presence = window->getDiscordRichPresence();
    emit window->getEmulator()->onReady();
    presence->setActivity(QStringLiteral("on Reader"), QStringLiteral("\"Game\""));
    emit window->getEmulator()->onShutdown();
    QCOMPARE(presence->getActivityState(), QString());
    QCOMPARE(presence->getActivityDetails(), QString());
    window->setMinimumSize(1100, 675);
}

void TestWindow::applicationUpdateOpensOnlyHttpsAddress_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("opens");
    QTest::newRow("https with host") << "https://example.org/download/vistrel.deb" << true;
    QTest::newRow("http") << "http://example.org/download/vistrel.deb" << false;
    QTest::newRow("https without host") << "https:///download" << false;
    QTest::newRow("file") << "file:///etc/passwd" << false;
    QTest::newRow("relative") << "vistrel.deb" << false;
    QTest::newRow("https with user information") << "https://user:secret@example.org/download/vistrel.deb" << false;
}

void TestWindow::applicationUpdateOpensOnlyHttpsAddress()
{
    QFETCH(QString, address);
    QFETCH(bool, opens);
    UrlRecorder recorder;
    for (const char* scheme : {"https", "http", "file"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &recorder, "open");
    UpdateMetadata::Application metadata;
    metadata.url = address;
    window->handleRequestApplicationUpdate(metadata);
    const Notification posted = latestNotification();
    QCOMPARE(posted.title, QStringLiteral("App Update Available"));
    QCOMPARE(posted.message, QStringLiteral("A new version of Vistrel is available."));
    QCOMPARE(posted.key, QString());
    QCOMPARE(NotificationService::instance()->getToasts().last().durationMs, 0);
    QCOMPARE(posted.actions.size(), 1);
    QCOMPARE(posted.actions.at(0).label, QStringLiteral("Download"));
    posted.actions.at(0).callback();
    for (const char* scheme : {"https", "http", "file"})
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    QCOMPARE(recorder.opened, opens ? QList<QUrl>{QUrl(address)} : QList<QUrl>());
}

void TestWindow::operationAlertShowsOneBoxWithTip()
{
    const QString name = QStringLiteral("GenericAlertBox::genericAlertDialog");
    DeviceController* controller = manager->getDeviceController();
    QStringList texts;
    int openDuringSecond = -1;
    QTimer::singleShot(0, this, [&] {
        QTRY_COMPARE(visibleBoxes(name).size(), 1);
        emit controller->onOperationAlert(QStringLiteral("Second"), QStringLiteral("dropped"),
                                          ErrorMessages::NoExtraMessage);
        openDuringSecond = visibleBoxes(name).size();
        QMessageBox* box = visibleBoxes(name).value(0);
        texts.append(box->informativeText());
        box->button(QMessageBox::Ok)->click();
    });
    emit controller->onOperationAlert(QStringLiteral("Read failed"), QStringLiteral("Unstable connection."),
                                      ErrorMessages::CleanCartridgePins);
    QCOMPARE(openDuringSecond, 1);
    QCOMPARE(texts.size(), 1);
    const QString tip = GenericAlertBox::extraMessageTexts().value(ErrorMessages::CleanCartridgePins);
    QVERIFY(tip.contains(QLatin1String("<a href=")));
    QVERIFY2(texts.at(0).endsWith(tip), qPrintable(texts.at(0)));
    QCOMPARE(visibleBoxes(name).size(), 0);
}

void TestWindow::readerUpdateQueuedOnWorkerThreadAfterDisclaimer()
{
    DeviceMocked reader(QStringLiteral("gb-tessik"), QString(), false);
    DeviceMocked other(QStringLiteral("gb-tessik"), QString(), false);
    manager->setActiveDevice(nullptr, &reader);
    QCOMPARE(manager->getActiveDevice(), &reader);
    const auto queue = [this] {
        // The first accepted item starts at once: it is the current one, the rest wait in the queue.
        QList<UpdateItem> items;
        QMetaObject::invokeMethod(
            deviceUpdates,
            [this, &items] {
                if (const std::optional<UpdateItem> current = deviceUpdates->getCurrentItem())
                    items.append(*current);
                items.append(deviceUpdates->getQueue());
            },
            Qt::BlockingQueuedConnection);
        QStringList described;
        for (const UpdateItem& item : items)
            described.append(item.portName + QLatin1Char(':') + QString::number(item.type));
        return described;
    };
    const QString port = reader.getPortName();
    const QString disclaimer = QStringLiteral("FirmwareUpdateDisclaimer::firmwareUpdateDialog");

    const int before = NotificationService::instance()->getNotifications().size();
    window->handleRequestDeviceUpdate(&other, UpdateMetadata::CoreFirmware, QStringLiteral("other"));
    QCOMPARE(NotificationService::instance()->getNotifications().size(), before);

    window->handleRequestDeviceUpdate(&reader, UpdateMetadata::CoreFirmware, QStringLiteral("device-update:1"));
    const Notification posted = latestNotification();
    QCOMPARE(posted.title, QStringLiteral("Device Update Available"));
    QCOMPARE(posted.message, QStringLiteral("A firmware update is available for your Tessik device."));
    QCOMPARE(posted.key, QStringLiteral("device-update:1"));
    QCOMPARE(posted.actions.size(), 1);
    QCOMPARE(posted.actions.at(0).label, QStringLiteral("Update"));

    for (const QMessageBox::StandardButton answer : {QMessageBox::Cancel, QMessageBox::Ok}) {
        QString shown;
        QTimer::singleShot(0, this, [&] {
            QTRY_COMPARE(visibleBoxes(disclaimer).size(), 1);
            shown = visibleBoxes(disclaimer).at(0)->accessibleName();
            visibleBoxes(disclaimer).at(0)->button(answer)->click();
        });
        posted.actions.at(0).callback();
        QCOMPARE(shown, disclaimer);
        QCOMPARE(queue(), answer == QMessageBox::Ok ? QStringList{port + QStringLiteral(":1")} : QStringList());
    }

    window->handleRequestDeviceUpdate(&reader, UpdateMetadata::DeviceFirmware, QStringLiteral("device-update:2"));
    latestNotification().actions.at(0).callback();
    QCOMPARE(queue(), QStringList({port + QStringLiteral(":1"), port + QStringLiteral(":2")}));

    // The queue has no lock: a call from another thread is refused rather than racing the worker.
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("enqueueUpdate called off its thread")));
    deviceUpdates->enqueueUpdate({port, UpdateMetadata::DeviceFirmware});
    QCOMPARE(queue().size(), 2);
    manager->setActiveDevice(&reader, nullptr);
    // The host took this reader as its active one: it lets go on the loss, before the reader goes.
    emit manager->onLost(port);
    QMetaObject::invokeMethod(
        RetroCore::instance(), [] {}, Qt::BlockingQueuedConnection);
}

void TestWindow::permissionBoxOncePerPort()
{
    const QString name = QStringLiteral("LinuxDevicePermissionBox::linuxPermissionDialog");
    DeviceMocked reader(QStringLiteral("gb-tessik"), QString(), false);
    emit manager->onUpdateConnectedDevices({{QStringLiteral("a"), &reader}}, &reader);
    emit manager->onUpdateConnectedDevices({{QStringLiteral("a"), &reader}}, &reader);
    emit reader.onDevicePermissionDenied(QStringLiteral("/dev/ttyACM5"));
    QCOMPARE(visibleBoxes(name).size(), 0);
    QTRY_COMPARE(visibleBoxes(name).size(), 1);
    visibleBoxes(name).at(0)->close();
    QTRY_COMPARE(visibleBoxes(name).size(), 0);

    emit reader.onDevicePermissionDenied(QStringLiteral("/dev/ttyACM5"));
    emit reader.onDevicePermissionDenied(QStringLiteral("/dev/ttyACM6"));
    QTRY_COMPARE(visibleBoxes(name).size(), 1);
    QCoreApplication::processEvents();
    QCOMPARE(visibleBoxes(name).size(), 1);
    visibleBoxes(name).at(0)->close();
    emit manager->onUpdateConnectedDevices({}, nullptr);
}

void TestWindow::reopensAtStoredSize()
{
    window->showNormal();
    window->resize(1200, 700);
    QTRY_COMPARE(window->size(), QSize(1200, 700));
    window->close();
    QTRY_VERIFY(!window);
    Window reopened(&host, manager.get(), nullptr, nullptr);
    QCOMPARE(reopened.size(), QSize(1200, 700));
}

void TestWindow::absurdStoredSizeIsBoundedByTheScreen()
{
    SettingsStore* settings = SettingsStore::instance();
    settings->setValue(QStringLiteral("window/width"), 1000000000);
    settings->setValue(QStringLiteral("window/height"), 1000000000);
    Window reopened(&host, manager.get(), nullptr, nullptr);
    const QSize available = reopened.screen()->availableGeometry().size();
    const QSize bounded = available.expandedTo(QSize(1100, 675));
    // Checked before the window is shown: shown at the stored size it would take gigabytes.
    QCOMPARE(reopened.size(), bounded);

    reopened.show();
    QVERIFY(QTest::qWaitForWindowExposed(&reopened));
    QTRY_COMPARE(settings->getInt(QStringLiteral("window/width"), 0), bounded.width());
    QCOMPARE(settings->getInt(QStringLiteral("window/height"), 0), bounded.height());

    // A window made larger than the screen by other means is stored at the screen's size.
    reopened.resize(available + QSize(200, 100));
    QTRY_COMPARE(reopened.size(), available + QSize(200, 100));
    QCOMPARE(settings->getInt(QStringLiteral("window/width"), 0), bounded.width());
    QCOMPARE(settings->getInt(QStringLiteral("window/height"), 0), bounded.height());
}

void TestWindow::incompatibleDriverShowsAlert()
{
    const QString name = QStringLiteral("GenericAlertBox::genericAlertDialog");
    QString title;
    QString text;
    QTimer::singleShot(0, this, [&] {
        QTRY_COMPARE(visibleBoxes(name).size(), 1);
        QMessageBox* box = visibleBoxes(name).at(0);
        title = box->text();
        text = box->informativeText();
        QVERIFY(box->isModal());
        box->button(QMessageBox::Ok)->click();
    });
    emit window->getEmulator()->onIncompatibleDriver();
    QCOMPARE(title, QStringLiteral("Graphics Hardware Not Supported"));
    QCOMPARE(text, QStringLiteral("Your graphics hardware does not meet the minimum requirements.<br><br>This "
                                  "application requires OpenGL 3.2 or higher (or OpenGL ES 2.0+).<br>Please ensure "
                                  "your graphics drivers are up to date."));
    QCOMPARE(visibleBoxes(name).size(), 0);
}

void TestWindow::hostReadsTheInputState()
{
    QVERIFY(InputState::instance()->isInitialized());
}

void TestWindow::coreLoadRefusedDuringGameRunsAtNextStart()
{
    RetroCore* core = RetroCore::instance();
    const auto drain = [core] { QVERIFY(ThreadDrain::thread(core->thread())); };
    Emulator* emulator = window->getEmulator();
    retro_system_av_info av{};
    av.geometry = {160, 144, 160, 144, 10.0f / 9.0f};
    emulator->configureEmulator(retro_system_info{}, av);
    QMetaObject::invokeMethod(core, &RetroCore::init, Qt::QueuedConnection);
    drain();
    QVERIFY(core->isCoreLoadPending());
    emulator->forceShutdown();
    emit emulator->onInitialize();
    drain();
    QVERIFY(!core->isCoreLoadPending());
    window->setMinimumSize(1100, 675);
}

// A process that ends after the window's shutdown may leave its widgets standing: the file a photo dragged out was
// written to must not outlive the shutdown.
void TestWindow::shutdownRemovesPhotosDraggedOut()
{
    Window main(&host, manager.get(), nullptr, nullptr);
    auto* label = main.findChild<DraggablePhotoLabel*>();
    QVERIFY(label);
    QImage photo(128, 112, QImage::Format_RGB32);
    photo.fill(Qt::darkGreen);
    label->setPhoto(photo, 0);
    const QList<QUrl> dragged = dragPhotoOut(label);
    QCOMPARE(dragged.size(), 1);
    const QString file = dragged.first().toLocalFile();
    QVERIFY(QFile::exists(file));
    main.shutdown();
    QVERIFY2(!QFile::exists(file), qPrintable(file));
}

QTEST_MAIN(TestWindow)

#include "tst_window.moc"
