/*
 * Builds the main window and joins its parts: the game view, the pages, the navigation bar, the
 * settings, the toasts and the reader's signals. The constructor creates the parts in the order
 * they need each other and only then connects them. Three changing states run through the rest:
 * whether a game runs, whether the window is fullscreen or picture-in-picture, and whether the
 * live background or a still picture of it is shown. Resizes, state changes and the game's start
 * and end read and update them together. Shutdown ends open modal loops first, then stops the game
 * thread.
 */
#include "platform/desktop/window/Window.h"

#include "device/Cartridge.h"
#include "device/DeviceBase.h"
#include "device/DeviceController.h"
#include "device/DeviceManager.h"
#include "discord/DiscordRichPresence.h"
#include "emulation/CoreWatchdog.h"
#include "emulation/RAController.h"
#include "input/ActionHotkeySettings.h"
#include "input/ControlsSettings.h"
#include "input/InputState.h"
#include "platform/common/Emulator.h"
#include "platform/common/GameHost.h"
#include "platform/desktop/integrations/RAAchievementsWindow.h"
#include "platform/desktop/pages/CartDetailsWidget.h"
#include "platform/desktop/pages/ManagePage.h"
#include "platform/desktop/pages/StartControllerButton.h"
#include "platform/desktop/pages/StartControllerIconButton.h"
#include "platform/desktop/pages/StartControllerWidget.h"
#include "platform/desktop/play/DesktopEmulatorDialogs.h"
#include "platform/desktop/play/EmulatorContainer.h"
#include "platform/desktop/play/EmulatorControls.h"
#include "platform/desktop/play/TogglableChangingButton.h"
#include "platform/desktop/settings/SettingsWindow.h"
#include "platform/desktop/widgets/FirmwareUpdateDisclaimer.h"
#include "platform/desktop/widgets/GenericAlertBox.h"
#include "platform/desktop/widgets/LinuxDevicePermissionBox.h"
#include "platform/desktop/widgets/supportlinks.h"
#include "platform/desktop/widgets/uiutil.h"
#include "platform/desktop/window/AboutWindow.h"
#include "platform/desktop/window/AppNavigator.h"
#include "platform/desktop/window/DeviceSwitcher.h"
#include "platform/desktop/window/DeviceSwitcherActiceDevice.h"
#include "platform/desktop/window/GradientBackground.h"
#include "platform/desktop/window/Navbar.h"
#include "platform/desktop/window/NavbarLogoDropdown.h"
#include "platform/desktop/window/NavbarMenu.h"
#include "platform/desktop/window/NavbarNotificationButton.h"
#include "platform/desktop/window/NavbarSubmenu.h"
#include "platform/desktop/window/ToastManager.h"
#include "platform/desktop/window/ViewRouter.h"
#include "services/CrashReporter.h"
#include "services/NetworkConnectivityChecker.h"
#include "services/NotificationService.h"
#include "services/Paths.h"
#include "services/SettingsStore.h"
#include "update/DeviceUpdateManager.h"

#include <QCloseEvent>
#include <QCommandLineParser>
#include <QDebug>
#include <QDir>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPropertyAnimation>
#include <QScreen>
#include <QTemporaryFile>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <utility>

namespace {

const QString widthKey = QStringLiteral("window/width");
const QString heightKey = QStringLiteral("window/height");
const QString tourCompletedKey = QStringLiteral("app_tour_option:completed");
const QString tourReplayKey = QStringLiteral("app_tour_option:replay");

// Only the options found on the command line: asking isSet about an option the parser does not define warns.
bool isOptionGiven(const QCommandLineParser* parser, const QString& name)
{
    return parser && parser->optionNames().contains(name);
}

// A device test from the command line waits in event loops of its own, which a modal callout above them would hold.
bool isDeviceTestGiven(const QCommandLineParser* parser)
{
    static const QStringList deviceTests{QStringLiteral("read-game"),        QStringLiteral("write-game"),
                                         QStringLiteral("read-save"),        QStringLiteral("write-save"),
                                         QStringLiteral("read-rtc"),         QStringLiteral("write-rtc"),
                                         QStringLiteral("binary-save-test"), QStringLiteral("binary-game-test")};
    for (const QString& name : deviceTests) {
        if (isOptionGiven(parser, name))
            return true;
    }
    return false;
}

// The stored size comes from the user's settings file: a size beyond the screen would make a window, and buffers, of
// that size. Bounded by the screen's available area and by the window's normal minimum.
QSize boundedWindowSize(const QWidget* window, const QSize& size)
{
    // The minimum is applied last and therefore wins. A stored 5000 x 10 on a screen with 1920 x
    // 1040 available is first cut to 1920 x 10, then its height is raised to the minimum. Without
    // a screen the result is the minimum itself.
    const QSize minimum(Window::DefaultWidth, Window::DefaultHeight);
    const QScreen* screen = window->screen();
    const QSize available = screen ? screen->availableGeometry().size() : minimum;
    return size.boundedTo(available).expandedTo(minimum);
}

} // namespace

