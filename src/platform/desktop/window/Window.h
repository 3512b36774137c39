#pragma once

#include "device/DeviceBase.h"
#include "device/ErrorMessages.h"
#include "platform/desktop/window/AppTour.h"
#include "services/UpdateMetadata.h"

#include <QColor>
#include <QMainWindow>
#include <QMap>
#include <QPointer>
#include <QRect>
#include <QSet>
#include <QSize>
#include <QString>

#include <memory>

class DeviceManager;
class DeviceUpdateManager;
class DesktopEmulatorDialogs;
class DiscordRichPresence;
class Emulator;
class FirmwareUpdateDisclaimer;
class GameHost;
class GenericAlertBox;
class GradientBackground;
class Navbar;
class NetworkConnectivityChecker;
class QCommandLineParser;
class QLabel;
class QPropertyAnimation;
class SettingsWindow;
class ToastManager;
class ViewRouter;

// The main window: builds the game view, the emulation host, the settings window, the router and the top bar, and
// switches between the normal window, full screen and picture-in-picture during play. It deletes itself when closed.
class Window : public QMainWindow
{
    Q_OBJECT
    Q_PROPERTY(QColor themeColor READ themeColor WRITE setThemeColor)

public:
    static constexpr int DefaultWidth = 1100;
    static constexpr int DefaultHeight = 675;

    Window(GameHost* host, DeviceManager* deviceManager, DeviceUpdateManager* deviceUpdateManager,
           QCommandLineParser* parser, QWidget* parent = nullptr);
    ~Window() override;

    // What the deletion must do for the user, for an exit that ends the process without it: the tour and message
    // boxes end, "RetroThread" stops (bounded; a thread that does not stop takes the game view out of the window), and
    // the Discord presence is cleared. Repeatable; the destructor runs it first.
    void shutdown();

    QColor themeColor() const { return currentThemeColor; }
    void setThemeColor(const QColor& color);

    Emulator* getEmulator() const { return emulator; }
    ViewRouter* getRouter() const { return router; }
    Navbar* getNavbar() const { return navbar; }
    SettingsWindow* getSettingsWindow() const { return settingsWindow; }
    DiscordRichPresence* getDiscordRichPresence() const { return discordRichPresence; }
    AppNavigator* getNavigator() const { return navigator; }
    FirmwareUpdateDisclaimer* getFirmwareUpdateDisclaimer();
    ToastManager* getToastManager() const { return toastManager; }
    bool shouldStartApplicationTour() const;
    AppTour* getRunningTour() const { return runningTour; }

signals:
    void onReady();
    // Once, after the window's first frame (or a short while after the start when it is not shown): the network
    // probes and services that need not delay that frame start here.
    void onStartupSettled();
    void onClose();
    void onThemeCurrentColorChanged();
    void windowResizeEvent(QSize size);

public slots:
    void toggleFullscreen(bool isNotFullScreen);
    void enableFullscreen();
    void disableFullscreen();
    void enterFullscreen();
    void enablePiPMode();
    void disablePiPMode();
    void resetTheme();
    void updateTitle(QMap<QString, DeviceBase*> connectedDevices, DeviceBase* activeDevice);
    void handleRequestApplicationUpdate(UpdateMetadata::Application metadata);
    void handleRequestDeviceUpdate(DeviceBase* device, UpdateMetadata::DeviceUpdateType type, QString notificationKey);
    void handleOperationAlert(QString title, QString message, ErrorMessages::ExtraMessage type);
    void handleOperationAlert(QString title, QString message);
    void handleDevicePermissionDenied(QString portName);
    void startApplicationTour();
    void stopApplicationTour();
    void updateDiscordRichPresence();
    void initPerformanceProfiling();
    void stopPerformanceProfiling();
    void restoreDefaultWindowState();
    void attemptAutoLogin();
    GradientBackground* getBackground() const { return background; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    static constexpr int StartupSettleFallbackMs = 2000;

    void setupConnections();
    void settleStartup();
    void setupDeviceConnections();
    void setupNavbarConnections();
    void setupToasts();
    void setupGameEndConnections();
    void handleSaveWriteFailed(bool begun);
    void handleCoreStuck();
    void animateThemeColor(const QColor& color);
    void updateBackgroundGradients();
    void setupBackground();
    void showBackgroundStill(bool still);
    bool isBackgroundStill() const;
    void syncFullscreenButton();
    void handleFullscreenEntered();
    void handleFullscreenLeft();
    void handleGameStarted();
    void showIncompatibleDriverAlert();
    void forwardKeyToHotkeys(int key, bool pressed);
    bool isGameRunning() const;
    bool hasConnectedCartridge() const;
    QList<AppTour::Step> applicationTourSteps();
    void setWindowContext(bool fullscreen, bool pip);

    GameHost* host = nullptr;
    Emulator* emulator = nullptr;
    Navbar* navbar = nullptr;
    GradientBackground* background = nullptr;
    QLabel* backgroundStill = nullptr;
    ViewRouter* router = nullptr;
    SettingsWindow* settingsWindow = nullptr;
    DiscordRichPresence* discordRichPresence = nullptr;
    QPointer<DeviceManager> deviceManager;
    DeviceUpdateManager* deviceUpdateManager = nullptr;
    QWidget* central = nullptr;
    QWidget* body = nullptr;
    QString titleSuffix;
    QPropertyAnimation* themeAnimation = nullptr;
    QColor targetThemeColor{32, 32, 32, 255};
    QColor currentThemeColor{32, 32, 32, 255};
    QColor defaultThemeColor{32, 32, 32, 255};
    FirmwareUpdateDisclaimer* firmwareUpdateDisclaimer = nullptr;
    GenericAlertBox* operationAlert = nullptr;
    QRect savedGeometry;
    QSize savedSize;
    Qt::WindowFlags savedWindowFlags;
    bool fullscreenOnPlay = false;
    bool enteringFullscreen = false;
    int playMinimumHeight = 150;
    int playMinimumWidth = 150;
    AppNavigator* navigator = nullptr;
    AppTour* runningTour = nullptr;
    bool tourForced = false;
    bool tourSkipped = false;
    bool performanceProfiling = false;
    NetworkConnectivityChecker* connectivityChecker = nullptr;
    QSet<QString> permissionDeniedPorts;
    ToastManager* toastManager = nullptr;
    bool startupSettled = false;
    bool shutDown = false;
};
