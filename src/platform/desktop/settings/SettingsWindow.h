#pragma once

#include "platform/desktop/settings/SettingsWindowScreenStack.h"
#include "platform/desktop/settings/SettingsWindowSelectorButton.h"

#include <QColor>
#include <QList>
#include <QMainWindow>
#include <QPointer>

#include <optional>

class CheatCodesScreen;
class CoreSelectorScreen;
class DeviceBase;
class DeviceManager;
class DeviceSettingsScreen;
class DiscordRichPresence;
class Emulator;
class EmulatorSettingsScreen;
class GameHost;
class InputBindingsScreen;
class IntegrationsSettingsScreen;
class QHBoxLayout;
class QVBoxLayout;
class VistrelSettingsScreen;

// The one settings window: a column of selector buttons in two groups beside a stack holding one screen at each
// fixed position. It has no Qt parent; the reference window is the one it centres on at every show.
class SettingsWindow : public QMainWindow
{
    Q_OBJECT

public:
    enum ScreenIndex
    {
        GeneralScreenIndex = 0,
        CoreSelectorScreenIndex = 1,
        EmulatorScreenIndex = 2,
        DeviceScreenIndex = 3,
        IntegrationsScreenIndex = 4,
        InputBindingsScreenIndex = 5,
        CheatCodesScreenIndex = 6,
    };

    static constexpr int Width = 950;
    static constexpr int Height = 555;

    SettingsWindow(GameHost* host, DeviceManager* deviceManager, Emulator* emulator,
                   QWidget* referenceWindow = nullptr);
    ~SettingsWindow() override;

    // Connects Discord to the integrations screen; the main window hands it over right after construction.
    void setDiscordRichPresence(DiscordRichPresence* presence);
    // While the main window is full screen the settings window stays above it and closes when it loses activation.
    void setMainWindowFullscreen(bool fullscreen) { mainWindowFullscreen = fullscreen; }
    bool isMainWindowFullscreen() const { return mainWindowFullscreen; }
    QColor getTheme() const { return theme; }
    Qt::WindowFlags getSavedWindowFlags() const { return savedWindowFlags; }

    CheatCodesScreen* getCheatCodesScreen() const { return cheatCodesScreen; }
    // Built when first shown or asked for: most runs never open the settings window.
    VistrelSettingsScreen* getGeneralScreen();
    CoreSelectorScreen* getCoreSelectorScreen() const;
    DeviceSettingsScreen* getDeviceScreen() const { return deviceScreen; }
    EmulatorSettingsScreen* getEmulatorScreen() const { return emulatorScreen; }
    IntegrationsSettingsScreen* getIntegrationsScreen() const { return integrationsScreen; }
    InputBindingsScreen* getInputBindingsScreen() const;
    SettingsWindowSelectorButton* getCheatCodesButton() const { return cheatsButton; }
    SettingsWindowScreenStack* getScreenStack() const { return screenStack; }
    const QList<SettingsWindowSelectorButton*>& getSelectorButtons() const { return buttonList; }
    QWidget* getGeneralGroup() const { return generalGroup; }
    QWidget* getGameGroup() const { return gameGroup; }
    // The screen-selector button that is checked, null when none is.
    SettingsWindowSelectorButton* getActiveSelectorButton() const;

public slots:
    void setActive(bool checked);
    void setActive(SettingsWindowSelectorButton* button);
    void enableScreenSelectorButtons();
    void disableScreenSelectorButtons();
    void setTheme(QColor color);
    void bringToFront();

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void setupLayout();
    void setupConnections();
    void retranslate();
    QWidget* createCategory(const QString& title, const QList<SettingsWindowSelectorButton*>& buttons);
    // Puts the screen at its position, in place of what held it (a screen still to come holds a placeholder).
    void installScreen(int position, QWidget* screen);
    void repolishAll();
    void handleActiveDeviceChange(DeviceBase* oldDevice, DeviceBase* newDevice);
    void createCheatCodesScreen();
    void createCheatCodesScreenFor(DeviceBase* device);
    void removeCheatCodesScreen();
    void createCoreSelectorScreen(DeviceBase* device);
    void rebuildInputBindingsScreen(DeviceBase* device);
    // The host's achievements flag follows whether the selected core supports them.
    void updateRetroAchievementsSupport();
    // START found no core: the user is told why, once per press.
    void handleCoreNotLoaded();
    void handleCoreFallback(const QString& reason);
    // Built once, and wired to the achievements controller at once, so that a login at start-up reaches it.
    void createIntegrationsScreen();
    void createGeneralScreen();

    GameHost* host = nullptr;
    Emulator* emulator = nullptr;
    DeviceManager* deviceManager = nullptr;
    DiscordRichPresence* discordRichPresence = nullptr;
    QPointer<QWidget> referenceWindow;
    QWidget* central = nullptr;
    QHBoxLayout* centralLayout = nullptr;
    SettingsWindowScreenStack* screenStack = nullptr;
    QWidget* generalGroup = nullptr;
    QWidget* gameGroup = nullptr;
    QWidget* selectorContainer = nullptr;
    QVBoxLayout* selectorLayout = nullptr;
    QWidget* screenArea = nullptr;
    Qt::WindowFlags savedWindowFlags;
    CheatCodesScreen* cheatCodesScreen = nullptr;
    VistrelSettingsScreen* generalScreen = nullptr;
    DeviceSettingsScreen* deviceScreen = nullptr;
    EmulatorSettingsScreen* emulatorScreen = nullptr;
    IntegrationsSettingsScreen* integrationsScreen = nullptr;
    QPointer<CoreSelectorScreen> coreSelectorScreen;
    QPointer<InputBindingsScreen> inputBindingsScreen;
    // What the reader said of its region lock before the general screen existed.
    std::optional<bool> regionLocked;

    SettingsWindowSelectorButton* generalButton = nullptr;
    SettingsWindowSelectorButton* coreButton = nullptr;
    SettingsWindowSelectorButton* emulatorButton = nullptr;
    SettingsWindowSelectorButton* deviceButton = nullptr;
    SettingsWindowSelectorButton* integrationsButton = nullptr;
    SettingsWindowSelectorButton* controllerButton = nullptr;
    SettingsWindowSelectorButton* cheatsButton = nullptr;
    QList<SettingsWindowSelectorButton*> buttonList;

    bool mainWindowFullscreen = false;
    QColor theme;
    const QColor windowColor = QColor(26, 26, 26);
    const QColor selectorColor = QColor(32, 32, 32);
    const QColor controlsDisabledColor = QColor(26, 26, 26);
};