Window::Window(GameHost* host, DeviceManager* deviceManager, DeviceUpdateManager* deviceUpdateManager,
               QCommandLineParser* parser, QWidget* parent)
    : QMainWindow(parent), host(host), deviceManager(deviceManager), deviceUpdateManager(deviceUpdateManager)
{
    central = new QWidget(this);
    body = new QWidget(this);
    auto* layout = new QVBoxLayout();

    tourForced = isOptionGiven(parser, QStringLiteral("app-tour"));
    // A device test counts as a request to skip, and in shouldStartApplicationTour skipping
    // outranks a forced tour.
    tourSkipped = isOptionGiven(parser, QStringLiteral("skip-app-tour")) || isDeviceTestGiven(parser);
    performanceProfiling = isOptionGiven(parser, QStringLiteral("perf-profile"));
    connectivityChecker = new NetworkConnectivityChecker(this);

    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_StyledBackground);
    uiutil::setObjectAndAccessibleName(this, this, QStringLiteral("main"));

    SettingsStore* settings = SettingsStore::instance();
    resize(boundedWindowSize(
        this, QSize(settings->getInt(widthKey, DefaultWidth), settings->getInt(heightKey, DefaultHeight))));
    setMinimumSize(DefaultWidth, DefaultHeight);

    titleSuffix = QStringLiteral("(Nightly)");
    setWindowTitle(QStringLiteral("Vistrel") + QStringLiteral(" ") + titleSuffix);
    setAutoFillBackground(true);

    // The order from here to the navigator matters, as each part takes pointers to earlier ones:
    // the host and the settings window take the game view, the router takes the settings window,
    // the bar takes the router, and the navigator takes the bar.
    emulator = new Emulator(deviceManager, this);

    // The view's shared pointer is the dialogs' only owner; the window is only where their boxes appear.
    auto dialogs = std::make_shared<DesktopEmulatorDialogs>(this);
    // Connected while the local pointer still holds the dialogs; after the move below it is empty.
    connect(dialogs.get(), &DesktopEmulatorDialogs::onRequestCorePause, host, &GameHost::requestPause);
    connect(dialogs.get(), &DesktopEmulatorDialogs::onRequestCoreResume, host, &GameHost::requestResume);
    emulator->setDialogs(std::move(dialogs));

    connect(emulator, &Emulator::onIncompatibleDriver, this, &Window::showIncompatibleDriverAlert);
    host->setup(deviceManager, emulator);

    settingsWindow = new SettingsWindow(host, deviceManager, emulator, this);
    router = new ViewRouter(host, deviceManager, emulator, settingsWindow, body);
    navbar = new Navbar(emulator, deviceManager, router, settingsWindow, parser, this);
    navigator = new AppNavigator(navbar, this);
    discordRichPresence = new DiscordRichPresence(this);
    settingsWindow->setDiscordRichPresence(discordRichPresence);

    layout->addWidget(navbar);
    layout->addWidget(body);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setAlignment(Qt::AlignTop);
    central->setLayout(layout);
    setCentralWidget(central);
    uiutil::setObjectAndAccessibleName(this, central, QStringLiteral("centralWidget"));
    uiutil::setObjectAndAccessibleName(this, body, QStringLiteral("bodyWidget"));

    // Each step of the animation writes the window's themeColor property; a change of colour lasts
    // 1000 ms.
    themeAnimation = new QPropertyAnimation(this, "themeColor", this);
    themeAnimation->setDuration(1000);

    // Before setupConnections, whose navigation bar part connects to the toast manager, and after
    // the navbar, which provides the anchor.
    setupToasts();
    setupConnections();
    setupGameEndConnections();
    // Where the window is not shown soon (no reader yet, the terms first), the probes do not wait for it.
    QTimer::singleShot(StartupSettleFallbackMs, this, &Window::settleStartup);
    emit onReady();
}

// Called by both the first paint and the fallback timer. Whichever comes first emits the signal
// that starts the automatic logins; the flag turns later calls into no-ops.
void Window::settleStartup()
{
    if (startupSettled)
        return;
    startupSettled = true;
    emit onStartupSettled();
}

void Window::paintEvent(QPaintEvent* event)
{
    QMainWindow::paintEvent(event);
    // A zero timer lets the paint finish and return to the event loop first. Several paints may
    // queue a call each before the first one runs, which the flag in settleStartup absorbs.
    if (!startupSettled)
        QTimer::singleShot(0, this, &Window::settleStartup);
}

Window::~Window()
{
    // The game thread has to stop before the objects it may call into are destroyed. If shutdown
    // was already called, this does nothing.
    shutdown();
    // Not a child of the window: no event loop may follow to carry out a deferred deletion.
    delete settingsWindow;
    // The game view is null here when shutdown had to leave it alive, and is then skipped.
    for (QObject* object : std::initializer_list<QObject*>{emulator, router, navbar}) {
        if (object)
            object->deleteLater();
    }
}

void Window::shutdown()
{
    // Sets the flag and tests its old value in one step, so the work is done once even if a close
    // and the destructor both ask for it.
    if (std::exchange(shutDown, true))
        return;
    // The tour and the message boxes run event loops of their own; they are ended before the wait
    // for the game thread.
    stopApplicationTour();
    uiutil::closeAllMessageBoxes();
    if (!host->stopRetroThread() && emulator) {
        // The host's thread still runs and may call into the view: it is taken out of the window and left alive.
        emulator->hide();
        // Without a parent the view is not deleted along with the window's children. Clearing the
        // member then makes isGameRunning report false and the destructor pass it over.
        emulator->setParent(nullptr);
        emulator = nullptr;
    }
    discordRichPresence->shutdown();
    // Files made for another program to read (a photo dragged out) go with their owners, which an ending process may
    // leave standing.
    qDeleteAll(findChildren<QTemporaryFile*>());
}

