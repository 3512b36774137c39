#pragma once

#include <QWidget>

class DeviceManager;
class Emulator;
class QCommandLineParser;
class SettingsWindow;
class ViewRouter;

// The top bar as the window and the navigator reach it.
class Navbar : public QWidget
{
    Q_OBJECT

public:
    Navbar(Emulator* emulator, DeviceManager* deviceManager, ViewRouter* router, SettingsWindow* settingsWindow,
           QCommandLineParser* parser, QWidget* parent = nullptr);

    ViewRouter* getRouter() const { return router; }
    void selectMenu(int menu);
    void selectSubmenu(int submenu);

public slots:
    void handleMouseCapture(bool isCaptured);

private:
    ViewRouter* router = nullptr;
};
