#pragma once

#include "services/VidPidPairs.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QMutex>
#include <QString>

class CoreLibrary;
class RetroCoreFunctions;

// Loads the core chosen for a reader kind, or the built-in core in its place when the chosen one cannot be used, and
// starts it behind a guard: a core that took the program down in retro_init is not started again while it stays the
// choice. Has no thread of its own; the host uses it on "RetroThread" (failure() answers on any thread).
class CoreLoader
{
    Q_DECLARE_TR_FUNCTIONS(CoreLoader)

public:
    CoreLoader(CoreLibrary* library, RetroCoreFunctions* functions);

    // Loads the library of the reader kind's chosen core, or the built-in core, resolves its entry points and gives it
    // the front end's callbacks. A loaded core must have been released first. False when no core could be loaded;
    // failure() then says why.
    bool load(VidPidPairs::Pid productId);
    // retro_init of the loaded core, with the mark on disk while it runs.
    void initialize();
    // Forgets the entry points and unloads the library; false when the library could not be unloaded.
    bool release();
    bool isLoaded() const { return mLibrary.isLoaded(); }
    QString path() const { return mPath; }
    // The reader kind the loaded core was chosen for: its quirks hold until the core goes, reader or not.
    VidPidPairs::Pid productId() const { return mProductId; }
    // Why the chosen core gave way to the built-in one, for the user; empty when the chosen core is loaded.
    QString fallbackReason() const { return mFallbackReason; }
    // Why the last load left no core, for the user; empty once a core is loaded.
    QString failure() const;
    // The systems the loaded core may be given games of, for the active reader kind (masks of platformMask).
    unsigned supportedPlatforms(VidPidPairs::Pid activeProductId) const;

    static unsigned platformMask(int platformCode);
    static bool isPlatformSupported(int platformCode, unsigned supportedPlatforms);

private:
    bool loadLibrary(const QString& path);
    void setFailure(const QString& reason);

    CoreLibrary* mCoreLibrary;
    RetroCoreFunctions* mFunctions;
    QLibrary mLibrary;
    QString mPath;
    VidPidPairs::Pid mProductId{};
    bool mBuiltInLoaded = false;
    QString mFallbackReason;
    mutable QMutex mFailureLock;
    QString mFailure;
};
