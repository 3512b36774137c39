#include "platform/desktop/app/VistrelApp.h"

#include "device/DeviceBase.h"
#include "device/DeviceController.h"
#include "device/DeviceManager.h"
#include "device/DeviceSharedMemory.h"
#include "device/DeviceTestRunner.h"
#include "device/processend.h"
#include "input/InputState.h"
#include "platform/common/Emulator.h"
#include "platform/common/GameHost.h"
#include "platform/desktop/app/QuitSignalWatcher.h"
#include "platform/desktop/widgets/FontLoader.h"
#include "platform/desktop/widgets/GenericAlertBox.h"
#include "platform/desktop/widgets/Translator.h"
#include "platform/desktop/widgets/stylesheetutil.h"
#include "platform/desktop/widgets/uiutil.h"
#include "platform/desktop/window/FirmwareUpdateWindow.h"
#include "platform/desktop/window/SearchWindow.h"
#include "platform/desktop/window/TermsOfServiceWindow.h"
#include "platform/desktop/window/Window.h"
#include "services/AnnouncementService.h"
#include "services/EnvironmentReport.h"
#include "services/NotificationService.h"
#include "services/SettingsKeys.h"
#include "services/VGDB.h"
#include "services/util.h"
#include "update/DFUDevice.h"
#include "update/DFUDeviceManager.h"
#include "update/DeviceUpdateManager.h"
#include "update/UpdateDownloadDecryptor.h"
#include "update/UpdateManager.h"

#include <QDebug>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QIcon>
#include <QPalette>
#include <QScopedValueRollback>
#include <QScreen>
#include <QStyleFactory>
#include <QThreadPool>

#include <optional>
#include <utility>

namespace {

std::optional<EnvironmentReport::Display> primaryDisplay()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) {
        return std::nullopt;
    }
    return EnvironmentReport::Display{screen->name(), screen->size(), screen->devicePixelRatio()};
}

} // namespace

VistrelApp::VistrelApp(int& argc, char** argv) : QApplication(argc, argv)
{
    quitSignalWatcher = new QuitSignalWatcher(this);
    connect(quitSignalWatcher, &QuitSignalWatcher::onQuitRequested, this, &VistrelApp::handleQuitRequest);

    setAppAttributes();
    QThread::currentThread()->setObjectName(QStringLiteral("GUIThread"));
    // The game database is read by the first cartridge identification: warmed up beside the start.
    QThreadPool::globalInstance()->start([] { VGDB::instance(); });
    // Style, palette and the one sheet before any widget exists: applied later, each polishes every widget again.
    applyDarkTheme(QColor(45, 45, 45), Qt::white, QColor(18, 18, 18), QColor(42, 130, 218), QColor(127, 127, 127));
    FontLoader::loadFonts();
    initStylesheet();
    Translator::instance()->install();
    EnvironmentReport::run(primaryDisplay());

    updateManager = new UpdateManager();
    dfuDeviceManager = new DFUDeviceManager(updateManager, this);

    initDeviceManager();
    if (const QString reason = deviceManager->getSharedMemory()->getFailureReason(); !reason.isEmpty()) {
        qCritical().noquote() << "Vistrel cannot start:" << reason;
        startFailed = true;
    }
    initCLI();
    deviceUpdateManager = new DeviceUpdateManager(deviceManager, dfuDeviceManager);
    gameHost = new GameHost(this);
    window = new Window(gameHost, deviceManager, deviceUpdateManager, &cli);
    window->installEventFilter(this);
    // Its first request loads the network and TLS libraries on this thread: after the window's first frame.
    connect(window.data(), &Window::onStartupSettled, AnnouncementService::instance(), &AnnouncementService::initialize,
            Qt::SingleShotConnection);

    updateManager->moveToThread(&workerThread);
    deviceUpdateManager->moveToThread(&workerThread);
    workerThread.start(QThread::InheritPriority);

    connectObjects();

    // A quit asked for while the constructor ran (no event loop yet) must not be followed by a wait for the user.
    quitSignalWatcher->takePending();
    // The game view is checked before any window paints through OpenGL; a device test shows no window.
    if (!quitRequested && !resetFailed && !startFailed && !cli.requestedDeviceTest())
        window->getEmulator()->checkOpenGLSupport();
    const bool ending = quitRequested || resetFailed || startFailed;
    bool accepted = cli.isSet(QStringLiteral("skip-tos"));
    if (!accepted && !ending) {
        const bool forced = cli.isSet(QStringLiteral("tos"));
        accepted = !forced && TermsOfServiceWindow::isAccepted();
        // A device test from a script or a remote shell runs on a platform without a screen: a terms window there
        // waits for ever on a user who cannot see it.
        const QString platform = platformName();
        if (!accepted && (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))) {
            qCritical() << "The terms of service have not been accepted on this profile, and no window can be shown "
                           "here: accept them in a window once, or pass --skip-tos";
            startFailed = true;
        } else if (!accepted) {
            accepted = getTermsOfServiceWindow()->ensureAccepted(forced);
        }
        // Quitting closes every window, the terms window included: that is no decline.
        termsDeclined = !accepted && !quitRequested && termsOfServiceWindow && termsOfServiceWindow->isDeclined();
        if (termsDeclined) {
            qInfo() << "Terms of service declined";
        }
    }
    if (accepted && !ending) {
        NotificationService::instance()->clearStoredNotificationState(SettingsKeys::DEVICE_UPDATE_PREFIX);
        emit onReady();
    }
    constructed = true;
}

