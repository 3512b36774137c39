#pragma once

#include "device/DeviceOperationStatus.h"
#include "device/DeviceProperties.h"
#include "platform/desktop/window/AppNavigator.h"

#include <QPointer>
#include <QWidget>

#include <cstdint>

class AboutWindow;
class DeviceBase;
class DeviceSwitcher;
class DeviceManager;
class Emulator;
class NavbarDeviceStatus;
class NavbarLogoDropdown;
class NavbarMenu;
class NavbarNotificationButton;
class NavbarSubmenu;
class QCommandLineParser;
class QPushButton;
class SettingsWindow;
class ViewRouter;

// The strip across the top of the main window: logo menu, PLAY and DATA tabs, the DATA items, the status text, the
// reader switcher and the notification bell. It
// turns tab and item clicks into page changes, asks a running game to shut down before leaving it, and locks the
// tabs and items while a reader operation runs (but not during a game, whose save writes leave it alone).
class Navbar : public QWidget
{
    Q_OBJECT

public:
    Navbar(Emulator* emulator, DeviceManager* deviceManager, ViewRouter* viewRouter, SettingsWindow* settingsWindow,
           QCommandLineParser* parser, QWidget* parent = nullptr);
    ~Navbar() override;

    ViewRouter* getRouter() const { return viewRouter; }
    NavbarMenu* getMenu() const { return menu; }
    NavbarSubmenu* getSubmenu() const { return submenu; }
    NavbarDeviceStatus* getDeviceStatus() const { return deviceStatus; }
    AboutWindow* getAboutWindow() const { return aboutWindow; }
    NavbarLogoDropdown* getLogoDropdown() const;
    DeviceSwitcher* getDeviceSwitcher() const { return deviceSwitcher; }
    NavbarNotificationButton* getNotificationButton() const { return notificationButton; }

    void selectMenu(const AppNavigator::Menu& selected);
    void updateStatus(DeviceOperationStatus status, int value);
    QString statusText(DeviceOperationStatus status, int value) const;
    void handleRegionLocked(bool locked);
    void retranslate();
    void toggleLogoDropdown();
    int targetPage(QPushButton* tab) const;

signals:
    void onRequestDelayedViewChange();
    void onRequestStoreDelayedViewIndex(int pageIndex);

public slots:
    void handleViewChangeRequest(QPushButton* button);
    void handleViewChange(int pageIndex);
    void handleActiveDeviceChanged(DeviceBase* oldDevice, DeviceBase* newDevice);
    void handleSubmenuLockItem(DeviceProperties::Command command);
    void handleSubmenuUnlockItem(DeviceProperties::Command command);
    void handleMouseCapture(bool enabled);

protected:
    void changeEvent(QEvent* event) override;

private:
    void setupConnections();
    void handleOperationEnd();
    void disableWithoutCartridge();
    bool isGameRunning() const;
    bool hasConnectedCartridge() const;

    AboutWindow* aboutWindow = nullptr;
    NavbarMenu* menu = nullptr;
    NavbarSubmenu* submenu = nullptr;
    NavbarDeviceStatus* deviceStatus = nullptr;
    NavbarNotificationButton* notificationButton = nullptr;
    DeviceSwitcher* deviceSwitcher = nullptr;
    QPointer<NavbarLogoDropdown> logoDropdown;
    ViewRouter* viewRouter = nullptr;
    Emulator* emulator = nullptr;
    DeviceManager* deviceManager = nullptr;
    SettingsWindow* settingsWindow = nullptr;
    DeviceProperties::Command submenuCommand = DeviceProperties::ReadGame;
    int dataPage = 3;
    DeviceOperationStatus currentStatus = NoStatus;
};