void Window::setupConnections()
{
    connect(emulator, &Emulator::onFullscreenToggle, this, &Window::toggleFullscreen);
    connect(emulator, &Emulator::onRequestShutdown, this, &Window::disableFullscreen);
    connect(emulator, &Emulator::onReady, this, &Window::handleGameStarted);
    // Receivers run in the order they were connected: the window asks for its old size first, then
    // the lambda below gives the live background the window's size and restarts it.
    connect(emulator, &Emulator::onShutdown, this, &Window::restoreDefaultWindowState);
    connect(emulator, &Emulator::onShutdown, this, [this] {
        showBackgroundStill(false);
        if (background)
            background->startAnimation();
    });
    connect(emulator, &Emulator::onMouseCapture, navbar, &Navbar::handleMouseCapture);
    connect(emulator, &Emulator::onReady, this, &Window::initPerformanceProfiling);
    connect(emulator, &Emulator::onShutdown, this, &Window::stopPerformanceProfiling);
    connect(emulator, &Emulator::onReady, this, &Window::updateDiscordRichPresence);
    connect(emulator, &Emulator::onShutdown, discordRichPresence, &DiscordRichPresence::clearActivity);
    connect(discordRichPresence, &DiscordRichPresence::onOpenUrlRequested, this,
            [](const QUrl& url) { uiutil::openWebPage(url); });
    connect(this, &Window::onClose, settingsWindow, &QWidget::close);
    // animateThemeColor only sets the two end colours and emits this signal; the animation starts
    // here.
    connect(this, &Window::onThemeCurrentColorChanged, this, [this] { themeAnimation->start(); });
    // The window itself is repainted at each step, besides the gradients that the colour's setter
    // updates.
    connect(
        themeAnimation, &QVariantAnimation::valueChanged, themeAnimation, [this] { update(); }, Qt::DirectConnection);
    connect(router, &ViewRouter::onCoverArtColorChange, this, &Window::animateThemeColor);
    connect(router, &ViewRouter::onPiPEnabled, this, &Window::enablePiPMode);
    connect(router, &ViewRouter::onPiPDisabled, this, &Window::disablePiPMode);
    connect(this, &Window::onStartupSettled, this, &Window::attemptAutoLogin);
    // Last, because these connect to the toast manager and to widgets inside the navigation bar
    // and the router.
    setupNavbarConnections();
    setupDeviceConnections();
}

void Window::setupToasts()
{
    // A child object, so that it goes with the window whose toasts it places.
    toastManager = new ToastManager(this, this);
    toastManager->setAnchor(navbar->getNotificationButton());
}

void Window::setupNavbarConnections()
{
    connect(this, &Window::onClose, navbar->getAboutWindow(), &QWidget::close);
    connect(router, &ViewRouter::onCoverArtColorChange, navbar->getLogoDropdown(), &NavbarLogoDropdown::setThemeColor);
    connect(this, &Window::windowResizeEvent, navbar->getDeviceSwitcher(), &DeviceSwitcher::handleWindowResizeEvent);
    connect(navbar->getDeviceSwitcher(), &DeviceSwitcher::onDeviceSwitching, router->getCartDetailsWidget(),
            &CartDetailsWidget::handleDeviceSwitching);
    connect(this, &Window::windowResizeEvent, toastManager, &ToastManager::updatePositions);
    connect(this, &Window::windowResizeEvent, navbar->getNotificationButton(),
            &NavbarNotificationButton::handleWindowResizeEvent);
    connect(router, &ViewRouter::onCoverArtColorChange, toastManager, &ToastManager::setTheme);
}

void Window::setupGameEndConnections()
{
    connect(emulator, &Emulator::onSaveWriteFailed, this, &Window::handleSaveWriteFailed);
    // The host may have no watchdog; a stuck game is then not reported here.
    if (CoreWatchdog* watchdog = host->getWatchdog())
        connect(watchdog, &CoreWatchdog::onCoreStuck, this, &Window::handleCoreStuck);
}

void Window::handleCoreStuck()
{
    // The host is asked nothing more: the view only stops showing the game.
    emulator->shutdown();
    NotificationService::instance()->addNotification(
        tr("Game Stopped Responding"),
        tr("The game stopped responding and has been stopped. The save on the cartridge and the copies in the vault "
           "are kept as they were. Please close Vistrel and open it again to play."),
        {}, QString(), true, 0);
}

// Two facts choose one of four texts: whether the write had begun, and whether the vault holds the
// save. With begun false and the save kept, the message says that the cartridge is unchanged and
// names the vault; with begun true it warns of a half-written save.
void Window::handleSaveWriteFailed(bool begun)
{
    const QString vault = QDir::toNativeSeparators(QDir(Paths::getAppDataPath()).filePath(QStringLiteral("vault")));
    // Without a game view nothing can confirm the copy, so the message says it could not be
    // confirmed.
    const bool kept = emulator && emulator->isSaveKeptInVault();
    // Only a write that never began leaves the cartridge as it was.
    QString text;
    if (!begun)
        text = kept ? tr("The game's save could not be written to the cartridge, so the save on the cartridge is "
                         "unchanged. The game's save is kept in the vault: %1")
                    : tr("The game's save could not be written to the cartridge, so the save on the cartridge is "
                         "unchanged. No copy of it could be confirmed in the vault either: %1");
    else
        text = kept ? tr("The game's save could not be written whole to the cartridge, so the cartridge may now hold a "
                         "half-written save. The game's save is kept in the vault: %1")
                    : tr("The game's save could not be written whole to the cartridge, so the cartridge may now hold a "
                         "half-written save. No copy of it could be confirmed in the vault either: %1");
    text = text.arg(vault);
    NotificationService::instance()->addNotification(tr("Save Not Written"), text, {}, QString(), true, 0);
}

