#pragma once

#include <QColor>
#include <QList>
#include <QWidget>

class CheatCodesScreen;
class DeviceBase;
class DeviceManager;
class DiscordRichPresence;
class Emulator;
class QPushButton;
class QStackedWidget;

// The settings window as the main window and the router reach it: a top-level window over the main window. It
// holds the cheat codes screen of the inserted cartridge while there is one.
class SettingsWindow : public QWidget
{
    Q_OBJECT

public:
    // The cheat codes screen's place in the screen stack.
    static constexpr int CheatCodesScreenIndex = 6;

    SettingsWindow(DeviceManager* deviceManager, Emulator* emulator, QWidget* parent = nullptr);

    void bringToFront();
    void setMainWindowFullscreen(bool fullscreen) { mainWindowFullscreen = fullscreen; }
    bool isMainWindowFullscreen() const { return mainWindowFullscreen; }
    void setDiscordRichPresence(DiscordRichPresence* presence) { discordRichPresence = presence; }
    QColor getTheme() const { return theme; }

    CheatCodesScreen* getCheatCodesScreen() const { return cheatCodesScreen; }
    QPushButton* getCheatCodesButton() const { return cheatCodesButton; }
    QStackedWidget* getScreenStack() const { return screenStack; }
    // The screen-selector button that is checked, null when none is.
    QPushButton* getActiveSelectorButton() const;

public slots:
    void setTheme(QColor color);

private:
    void setupScreens();
    void setupEmulatorConnections();
    void selectScreen(QPushButton* button);
    void handleActiveDeviceChange(DeviceBase* oldDevice, DeviceBase* newDevice);
    void buildCheatCodesScreen();
    void buildCheatCodesScreenFor(DeviceBase* device);
    void removeCheatCodesScreen();
    // START found no core: the user is told why, once per press.
    void handleCoreNotLoaded();
    void handleCoreFallback(const QString& reason);

    DeviceManager* deviceManager = nullptr;
    Emulator* emulator = nullptr;
    DiscordRichPresence* discordRichPresence = nullptr;
    QColor theme;
    bool mainWindowFullscreen = false;
    QStackedWidget* screenStack = nullptr;
    QList<QPushButton*> selectorButtons;
    QPushButton* cheatCodesButton = nullptr;
    CheatCodesScreen* cheatCodesScreen = nullptr;
};
