#include "platform/desktop/window/Navbar.h"

#include "platform/desktop/window/uiutil.h"

Navbar::Navbar(Emulator* emulator, DeviceManager* deviceManager, ViewRouter* router, SettingsWindow* settingsWindow,
               QCommandLineParser* parser, QWidget* parent)
    : QWidget(parent), router(router)
{
    Q_UNUSED(emulator);
    Q_UNUSED(deviceManager);
    Q_UNUSED(settingsWindow);
    Q_UNUSED(parser);
    uiutil::setObjectAndAccessibleName(this, this, QStringLiteral("navbar"));
    setFixedHeight(56);
}

void Navbar::selectMenu(int menu)
{
    Q_UNUSED(menu);
}

void Navbar::selectSubmenu(int submenu)
{
    Q_UNUSED(submenu);
}

void Navbar::handleMouseCapture(bool isCaptured)
{
    Q_UNUSED(isCaptured);
}
