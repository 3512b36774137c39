#pragma once

#include <QString>

// The questions the game view puts to the player; every operation runs on the GUI thread and blocks until answered.
class IEmulatorDialogs
{
public:
    enum Result : int
    {
        SaveAndQuit = 0,
        Quit = 1,
        Cancel = 2,
        Proceed = 3,
        Abort = 4,
    };

    virtual ~IEmulatorDialogs() = default;

    virtual int showQuitDialog() = 0;
    virtual int showUnsavedQuitDialog() = 0;
    virtual int showIntegrityCheckDialog(const QString& message) = 0;
    virtual int showSaveMismatchDialog(const QString& message) = 0;
    virtual void showLoadFailedDialog(const QString& message) = 0;
    virtual void closeDialogs() = 0;
};
