#include "platform/desktop/window/Navbar.h"

#include "platform/desktop/window/uiutil.h"

#include <QHBoxLayout>
#include <QLabel>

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
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(20, 0, 20, 0);
    auto* logo = new QLabel(QStringLiteral("Vistrel"), this);
    uiutil::setObjectAndAccessibleName(this, logo, QStringLiteral("navbarLogo"));
    QFont font = logo->font();
    font.setPointSizeF(font.pointSizeF() * 1.6);
    font.setBold(true);
    logo->setFont(font);
    layout->addWidget(logo);
    layout->addStretch();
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
