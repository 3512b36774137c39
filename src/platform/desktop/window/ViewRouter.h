#pragma once

#include <QColor>
#include <QList>
#include <QStackedLayout>

class CartDetailsWidget;
class CartSearchPage;
class DeviceBase;
class DeviceManager;
class Emulator;
class EmulatorContainer;
class GameHost;
class ManagePage;
class SettingsWindow;

// The stack of the eight pages: every page change passes through setView, which also names the page in the crash
// reports. A tab change asked for during a game waits as the delayed page until the game view accepts the shutdown.
class ViewRouter : public QStackedLayout
{
    Q_OBJECT

public:
    enum View : int
    {
        CartSearch = 0,
        GameLauncher = 1,
        EmulatorView = 2,
        BackupGame = 3,
        UploadHomebrew = 4,
        BackupSave = 5,
        UploadSave = 6,
        Photos = 7,
    };
    Q_ENUM(View)

    ViewRouter(GameHost* host, DeviceManager* deviceManager, Emulator* emulator, SettingsWindow* settingsWindow,
               QWidget* parent);

    static QString viewName(int pageIndex);

    static int getCartSearchView() { return CartSearch; }
    static int getGameLauncherView() { return GameLauncher; }
    static int getEmulatorView() { return EmulatorView; }
    static int getBackupGameView() { return BackupGame; }
    static int getUploadHomebrewView() { return UploadHomebrew; }
    static int getBackupSaveView() { return BackupSave; }
    static int getUploadSaveView() { return UploadSave; }
    static int getPhotosView() { return Photos; }

    CartSearchPage* getCartSearchPage() const { return cartSearchPage; }
    CartDetailsWidget* getCartDetailsWidget() const { return cartDetailsWidget; }
    EmulatorContainer* getEmulatorContainer() const { return emulatorContainer; }
    ManagePage* getBackupSavePage() const;
    int getDelayedView() const { return delayedView; }
    void showCartSearch();
    void setupDeviceConnections();
    void setupManagePageTexts();
    void setPlayControlsVisible(bool visible);
    bool arePlayControlsVisible() const { return playControlsVisible; }

signals:
    void onPiPEnabled();
    void onPiPDisabled();
    void onCoverArtColorChange(QColor color);

public slots:
    void setView(int pageIndex);
    void handleActiveDeviceChange(DeviceBase* oldDevice, DeviceBase* newDevice);
    void handleDelayedViewChangeRequest(int pageIndex);
    void handleDelayedViewChangeRequest();
    bool isManagePage(int pageIndex);
    bool isPlayPage(int pageIndex);

private:
    // The transfer pages and the photo gallery (null for any other id) and their links to the router.
    QWidget* createDataPage(int pageIndex, QWidget* parent);
    void setupDataPageConnections();
    void createPlayPages(QWidget* parent);
    void setupPlayPageConnections();
    void setupPlayPages(QWidget* parent);

    GameHost* host = nullptr;
    Emulator* emulator = nullptr;
    DeviceManager* deviceManager = nullptr;
    SettingsWindow* settingsWindow = nullptr;
    QList<QWidget*> pages;
    CartSearchPage* cartSearchPage = nullptr;
    CartDetailsWidget* cartDetailsWidget = nullptr;
    EmulatorContainer* emulatorContainer = nullptr;
    int delayedView = GameLauncher;
    bool playControlsVisible = true;
};
