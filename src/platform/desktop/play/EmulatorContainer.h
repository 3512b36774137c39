#pragma once

#include <QString>
#include <QWidget>

class Emulator;
class SettingsWindow;

// The play view: holds the game view and ties it to the rewind buffer, the savestate slots and the hotkeys.
class EmulatorContainer : public QWidget
{
    Q_OBJECT

public:
    static const QString RewindPreset;

    EmulatorContainer(Emulator* emulator, SettingsWindow* settingsWindow, QWidget* parent = nullptr);

    Emulator* getEmulator() const { return emulator; }
    // The game picture as the view shows it now, written whole or not at all; false when nothing was written.
    bool saveThumbnail(const QString& path);

signals:
    void onPiPEnabled();
    void onPiPDisabled();

private:
    void handleEmulatorReady();
    void handleEmulatorShutdown();
    void handleSaveStateSuccess(int slot);
    void handleStartRewind(double speed, const QString& shaderFile);
    void handleStopRewind();
    void connectHotkeys();

    Emulator* emulator = nullptr;
    bool fastForwarding = false;
    bool rewinding = false;
};