void Window::setupDeviceConnections()
{
    if (!deviceManager)
        return;
    connect(deviceManager, &DeviceManager::onActiveDeviceChanged, host, &GameHost::loadCore);
    // The reader can be deleted before a queued call runs, so the call holds it by a guarded pointer.
    connect(deviceManager, &DeviceManager::onActiveDeviceChanged, this, [this](DeviceBase*, DeviceBase* newDevice) {
        // Posted to the event loop, so the input state learns of the new reader only after the
        // current handlers have returned. A null reader, or one deleted by then, leaves the input
        // state as it was.
        QMetaObject::invokeMethod(
            this,
            [device = QPointer<DeviceBase>(newDevice)] {
                if (device)
                    InputState::instance()->setActiveDevice(device);
            },
            Qt::QueuedConnection);
    });
    connect(deviceManager, &DeviceManager::onUpdateConnectedDevices, this, &Window::updateTitle);
    connect(deviceManager, &DeviceManager::onLost, host, &GameHost::unloadCore);
    connect(deviceManager, &DeviceManager::onLost, this, [this] {
        // The box is built on first use, so there may be none to close.
        if (firmwareUpdateDisclaimer)
            firmwareUpdateDisclaimer->close();
    });
    connect(deviceManager, &DeviceManager::onMissing, settingsWindow, &QWidget::hide);
    connect(deviceManager, &DeviceManager::onLost, this, &Window::resetTheme);
    DeviceController* controller = deviceManager->getDeviceController();
    connect(controller, &DeviceController::onCartridgeDisconnected, this, &Window::resetTheme);
    // The handler has two overloads; this picks the one that also takes the kind of extra message.
    connect(controller, &DeviceController::onOperationAlert, this,
            qOverload<QString, QString, ErrorMessages::ExtraMessage>(&Window::handleOperationAlert));
    // Queued: the tour's modal loops would otherwise hold back every later receiver of the connect signal.
    connect(controller, &DeviceController::onCartridgeConnected, this, &Window::startApplicationTour,
            Qt::QueuedConnection);
    connect(controller, &DeviceController::onCartridgeDisconnected, this, &Window::stopApplicationTour);
    connect(deviceManager, &DeviceManager::onLost, this, &Window::stopApplicationTour);
    // A reader that could not open its port for lack of permission reports it from its own thread.
    connect(deviceManager, &DeviceManager::onUpdateConnectedDevices, this,
            [this](QMap<QString, DeviceBase*> connectedDevices, DeviceBase*) {
                // The signal brings the whole map of readers, so one already known comes by again.
                // The unique flag keeps it from being connected twice; Qt honours that flag for
                // member functions but not for lambdas, hence the separate handler.
                for (DeviceBase* device : connectedDevices) {
                    if (device)
                        connect(device, &DeviceBase::onDevicePermissionDenied, this,
                                &Window::handleDevicePermissionDenied,
                                Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
                }
            });
}

// Applies a colour at once. For a gradual change use animateThemeColor, which leaves
// currentThemeColor to follow step by step.
void Window::setThemeColor(const QColor& color)
{
    currentThemeColor = color;
    updateBackgroundGradients();
}

void Window::animateThemeColor(const QColor& color)
{
    targetThemeColor = color;
    // Starts from the colour now shown, not from the previous target, so a change that comes in
    // the middle of an animation goes on without a jump.
    themeAnimation->setStartValue(currentThemeColor);
    themeAnimation->setEndValue(targetThemeColor);
    emit onThemeCurrentColorChanged();
}

void Window::resetTheme()
{
    animateThemeColor(defaultThemeColor);
    themeAnimation->start();
}

namespace {

// Turns a colour around the colour wheel, keeping saturation, value and alpha. A hue of 350 turned
// by 15 gives 365 % 360 = 5. The second addition of 360 brings a negative remainder back into 0 to
// 359, so negative turns work too.
QColor turnHue(const QColor& color, int degrees)
{
    int hue = 0;
    int saturation = 0;
    int value = 0;
    int alpha = 0;
    color.getHsv(&hue, &saturation, &value, &alpha);
    // An achromatic colour reports hue -1; with saturation 0 any hue gives the same grey.
    hue = ((hue + degrees) % 360 + 360) % 360;
    return QColor::fromHsv(hue, saturation, value, alpha);
}

} // namespace

void Window::updateBackgroundGradients()
{
    // The background is made at the first show; colours set earlier are kept in currentThemeColor
    // and applied by setupBackground.
    if (!background)
        return;
    // Three gradients follow the theme and the fourth is a fixed, half transparent grey. A theme
    // hue of 200 gives 380 % 360 = 20 for the first, 215 for the second and 200 for the third.
    background->setGradients({{0.95f, 0.44f, 0.5f, turnHue(currentThemeColor, 180)},
                              {0.9f, 1.0f, 0.5f, turnHue(currentThemeColor, 15)},
                              {0.1f, 1.5f, 0.8f, currentThemeColor},
                              {0.55f, 0.2f, 0.8f, QColor(32, 32, 32, 128)}});
}

// Runs at each show of the window but creates the background only once. While a still picture
// stands in for it, the live one must remain hidden, so the method leaves early.
void Window::setupBackground()
{
    if (!background) {
        background = new GradientBackground(this);
        // Keeps the background below the central widget, so that the pages and the bar are drawn
        // over it.
        background->stackUnder(central);
        updateBackgroundGradients();
    }
    if (isBackgroundStill())
        return;
    background->setGeometry(0, 0, width(), height());
    background->show();
    // During a game the animation rests; the game's end starts it again.
    if (!isGameRunning())
        background->startAnimation();
}

bool Window::isBackgroundStill() const
{
    // Asks whether the label would be visible if the window were. A plain isVisible is false while
    // the window itself is hidden, as during the switch to fullscreen, and showEvent would then
    // bring the live background back in the middle of a game.
    return backgroundStill && backgroundStill->isVisibleTo(this);
}

void Window::showEvent(QShowEvent* event)
{
    setupBackground();
    QMainWindow::showEvent(event);
}

void Window::hideEvent(QHideEvent* event)
{
    // A hidden window needs no animation; setupBackground starts it again at the next show unless
    // a game runs.
    if (background)
        background->stopAnimation();
    QMainWindow::hideEvent(event);
}

bool Window::isGameRunning() const
{
    // The member is null once shutdown has given up the view, which counts as no game.
    return emulator && emulator->isRunning();
}

void Window::setWindowContext(bool fullscreen, bool pip)
{
    CrashReporter::setContext(QStringLiteral("window"),
                              {{QStringLiteral("fullscreen"), fullscreen}, {QStringLiteral("pip"), pip}});
}

void Window::toggleFullscreen(bool isNotFullScreen)
{
    // The argument is true when the window is to enter fullscreen. A hidden window takes the other
    // branch, where disableFullscreen returns at once.
    if (isVisible() && isNotFullScreen)
        enableFullscreen();
    else
        disableFullscreen();
}

void Window::enableFullscreen()
{
    // Painting stays off until enterFullscreen turns it on again, so the steps in between are not
    // drawn. Each path that disables updates here depends on that queued call.
    setUpdatesEnabled(false);
    hide();
    // While this is set, resizeEvent does not store sizes: the window may already be growing
    // before isFullScreen reports it.
    enteringFullscreen = true;
    // Taken before the window grows; handleFullscreenLeft puts it back.
    savedGeometry = geometry();
    navbar->hide();
    settingsWindow->setMainWindowFullscreen(true);
    settingsWindow->close();
    // Queued, so that the hiding above is processed by the event loop before the window is shown
    // again in its new state.
    QMetaObject::invokeMethod(this, &Window::enterFullscreen, Qt::QueuedConnection);
    setWindowContext(true, false);
    syncFullscreenButton();
}

void Window::enterFullscreen()
{
    showFullScreen();
    setUpdatesEnabled(true);
}

void Window::disableFullscreen()
{
    // Also called whenever a shutdown is requested, so a window that is not fullscreen must pass
    // through unchanged.
    if (!isVisible() || !isFullScreen())
        return;
    showNormal();
    navbar->show();
    settingsWindow->setMainWindowFullscreen(false);
    setWindowContext(false, false);
    syncFullscreenButton();
}

void Window::handleFullscreenEntered()
{
    // From here isFullScreen itself keeps the size from being stored. The steps below repeat part
    // of enableFullscreen on purpose: the system can make the window fullscreen without that
    // method, and then this is the only place that hides the bar.
    enteringFullscreen = false;
    navbar->hide();
    settingsWindow->setMainWindowFullscreen(true);
    settingsWindow->close();
    syncFullscreenButton();
}

void Window::handleFullscreenLeft()
{
    navbar->show();
    settingsWindow->setMainWindowFullscreen(false);
    // Not valid if the window became fullscreen without enableFullscreen having saved a geometry;
    // the window then keeps what the system gives it.
    if (savedGeometry.isValid())
        setGeometry(savedGeometry);
    syncFullscreenButton();
}

void Window::syncFullscreenButton()
{
    // The button belongs to the game's controls, so it is updated only during a game. It shows the
    // window's real state, however that state came about.
    if (!isGameRunning() || !router)
        return;
    if (EmulatorContainer* container = router->getEmulatorContainer()) {
        if (EmulatorControls* controls = container->getControls(); controls && controls->fullscreenButton)
            controls->fullscreenButton->setChecked(isFullScreen());
    }
}

void Window::enablePiPMode()
{
    savedGeometry = geometry();
    // Both the flags and the geometry are put back by disablePiPMode.
    savedWindowFlags = windowFlags();
    navbar->hide();
    settingsWindow->close();
    // Set before the resize below, so that the picture-in-picture size is not stored as the window's size.
    emulator->setPiPMode(true);
    const QScreen* screen = this->screen();
    const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, DefaultWidth, DefaultHeight);
    const int margin = 15;
    // A quarter of the available width and height, placed 15 from the lower right corner. With
    // 1920 x 1040 at the origin: 480 x 260, x = 1920 - 480 - 15 = 1425 and y = 1040 - 260 - 15 =
    // 765. Adding the area's own x and y keeps this right on a second screen.
    const int w = available.width() / 4;
    const int h = available.height() / 4;
    const int x = available.x() + available.width() - w - margin;
    const int y = available.y() + available.height() - h - margin;
    // Sets minimum and maximum alike; disablePiPMode has to lift both before the window can grow
    // again.
    setFixedSize(w, h);
    setGeometry(x, y, w, h);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint |
                   Qt::WindowStaysOnTopHint);
    setWindowContext(false, true);
    // Qt hides a window whose flags change, so it has to be shown again. The same holds in
    // disablePiPMode.
    show();
}

