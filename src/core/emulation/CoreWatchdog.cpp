/*
 * Runs a periodic check that compares how long the core's current call has lasted with the limit
 * for its entry point. The first call past its limit sets a one-way latch, stops the timer,
 * abandons the core, then reports the entry point by log, breadcrumb and signal.
 */
#include "emulation/CoreWatchdog.h"

#include "services/CrashReporter.h"

#include <QDebug>
#include <QTimer>

CoreWatchdog::CoreWatchdog(RetroCoreFunctions* functions, QObject* parent)
    : QObject(parent), mFunctions(functions), mTimer(new QTimer(this))
{
    connect(mTimer, &QTimer::timeout, this, &CoreWatchdog::check);
    mTimer->start(CheckIntervalMs);
}

qint64 CoreWatchdog::limitFor(RetroCoreFunctions::Function function) const
{
    return function == RetroCoreFunctions::Init || function == RetroCoreFunctions::LoadGame ? mSlowCallLimitMs
                                                                                            : mCallLimitMs;
}

void CoreWatchdog::setLimits(qint64 callLimitMs, qint64 slowCallLimitMs)
{
    mCallLimitMs = callLimitMs;
    mSlowCallLimitMs = slowCallLimitMs;
}

void CoreWatchdog::check()
{
    if (mFired || !mFunctions)
        return;
    const RetroCoreFunctions::RunningCall call = mFunctions->runningCall();
    // A zero start stamp means no call is running.
    if (call.startedMs == 0)
        return;
    const qint64 runningMs = RetroCoreFunctions::stampClockMs() - call.startedMs;
    // With the default limits, 6000 ms inside LoadGame passes, while 6000 ms in a frame's run
    // exceeds 5000.
    if (runningMs <= limitFor(call.function))
        return;
    mFired = true;
    mTimer->stop();
    // Abandoned before the signal, so a directly connected slot already finds the core given up.
    mFunctions->abandon();
    const QString entryPoint = RetroCoreFunctions::entryPointName(call.function);
    qCritical() << "The core has not returned from" << entryPoint << "for" << runningMs
                << "ms; it is stopped and asked nothing more";
    CrashReporter::addErrorBreadcrumb(
        QStringLiteral("core"), QStringLiteral("Core stopped responding"),
        {{QStringLiteral("entry_point"), entryPoint}, {QStringLiteral("running_ms"), QString::number(runningMs)}});
    emit onCoreStuck(entryPoint);
}