VistrelApp::~VistrelApp()
{
    shutdown();
    // Not part of shutdown(): a process that ends right after it has no use for unregistering them.
    FontLoader::unloadFonts();
}

void VistrelApp::shutdown()
{
    // A loop the shutdown runs (the reader manager's stop) can run another end of the process, a lost display's, that
    // shuts down too: the objects this one is taking down must not be taken down twice.
    if (shuttingDown) {
        qInfo() << "A shutdown is already under way: it is not begun again";
        return;
    }
    const QScopedValueRollback<bool> underWay(shuttingDown, true);
    if (window)
        detachWindows();
    InputState::instance()->shutdown();
    if (workerThread.isRunning()) {
        workerThread.quit();
        workerThread.wait();
    }
    delete updateManager;
    updateManager = nullptr;
    delete deviceUpdateManager;
    deviceUpdateManager = nullptr;
    delete firmwareUpdateWindow;
    firmwareUpdateWindow = nullptr;
    if (deviceManager) {
        deviceManager->clearBusyDevices();
        delete deviceManager;
        deviceManager = nullptr;
    }
    // Not left to QApplication's deletion of its children: a scan it finished posts its result to connections made
    // with this object as their context, and QApplication's own teardown still delivers posted events (closing the
    // audio output runs a loop), when this part of the object is gone.
    delete dfuDeviceManager;
    dfuDeviceManager = nullptr;
    // For the same reason, calls queued to this object itself (a refused start's exit, posted but never run since
    // the event loop did not start) go with this part of it.
    removePostedEvents(this);
}

// A main window left standing by an exit without the teardown keeps the connections it made to the objects that go
// in shutdown(): what they emit as they go (a reader's removal, a cancelled operation's alert and its modal box) must
// reach no window, and no event waiting for a window may run in the loops the reader's shutdown spins.
void VistrelApp::detachWindows()
{
    QObjectList senders;
    for (QObject* object : std::initializer_list<QObject*>{InputState::instance(), updateManager, deviceUpdateManager,
                                                           deviceManager, dfuDeviceManager}) {
        if (!object)
            continue;
        senders.append(object);
        // The update managers live on the worker thread, which may be adding children to them right now: only the
        // children of objects on this thread are read.
        if (object->thread() == thread())
            senders.append(object->findChildren<QObject*>());
    }
    if (deviceManager) {
        for (DeviceBase* reader : deviceManager->getDeviceList()) {
            if (reader)
                senders.append(reader);
        }
    }
    for (QWidget* topLevel : topLevelWidgets()) {
        QObjectList receivers = topLevel->findChildren<QObject*>();
        receivers.append(topLevel);
        for (QObject* receiver : std::as_const(receivers)) {
            for (QObject* sender : std::as_const(senders))
                QObject::disconnect(sender, nullptr, receiver, nullptr);
            removePostedEvents(receiver);
        }
    }
}