void Window::disablePiPMode()
{
    setWindowFlags(savedWindowFlags);
    // The fixed size must go before the geometry is restored, or the old size would be clipped to
    // the small one. The limits are those of play, since the mode is entered from a game.
    setMinimumSize(playMinimumWidth, playMinimumHeight);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    setGeometry(savedGeometry);
    emulator->setPiPMode(false);
    setWindowContext(false, false);
    show();
}

void Window::handleGameStarted()
{
    NotificationService::instance()->dismissAllToasts();
    // Remembered before the limits change and before fullscreen; restoreDefaultWindowState returns
    // to it after the game.
    savedSize = size();
    setMinimumSize(playMinimumWidth, playMinimumHeight);
    // changeEvent sets fullscreenOnPlay when the window is maximized or fullscreen while no game
    // runs, so a game started from a maximized window opens in fullscreen.
    if (fullscreenOnPlay || isFullScreen()) {
        // A window that is already fullscreen gets no state change event, so the steps that event
        // would bring are done here directly.
        if (isFullScreen())
            handleFullscreenEntered();
        else
            enableFullscreen();
    }
    fullscreenOnPlay = false;
    if (background)
        background->stopAnimation();
    // After the animation has stopped, so that the picture taken is the frame at which it rests.
    showBackgroundStill(true);
}

