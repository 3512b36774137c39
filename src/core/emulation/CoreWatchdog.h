#pragma once

#include "emulation/RetroCoreFunctions.h"

#include <QObject>
#include <QString>

class QTimer;

// Looks from the GUI thread at the call "RetroThread" is making into the core. A call that runs longer than its
// limit means the core will not come back: the core is abandoned (never called again) and onCoreStuck is emitted,
// once for the life of the process.
class CoreWatchdog : public QObject
{
    Q_OBJECT

public:
    static constexpr int CheckIntervalMs = 250;
    static constexpr qint64 CallLimitMs = 5000;
    // Loading a game and starting a core may read large files or build tables.
    static constexpr qint64 SlowCallLimitMs = 30000;

    explicit CoreWatchdog(RetroCoreFunctions* functions, QObject* parent = nullptr);

    qint64 limitFor(RetroCoreFunctions::Function function) const;
    // For tests that wait for a stuck call to be noticed.
    void setLimits(qint64 callLimitMs, qint64 slowCallLimitMs);
    bool hasFired() const { return mFired; }

signals:
    void onCoreStuck(QString entryPoint);

public slots:
    void check();

private:
    RetroCoreFunctions* mFunctions = nullptr;
    QTimer* mTimer = nullptr;
    qint64 mCallLimitMs = CallLimitMs;
    qint64 mSlowCallLimitMs = SlowCallLimitMs;
    bool mFired = false;
};
