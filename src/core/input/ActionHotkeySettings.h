#pragma once

#include "input/HotkeyBinding.h"

#include <QMap>
#include <QMutex>
#include <QObject>
#include <QString>

#include <atomic>
#include <cstdint>

// The hotkeys of the six play actions per input device, kept in the settings store. The input polling thread looks up
// controller buttons while the settings screens change bindings on the GUI thread, so the bindings are read and
// written under one mutex, and signals leave only after it is released.
class ActionHotkeySettings : public QObject
{
    Q_OBJECT

public:
    enum Action : uint8_t
    {
        Play = 0,
        PauseResume = 1,
        Restart = 2,
        FastForward = 3,
        Rewind = 4,
        Fullscreen = 5,
        None = 6,
    };
    Q_ENUM(Action)

    static ActionHotkeySettings* instance();

    HotkeyBinding getBinding(Action action, const QString& deviceIdentifier) const;
    int getKeyboardKey(Action action, const QString& deviceIdentifier) const;
    static int getDefaultKey(Action action);
    Action getActionForKey(int key, const QString& deviceIdentifier) const;
    Action getActionForKeyboardKey(int key) const;
    Action getActionForControllerButton(int sdlButton, int keyType, const QString& deviceIdentifier) const;

    void setKeyboardKey(Action action, const QString& deviceIdentifier, int key);
    void setControllerButton(Action action, const QString& deviceIdentifier, int sdlButton, int keyType);
    void setTakenFrom(Action action, const QString& deviceIdentifier, const QString& gameControlName);
    HotkeyBinding clearControllerButton(Action action, const QString& deviceIdentifier);
    void resetToDefaults();
    void save();
    void load();

    void handleKey(int key, bool pressed, const QString& deviceIdentifier);
    void handleKeyboardKey(int key, bool pressed);
    void handleAction(Action action, bool pressed);
    void triggerAction(Action action, bool pressed);

    void setGameRunning(bool running);
    bool isGameRunning() const;

signals:
    void controllerButtonReleased(int sdlButton, int keyType, QString deviceIdentifier, QString gameControlName);
    void playAction();
    void pauseResumeAction();
    void restartAction();
    void fastForwardAction();
    void rewindAction();
    void fullscreenAction();

private:
    struct ReleasedButton
    {
        int sdlButton = -1;
        int keyType = -1;
        QString deviceIdentifier;
        QString gameControlName;
    };

    ActionHotkeySettings();

    // The helpers below expect mMutex to be held by the caller.
    void initDefaults();
    void parseKey(const QString& key);
    void applyKey(Action action, const QString& deviceIdentifier, const QString& suffix, const QString& key);
    void saveBinding(Action action, const QString& deviceIdentifier);
    void saveAll();
    HotkeyBinding bindingOf(Action action, const QString& deviceIdentifier) const;
    Action actionForKey(int key, const QString& deviceIdentifier) const;
    Action actionForControllerButton(int sdlButton, int keyType, const QString& deviceIdentifier) const;
    static ReleasedButton releasedButtonOf(const HotkeyBinding& binding, const QString& deviceIdentifier);

    void announceRelease(const ReleasedButton& released);

    mutable QMutex mMutex;
    QMap<Action, QMap<QString, HotkeyBinding>> mBindings;
    std::atomic<bool> mGameRunning{false};
};