Window* VistrelApp::getWindow() const
{
    return window.data();
}

SearchWindow* VistrelApp::getSearchWindow()
{
    if (!searchWindow && !searchWindowBuilt) {
        searchWindowBuilt = true;
        searchWindow = new SearchWindow();
        searchWindow->installEventFilter(this);
    }
    return searchWindow.data();
}

FirmwareUpdateWindow* VistrelApp::getFirmwareUpdateWindow()
{
    if (!firmwareUpdateWindow) {
        firmwareUpdateWindow = new FirmwareUpdateWindow();
        firmwareUpdateWindow->installEventFilter(this);
        if (dfuDeviceManager)
            firmwareUpdateWindow->follow(dfuDeviceManager);
    }
    return firmwareUpdateWindow;
}

TermsOfServiceWindow* VistrelApp::getTermsOfServiceWindow()
{
    if (!termsOfServiceWindow)
        termsOfServiceWindow = new TermsOfServiceWindow();
    return termsOfServiceWindow;
}

QList<QPointer<QWidget>> VistrelApp::builtStartupWindows() const
{
    return {termsOfServiceWindow, searchWindow.data()};
}

bool VistrelApp::processCLI()
{
    if (termsDeclined || resetFailed || startFailed) {
        return false;
    }
    if (quitRequested) {
        // The request ended only the loops running then; the main loop starts afresh and must end too. A device test
        // that never ran did not pass.
        QMetaObject::invokeMethod(this, &QCoreApplication::quit, Qt::QueuedConnection);
        return cli.requestedDeviceTest() == nullptr;
    }
    return cli.process();
}

void VistrelApp::handleQuitRequest()
{
    // The quit's steps are this thread's to finish: an exit() on another thread meanwhile waits for them instead of
    // leaving this process's reader entries and the shared registry behind.
    processend::beginEnd();
    quitRequested = true;
    // While the loops still run, so that the reader can take the game's save: the program ends soon after.
    if (gameHost)
        gameHost->keepSaveBeforeExit();
    // quit() acts only once the main loop runs; before that the waits are the terms window's and the graphics
    // alert's, ended by closing them.
    if (termsOfServiceWindow && termsOfServiceWindow->isVisible()) {
        termsOfServiceWindow->close();
    }
    if (!constructed) {
        uiutil::closeAllMessageBoxes();
    }
    quit();
}

bool VistrelApp::handleDisplayLost()
{
    quitRequested = true;
    return !gameHost || gameHost->keepSaveBeforeExit();
}

void VistrelApp::setAppAttributes()
{
    util::setApplicationIdentity();
    setApplicationVersion(util::getAppVersion());
    setWindowIcon(QIcon(QStringLiteral(":/illustrations/AppIcon.ico")));
}

void VistrelApp::handleUpdateMetadata()
{
    const VersionProperties::Version current = util::getAppVersionNumber();
    const UpdateMetadata::Application entry = updateManager->getApplicationMetadata();
    if (current < entry.version) {
        emit onRequestApplicationUpdate(entry);
    }
}

void VistrelApp::initDeviceManager()
{
    deviceManager = new DeviceManager(updateManager);
}

void VistrelApp::initCLI()
{
    cli.setDeviceManager(deviceManager);
    cli.setDeviceTestStarter(&DeviceTestRunner::start);
    applyReaderOptions();
    resetFailed = !cli.applyResetSettings();
}

// The simulated reader and region lock are switched from the command line only; nothing else in the program sets them.
void VistrelApp::applyReaderOptions()
{
    if (cli.isSet(QStringLiteral("region-lock"))) {
        qInfo() << "Region lock mode enabled for all devices";
        deviceManager->setRegionLock(true);
    }
    if (!cli.isSet(QStringLiteral("mock-mode"))) {
        return;
    }
    const QString type = cli.value(QStringLiteral("device"));
    const QString romPath = cli.value(QStringLiteral("rom-path"));
    if (type != QLatin1String("gb-tessik") && type != QLatin1String("sn-tessik")) {
        qWarning() << "Mock mode needs --device gb-tessik or --device sn-tessik; got" << type;
        return;
    }
    const QFileInfo rom(romPath);
    if (romPath.isEmpty() || !rom.isFile() || !rom.isReadable()) {
        qWarning() << "Mock mode needs a readable ROM file in --rom-path; got" << romPath;
        return;
    }
    qInfo() << "Mock mode enabled:" << type << rom.absoluteFilePath();
    deviceManager->setMockMode(true, type, rom.absoluteFilePath());
}

