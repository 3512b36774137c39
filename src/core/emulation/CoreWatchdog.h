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

    static qint64 limitFor(RetroCoreFunctions::Function function);
    bool hasFired() const { return mFired; }

signals:
    void onCoreStuck(QString entryPoint);

public slots:
    void check();

private:
    RetroCoreFunctions* mFunctions = nullptr;
    QTimer* mTimer = nullptr;
    bool mFired = false;
};
