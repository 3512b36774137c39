#include "platform/desktop/settings/SettingsWindow.h"

#include "platform/desktop/window/uiutil.h"

SettingsWindow::SettingsWindow(DeviceManager* deviceManager, Emulator* emulator, QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    Q_UNUSED(deviceManager);
    Q_UNUSED(emulator);
    uiutil::setObjectAndAccessibleName(this, this, QStringLiteral("settingsWindow"));
}

void SettingsWindow::bringToFront()
{
    show();
    raise();
    activateWindow();
}

void SettingsWindow::setTheme(QColor color)
{
    theme = color;
}