void VistrelApp::initStylesheet()
{
    if (!stylesheetutil::loadStylesheet(this)) {
        qCritical() << "Failed to load stylesheet";
    }
}

void VistrelApp::applyDarkTheme(const QColor& windowColor, const QColor& text, const QColor& base, const QColor& accent,
                                const QColor& disabled)
{
    setStyle(QStyleFactory::create(QStringLiteral("Fusion")));

    QPalette palette;
    palette.setColor(QPalette::Window, windowColor);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::AlternateBase, windowColor);
    palette.setColor(QPalette::ToolTipBase, text);
    palette.setColor(QPalette::ToolTipText, text);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Disabled, QPalette::Text, disabled);
    palette.setColor(QPalette::Button, windowColor);
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, disabled);
    palette.setColor(QPalette::BrightText, Qt::red);
    palette.setColor(QPalette::Link, accent);
    palette.setColor(QPalette::Highlight, accent);
    palette.setColor(QPalette::HighlightedText, Qt::black);
    palette.setColor(QPalette::Disabled, QPalette::HighlightedText, disabled);
    setPalette(palette);
}

void VistrelApp::connectObjects()
{
    connect(this, &VistrelApp::onReady, updateManager, &UpdateManager::runUpdateCheck);
    connect(updateManager, &UpdateManager::onUpdateMetadataReady, this, &VistrelApp::handleUpdateMetadata);
    connect(updateManager, &UpdateManager::onUpdateMetadataReady, deviceManager, &DeviceManager::handleUpdateDataReady);
    connect(this, &VistrelApp::onRequestApplicationUpdate, window.data(), &Window::handleRequestApplicationUpdate);
    connect(deviceManager, &DeviceManager::onRequestDeviceUpdateUserNotification, window.data(),
            &Window::handleRequestDeviceUpdate);
    connect(deviceManager, &DeviceManager::onClearDeviceUpdateNotification, this, [](QString notificationPrefix) {
        NotificationService::instance()->removeNotificationsWithKeyPrefix(notificationPrefix);
    });
    connect(deviceManager, &DeviceManager::onConnected, this, [this] {
        if (searchWindow)
            searchWindow->hide();
    });
    // Only the product ids reach the announcements: the reader objects live on the device thread and may be gone by
    // the next poll.
    connect(deviceManager, &DeviceManager::onUpdateConnectedDevices, AnnouncementService::instance(),
            [](QMap<QString, DeviceBase*> connectedDevices, DeviceBase*) {
                QMap<QString, quint16> productIds;
                for (auto it = connectedDevices.cbegin(); it != connectedDevices.cend(); ++it) {
                    if (it.value())
                        productIds.insert(it.key(), static_cast<quint16>(it.value()->getProductId()));
                }
                AnnouncementService::instance()->updateConnectedReaders(productIds);
            });
    connect(AnnouncementService::instance(), &AnnouncementService::onOpenUrlRequested, this,
            [](const QUrl& url) { uiutil::openWebPage(url); });
    connect(
        deviceManager, &DeviceManager::onMissing, deviceManager,
        [this] {
            const bool searching =
                dfuDeviceManager->getDevices().isEmpty() && !deviceUpdateManager->isUpdateInProgress();
            // Closed by the user, the search window is gone for good; otherwise built when first shown.
            if (searching && getSearchWindow()) {
                searchWindow->show();
            } else if (!searching && searchWindow) {
                searchWindow->hide();
            }
        },
        Qt::DirectConnection);
    connect(deviceManager, &DeviceManager::onMissing, window.data(), &QWidget::hide);
    connect(deviceManager, &DeviceManager::onConnected, this, [this] {
        // A device test needs no window, and the game view cannot be shown where the platform has no OpenGL.
        if (!window || cli.requestedDeviceTest()) {
            return;
        }
        if (!deviceUpdateManager->isUpdateInProgress()) {
            qDebug() << "Showing the main window";
            window->show();
        } else {
            window->hide();
        }
    });
    // Queued: a reader taken away ends its write before the windows change over to the reader search.
    connect(deviceManager->getDeviceController(), &DeviceController::onGameSaveWriteCut, this,
            &VistrelApp::showGameSaveWriteCut, Qt::QueuedConnection);
    // Built at the first reader in DFU mode; from then on it shows itself and follows the run's progress.
    connect(dfuDeviceManager, &DFUDeviceManager::onConnected, this, [this] { getFirmwareUpdateWindow()->show(); });
    connect(dfuDeviceManager, &DFUDeviceManager::onConnected, window.data(), &QWidget::hide);
    connect(dfuDeviceManager, &DFUDeviceManager::onPermissionDenied, window.data(),
            &Window::handleDevicePermissionDenied);
    // A reader back as a serial reader has started its firmware: its type may be flashed again.
    connect(deviceManager, &DeviceManager::onConnected, dfuDeviceManager, [this](DeviceBase* device) {
        if (device && dfuDeviceManager)
            dfuDeviceManager->handleReaderConnected(device->getDeviceType());
    });
    connect(dfuDeviceManager, &DFUDeviceManager::onMissing, this, [this] {
        if (firmwareUpdateWindow && !deviceUpdateManager->isUpdateInProgress()) {
            firmwareUpdateWindow->hide();
        }
    });
    connect(deviceUpdateManager, &DeviceUpdateManager::onUpdateQueueEmpty, this, &VistrelApp::showFirmwareUpdateResult);
    connect(this, &VistrelApp::onReady, deviceManager, &DeviceManager::startTimer);
    // The first scan at once rather than after the timer's first interval.
    connect(this, &VistrelApp::onReady, deviceManager, &DeviceManager::searchDevices);
    connect(this, &VistrelApp::onReady, dfuDeviceManager, &DFUDeviceManager::startTimer);
    connect(deviceManager->getDeviceController(), &DeviceController::onSaveBackupFailed, this,
            &VistrelApp::showSaveBackupFailure);
    connect(deviceManager->getDeviceController(), &DeviceController::onSaveBackedUp, this,
            [this] { saveBackupFailureShown = false; });
    // After the window's own alert: the program ends with status 1, the window hidden before it paints again.
    connect(window->getEmulator(), &Emulator::onIncompatibleDriver, this, &VistrelApp::handleIncompatibleDriver);
}