void Window::showBackgroundStill(bool still)
{
    if (!background)
        return;
    if (!still) {
        if (backgroundStill)
            backgroundStill->hide();
        // Gives back the full size that was taken away when the still replaced the widget.
        background->setGeometry(0, 0, width(), height());
        background->show();
        return;
    }
    // A visible OpenGL widget is composited with the whole window at every frame of the game, although the
    // animation rests: during play a picture of it stands in its place.
    const QImage picture = background->grabFramebuffer();
    // Without a picture the live background stays in view, at rest.
    if (picture.isNull())
        return;
    if (!backgroundStill) {
        backgroundStill = new QLabel(this);
        backgroundStill->setObjectName(QStringLiteral("backgroundStill"));
        backgroundStill->setAttribute(Qt::WA_TransparentForMouseEvents);
        // The picture is taken once and stretched to the label, so it goes on filling the window
        // when resizeEvent enlarges the label.
        backgroundStill->setScaledContents(true);
    }
    backgroundStill->setPixmap(QPixmap::fromImage(picture));
    backgroundStill->setGeometry(background->geometry());
    // Takes the same place in the stacking order as the background it replaces.
    backgroundStill->stackUnder(central);
    backgroundStill->show();
    // Shrunk before it hides, the widget gives back its window-sized colour and depth buffers for the whole game
    // (a hidden widget is resized only at its next show). It gets them again at its size when the game ends.
    background->setGeometry(0, 0, 1, 1);
    background->hide();
}

void Window::restoreDefaultWindowState()
{
    // Undoes the smaller play minimum first; a size saved before the game is then applied within
    // the normal limits.
    setMinimumSize(DefaultWidth, DefaultHeight);
    if (savedSize.isValid())
        resize(savedSize);
    // The window may have been moved during play, so its restored size can reach beyond the
    // screen; it is then centred.
    if (uiutil::isOutsideAvailableGeometry(this))
        uiutil::centerOnScreen(this);
    // A small window hides the bar and the play controls in resizeEvent, so both are brought back
    // here for the next page and the next game.
    navbar->show();
    router->setPlayControlsVisible(true);
}

void Window::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        // These texts were set as plain strings, so they have to be fetched again in the new
        // language.
        router->setupManagePageTexts();
    } else if (event->type() == QEvent::WindowStateChange) {
        const bool fullScreen = isFullScreen();
        const bool maximized = isMaximized();
        // Outside a game the state is only remembered for the next start. During a game,
        // maximizing turns into fullscreen, an arrived fullscreen state hides the bar, and a
        // return to normal brings the bar and the old geometry back.
        if (!isGameRunning())
            fullscreenOnPlay = fullScreen || maximized;
        else if (maximized && !fullScreen)
            enableFullscreen();
        else if (fullScreen)
            handleFullscreenEntered();
        else
            handleFullscreenLeft();
    }
    QMainWindow::changeEvent(event);
}

void Window::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // While the still is shown, the live widget keeps its 1 x 1 size, so that its buffers stay
    // small.
    if (background && !isBackgroundStill())
        background->setGeometry(0, 0, width(), height());
    if (backgroundStill)
        backgroundStill->setGeometry(0, 0, width(), height());
    // Only an ordinary window size is worth keeping for the next start. Fullscreen, the way into
    // it and picture-in-picture would each overwrite the user's choice.
    if (!isFullScreen() && !enteringFullscreen && !emulator->isPiPMode()) {
        const QSize stored = boundedWindowSize(this, size());
        SettingsStore::instance()->setValue(widthKey, stored.width());
        SettingsStore::instance()->setValue(heightKey, stored.height());
    }
    if (isGameRunning()) {
        // A game lets the window shrink below its normal minimum, and the bar and controls then
        // make room for the picture. Growing back shows them again, except in fullscreen, where
        // the bar has to stay hidden.
        if (width() < DefaultWidth || height() < DefaultHeight) {
            navbar->hide();
            router->setPlayControlsVisible(false);
        } else if (!isFullScreen()) {
            navbar->show();
            router->setPlayControlsVisible(true);
        }
    }
    // Sent last, after the window's own parts have their places; the toasts, the device switcher
    // and the bell reposition themselves on it.
    emit windowResizeEvent(size());
}

void Window::closeEvent(QCloseEvent* event)
{
    // The close button of the small picture-in-picture window brings the normal window back and
    // leaves it open. The event has to be ignored, as an accepted close would delete the window.
    if (emulator->isPiPMode()) {
        disablePiPMode();
        event->ignore();
        return;
    }
    // Closes the settings and about windows, which would otherwise stay open after the main one.
    emit onClose();
    QMainWindow::closeEvent(event);
}

void Window::keyPressEvent(QKeyEvent* event)
{
    // During a game the window does not feed the hotkeys from here. The release below uses the
    // same test as the press.
    if (!isGameRunning() && isActiveWindow())
        forwardKeyToHotkeys(event->key(), true);
    QMainWindow::keyPressEvent(event);
}

void Window::keyReleaseEvent(QKeyEvent* event)
{
    if (!isGameRunning() && isActiveWindow())
        forwardKeyToHotkeys(event->key(), false);
    QMainWindow::keyReleaseEvent(event);
}

void Window::forwardKeyToHotkeys(int key, bool pressed)
{
    DeviceBase* device = emulator->getActiveDevice();
    // The hotkey is looked up under the input device chosen for the connected reader; without a
    // reader the keyboard is assumed.
    const QString identifier = device ? ControlsSettings::instance()->getActiveInputDevice(device->getProductId(), 0)
                                      : QStringLiteral("Keyboard");
    ActionHotkeySettings::instance()->handleKey(key, pressed, identifier);
}

void Window::updateTitle(QMap<QString, DeviceBase*> connectedDevices, DeviceBase* activeDevice)
{
    const QString name = QStringLiteral("Vistrel");
    // A single reader needs no telling apart, so its name and serial number appear only from two
    // connected readers on: name (product - serial) suffix.
    if (!activeDevice || connectedDevices.size() <= 1) {
        setWindowTitle(name + QStringLiteral(" ") + titleSuffix);
        return;
    }
    setWindowTitle(name + QStringLiteral(" (") + activeDevice->getProductName() + QStringLiteral(" - ") +
                   activeDevice->getSerialNumber() + QStringLiteral(") ") + titleSuffix);
}

