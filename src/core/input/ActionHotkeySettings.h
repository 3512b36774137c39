#pragma once

#include <QObject>
#include <QString>

// The application's action hotkeys; the main window hands them its key presses while no game runs.
class ActionHotkeySettings : public QObject
{
    Q_OBJECT

public:
    static ActionHotkeySettings* instance();

    void handleKey(int key, bool pressed, const QString& deviceIdentifier);
    void setGameRunning(bool running) { gameRunning = running; }

signals:
    void onKey(int key, bool pressed, QString deviceIdentifier);

private:
    ActionHotkeySettings() = default;

    bool gameRunning = false;
};