void VistrelApp::handleIncompatibleDriver()
{
    startFailed = true;
    // Queued: the report may come from inside the view's own OpenGL set-up. Before the event loop runs, processCLI
    // ends the start instead.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (window)
                window->hide();
            exit(1);
        },
        Qt::QueuedConnection);
}

void VistrelApp::showSaveBackupFailure(const QString& vaultFolder)
{
    // The copies during play fail every few seconds while the disk stays full: one notice until a copy succeeds.
    if (std::exchange(saveBackupFailureShown, true))
        return;
    NotificationService::instance()->addNotification(
        tr("Save Backup Failed"),
        tr("A copy of the save could not be stored in the vault folder %1. The save itself is unchanged; check that "
           "the folder can be written and that the disk has room.")
            .arg(QDir::toNativeSeparators(vaultFolder)),
        {}, QString(), true, SaveBackupToastMs);
}

void VistrelApp::showGameSaveWriteCut(const QString& title, const QString& message)
{
    if (gameSaveWriteCutAlert)
        gameSaveWriteCutAlert->close();
    auto* box = new GenericAlertBox(title, message, ErrorMessages::NoExtraMessage, QMessageBox::Ok, QMessageBox::Ok,
                                    QMessageBox::Critical, nullptr);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // Its deletion comes later: a window change meanwhile must not show it again.
    connect(box, &QDialog::finished, this, [this, box] {
        if (gameSaveWriteCutAlert == box)
            gameSaveWriteCutAlert.clear();
    });
    gameSaveWriteCutAlert = box;
    placeGameSaveWriteCutAlert();
}