void Window::showIncompatibleDriverAlert()
{
    // Nobody sees a box there, and it would wait for ever; the log says it.
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
        return;
    GenericAlertBox box(tr("Graphics Hardware Not Supported"),
                        tr("Your graphics hardware does not meet the minimum requirements.\n\nThis application "
                           "requires OpenGL 3.2 or higher (or OpenGL ES 2.0+).\nPlease ensure your graphics drivers "
                           "are up to date."),
                        ErrorMessages::NoExtraMessage, QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Critical,
                        nullptr);
    box.exec();
}

void Window::handleOperationAlert(QString title, QString message, ErrorMessages::ExtraMessage type)
{
    // The box below runs its own event loop, in which more alerts can arrive. Those are dropped
    // while one is open, so that failures of one operation do not stack up boxes.
    if (operationAlert)
        return;
    GenericAlertBox box(title, message, type, QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Critical, this);
    operationAlert = &box;
    box.exec();
    // The box lives on the stack and ends with this method, so the member must not go on pointing
    // to it.
    operationAlert = nullptr;
}

void Window::handleOperationAlert(QString title, QString message)
{
    handleOperationAlert(std::move(title), std::move(message), ErrorMessages::NoExtraMessage);
}

void Window::handleDevicePermissionDenied(QString portName)
{
    // One box per port for the life of the window: a port that reports the refusal again stays
    // silent, a different port gets its own box.
    if (permissionDeniedPorts.contains(portName))
        return;
    permissionDeniedPorts.insert(portName);
    auto* box = new LinuxDevicePermissionBox(this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // Does not block, unlike exec; the attribute above deletes the box when it is closed.
    box->open();
}

void Window::handleRequestApplicationUpdate(UpdateMetadata::Application metadata)
{
    // Copied into the action, since the button may be pressed long after the metadata is gone.
    const QUrl url(metadata.url);
    NotificationAction download{tr("Download"), [url] { uiutil::openWebPage(url); }};
    NotificationService::instance()->addNotification(
        tr("App Update Available"), tr("A new version of Vistrel is available."), {download}, QString(), true, 0);
}

// Built when an update is first offered: its texts are laid out and styled for a box most starts never show.
FirmwareUpdateDisclaimer* Window::getFirmwareUpdateDisclaimer()
{
    if (!firmwareUpdateDisclaimer)
        firmwareUpdateDisclaimer = new FirmwareUpdateDisclaimer(this);
    return firmwareUpdateDisclaimer;
}

void Window::handleRequestDeviceUpdate(DeviceBase* device, UpdateMetadata::DeviceUpdateType type,
                                       QString notificationKey)
{
    // An offer for a reader that is no longer the active one is dropped.
    if (!deviceManager || !device || device != deviceManager->getActiveDevice())
        return;
    // The action keeps the port's name and not the reader, which may be unplugged and deleted
    // before the button is pressed. The window is held by a guarded pointer for the same reason.
    const QString portName = device->getPortName();
    QPointer<Window> window(this);
    NotificationAction update{tr("Update"), [window, portName, type] {
                                  if (!window)
                                      return;
                                  // Core firmware, alone or with another part, needs the user's
                                  // consent first; any answer but Ok queues nothing.
                                  if (type == UpdateMetadata::CoreFirmware || type == UpdateMetadata::Both) {
                                      if (window->getFirmwareUpdateDisclaimer()->exec() != QMessageBox::Ok)
                                          return;
                                  }
                                  // Checked a second time: the box above ran an event loop, during
                                  // which the window may have been deleted.
                                  DeviceUpdateManager* queue = window ? window->deviceUpdateManager : nullptr;
                                  if (!queue)
                                      return;
                                  // The queue belongs to the application's worker thread and has no lock.
                                  const UpdateItem item{portName, type};
                                  QMetaObject::invokeMethod(
                                      queue, [queue, item] { queue->enqueueUpdate(item); }, Qt::QueuedConnection);
                              }};
    NotificationService::instance()->addNotification(tr("Device Update Available"),
                                                     tr("A firmware update is available for your Tessik device."),
                                                     {update}, notificationKey, true, 0);
}

bool Window::shouldStartApplicationTour() const
{
    // Skipping wins over everything else. Otherwise one reason is enough: the tour was never
    // completed, the command line forces it, or a replay is set to ON. A completed tour with
    // replay OFF and no option does not start.
    if (tourSkipped)
        return false;
    SettingsStore* settings = SettingsStore::instance();
    return !settings->getBool(tourCompletedKey, false) || tourForced ||
           settings->getString(tourReplayKey, QStringLiteral("OFF")) == QLatin1String("ON");
}

bool Window::hasConnectedCartridge() const
{
    DeviceBase* device = deviceManager ? deviceManager->getActiveDevice() : nullptr;
    const Cartridge::ConstPtr cartridge = device ? device->getCartridge() : nullptr;
    return cartridge && cartridge->isConnected;
}

// Lists the tour's stops in the order they are shown. Each names the widget to point at, its title
// and text, then the tab, page and submenu that must be open for the widget to be in view, and a
// link that may be empty.
QList<AppTour::Step> Window::applicationTourSteps()
{
    CartDetailsWidget* launcher = router->getCartDetailsWidget();
    StartControllerWidget* startControls = launcher->getStartControllerWidget();
    const int8_t noView = -1;
    QList<AppTour::Step> steps;
    steps.append({navbar->getMenu()->getTabContainer(), tr("Main Hub"),
                  tr("Choose between playing the game, transferring data or accessing more info."), AppNavigator::Play,
                  ViewRouter::GameLauncher, AppNavigator::NoSubmenu, QUrl()});
    steps.append({navbar->getMenu()->getPlayTab(), tr("Play Tab"),
                  tr("Learn more about your game, or have a play session on the in-app emulator."), AppNavigator::Play,
                  ViewRouter::GameLauncher, AppNavigator::NoSubmenu, QUrl()});
    steps.append({startControls->getStartButton(), tr("Start Play Session"),
                  tr("Launch the in-app emulator for an authentic, accurate experience."), AppNavigator::Play,
                  ViewRouter::GameLauncher, AppNavigator::NoSubmenu, QUrl()});
    steps.append({startControls->getSettingsButton(), tr("Vistrel Settings"),
                  tr("Configure parameters to make the app your own."), AppNavigator::Play, ViewRouter::GameLauncher,
                  AppNavigator::NoSubmenu, QUrl()});
    steps.append({startControls->getVaultButton(), tr("Save Vault"),
                  tr("Access and manage saves created automatically in the <a href=\"#\" style='color: white'>Save "
                     "Vault</a>."),
                  AppNavigator::Play, ViewRouter::GameLauncher, AppNavigator::NoSubmenu,
                  QUrl(supportlinks::saveVaultArticle())});
    steps.append({navbar->getDeviceSwitcher()->getActiveDeviceWidget(), tr("Device Switcher"),
                  tr("Select between multiple Tessik devices connected to the same computer."), AppNavigator::Play,
                  ViewRouter::GameLauncher, AppNavigator::NoSubmenu, QUrl()});
    steps.append({launcher->getPropertiesWidget(), tr("Counterfeit Detection"),
                  tr("Your cartridge has been analysed for some of the most common counterfeit markers."),
                  AppNavigator::Play, ViewRouter::GameLauncher, AppNavigator::NoSubmenu, QUrl()});
    // This stop opens the tab without asking for a certain page, hence noView.
    steps.append({navbar->getMenu()->getDataTab(), tr("Data Tab"),
                  tr("Backup, transfer and manage official/homebrew game and save data."), AppNavigator::Data, noView,
                  AppNavigator::NoSubmenu, QUrl()});
    // The submenu's items are counted from one less than the navigator's submenu numbers.
    steps.append({navbar->getSubmenu()->getItem(AppNavigator::BackupSave - 1), tr("Backup Save"),
                  tr("Create digital copies of your save data."), AppNavigator::Data, ViewRouter::BackupSave,
                  AppNavigator::BackupSave, QUrl()});
    steps.append({router->getBackupSavePage()->getPageActionButton(), tr("Start Backup Session"),
                  tr("Begin archiving the save data."), AppNavigator::Data, ViewRouter::BackupSave,
                  AppNavigator::BackupSave, QUrl()});
    return steps;
}

void Window::startApplicationTour()
{
    // Started by a queued call: the cartridge may have gone again, and a second connect must not nest a tour.
    if (runningTour || !shouldStartApplicationTour() || !hasConnectedCartridge())
        return;
    const QPointer<Window> self(this);
    // A local owner: the tour is freed when this method ends, also on the early return after the
    // window's deletion.
    const std::unique_ptr<AppTour> tour = std::make_unique<AppTour>(applicationTourSteps(), this, navigator, nullptr);
    runningTour = tour.get();
    tour->start();
    // start returns only after the tour's modal loops. If the window was deleted in them, its
    // members must not be touched.
    if (!self)
        return;
    runningTour = nullptr;
    SettingsStore* settings = SettingsStore::instance();
    // Written after whatever ended the tour, so one cut short by a lost cartridge counts as
    // completed too. Replay is switched off and the command line's request is used up, so the next
    // cartridge does not start it again.
    settings->setValue(tourCompletedKey, true);
    settings->setValue(tourReplayKey, QStringLiteral("OFF"));
    tourForced = false;
}

void Window::stopApplicationTour()
{
    // Only asks the tour to end; startApplicationTour still owns it and clears the pointer once
    // start has returned.
    if (runningTour)
        runningTour->stop();
}

void Window::updateDiscordRichPresence()
{
    // Without a reader or a cartridge there is nothing to name, and the activity is left as it is.
    DeviceBase* device = deviceManager ? deviceManager->getActiveDevice() : nullptr;
    if (!device)
        return;
    const Cartridge::ConstPtr cartridge = device->getCartridge();
    if (!cartridge)
        return;
    discordRichPresence->setActivity(QStringLiteral("on %1").arg(device->getProductName()),
                                     QStringLiteral("\"%1\"").arg(cartridge->name));
}

void Window::initPerformanceProfiling()
{
    // Set at each game start, also to false, so the view follows the command line's option.
    emulator->setProfilingEnabled(performanceProfiling);
    if (performanceProfiling)
        qInfo() << "Performance profiling enabled via command line argument";
}

void Window::stopPerformanceProfiling()
{
    // An average of 0 or less means that no frame was measured, so there is nothing to log. The
    // value is read before profiling is switched off.
    if (!performanceProfiling || emulator->getAverageRenderTime() <= 0)
        return;
    qInfo() << "Final render performance - Average:" << emulator->getAverageRenderTime() << "ms";
    emulator->setProfilingEnabled(false);
    qInfo() << "Performance profiling disabled";
}

// Runs once, after startup has settled. Each login is handed to the connectivity checker as the
// step that follows its check of the service's host, so starting the window does not wait for the
// network.
void Window::attemptAutoLogin()
{
    QPointer<RAController> raController = host->getRAController();
    connectivityChecker->checkHostAvailability(QUrl(RAController::getServiceUrl()), [raController] {
        // The answer may come after the controller is gone, which the guarded pointer shows. The
        // queued call lets the login run in the thread the controller belongs to.
        if (raController)
            QMetaObject::invokeMethod(raController, &RAController::loginWithSavedCredentials, Qt::QueuedConnection);
    });
    QPointer<DiscordRichPresence> discord = discordRichPresence;
    connectivityChecker->checkHostAvailability(QUrl(DiscordRichPresence::getServiceUrl()), [discord] {
        if (discord)
            QMetaObject::invokeMethod(discord, &DiscordRichPresence::autoLogin, Qt::QueuedConnection);
    });
}
