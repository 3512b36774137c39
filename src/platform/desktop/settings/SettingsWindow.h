#pragma once

#include <QColor>
#include <QWidget>

class DeviceManager;
class DiscordRichPresence;
class Emulator;

// The settings window as the main window and the router reach it: a top-level window over the main window.
class SettingsWindow : public QWidget
{
    Q_OBJECT

public:
    SettingsWindow(DeviceManager* deviceManager, Emulator* emulator, QWidget* parent = nullptr);

    void bringToFront();
    void setMainWindowFullscreen(bool fullscreen) { mainWindowFullscreen = fullscreen; }
    bool isMainWindowFullscreen() const { return mainWindowFullscreen; }
    void setDiscordRichPresence(DiscordRichPresence* presence) { discordRichPresence = presence; }
    QColor getTheme() const { return theme; }

public slots:
    void setTheme(QColor color);

private:
    DiscordRichPresence* discordRichPresence = nullptr;
    QColor theme;
    bool mainWindowFullscreen = false;
};