bool VistrelApp::eventFilter(QObject* watched, QEvent* event)
{
    // Every window that comes or goes, whoever shows or hides it (the reader scans, the DFU scan, the end of an
    // update), may change the window the box has to lie over.
    if ((event->type() == QEvent::Show || event->type() == QEvent::Hide) && gameSaveWriteCutAlert &&
        !std::exchange(gameSaveWriteCutPlacementQueued, true)) {
        // Queued: a window is mapped only after its Show event, and the box must be mapped after it to lie over it; a
        // change of windows hides one and shows the next in one go.
        QMetaObject::invokeMethod(
            this,
            [this] {
                gameSaveWriteCutPlacementQueued = false;
                placeGameSaveWriteCutAlert();
            },
            Qt::QueuedConnection);
    }
    return QApplication::eventFilter(watched, event);
}

void VistrelApp::placeGameSaveWriteCutAlert()
{
    if (!gameSaveWriteCutAlert)
        return;
    QWidget* shown = nullptr;
    for (QWidget* candidate :
         std::initializer_list<QWidget*>{searchWindow.data(), window.data(), firmwareUpdateWindow}) {
        if (candidate && candidate->isVisible()) {
            shown = candidate;
            break;
        }
    }
    // A new parent hides it.
    if (gameSaveWriteCutAlert->parentWidget() != shown)
        gameSaveWriteCutAlert->setParent(shown, gameSaveWriteCutAlert->windowFlags());
    if (!gameSaveWriteCutAlert->isVisible())
        gameSaveWriteCutAlert->open();
}

void VistrelApp::showFirmwareUpdateResult(bool success, DeviceUpdateManager::FailureReason reason)
{
    QString failure;
    if (success) {
        NotificationService::instance()->showToast(tr("Firmware Updated"),
                                                   tr("Your device firmware has been updated successfully."), {}, 3000);
    } else if (reason == DeviceUpdateManager::FailureReason::DigestMismatch) {
        failure = tr("The firmware image did not match its digest, so the reader was not written.");
    } else if (reason == DeviceUpdateManager::FailureReason::ImageUndecipherable) {
        failure = tr("The firmware image could not be deciphered, so the reader was not written.");
    } else if (reason == DeviceUpdateManager::FailureReason::NoManifestEntry) {
        failure = tr("The update manifest has no firmware for this reader and its board revision, so the reader was "
                     "not written.");
    } else if (reason == DeviceUpdateManager::FailureReason::NoBoardRevision) {
        failure = tr("The reader's board revision is not known, so the reader was not written.");
    } else if (!UpdateDownloadDecryptor::hasKeyMaterial()) {
        failure = tr("Firmware updates are not available in this build.");
    } else {
        failure = tr("The firmware update could not be completed. Please try again.");
    }
    if (!failure.isEmpty())
        NotificationService::instance()->showToast(tr("Firmware Update Failed"), failure, {}, 3000);
    // The windows were chosen while the update was under way: choose again now that it has ended.
    if (!window || cli.requestedDeviceTest())
        return;
    // The toast belongs to the main window. When the run ended with the main window hidden (the firmware window up),
    // the reader that failed may stay away (still in DFU mode after a refused image, or unplugged) or be dropped soon
    // after the main window is shown again, taking the toast out of sight: the failure is also told in a box.
    const bool toastInSight = window->isVisible();
    if (deviceManager && deviceManager->getActiveDevice()) {
        if (searchWindow)
            searchWindow->hide();
        window->show();
    } else if (dfuDeviceManager && dfuDeviceManager->getDevices().isEmpty()) {
        if (firmwareUpdateWindow)
            firmwareUpdateWindow->hide();
        window->hide();
        if (searchWindow)
            searchWindow->show();
    }
    if (failure.isEmpty() || toastInSight)
        return;
    // A window of its own: the main window it would sit on may be hidden again when the reader goes.
    auto* notice = new GenericAlertBox(tr("Firmware Update Failed"), failure, ErrorMessages::NoExtraMessage,
                                       QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Critical, nullptr);
    notice->setAttribute(Qt::WA_DeleteOnClose);
    notice->show();
}
