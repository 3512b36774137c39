/*
 * Turns a frequency into a run of timeout signals. startFreq fixes the schedule and arms a Qt
 * timer; event() then compares the clock with the next deadline, emits timeout and arms the next
 * wake. A valid mElapsed is what marks the timer as running.
 */
#include "emulation/MicroTimer.h"

#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"

#include <QDebug>
#include <QTimerEvent>

#include <algorithm>
#include <cmath>

MicroTimer::MicroTimer(QObject* parent) : QObject(parent)
{
    mElapsed.invalidate();
}

MicroTimer::~MicroTimer()
{
    if (mElapsed.isValid() || !mTimerIds.isEmpty())
        qWarning() << "MicroTimer: Destroyed while timer still running";
}

void MicroTimer::setSingleShot(bool)
{
    qInfo() << "MicroTimer: Single shot timers not supported";
}

double MicroTimer::interval() const
{
    return mFrequency > 0 ? 1000.0 / mFrequency : 0;
}

void MicroTimer::setInterval(double msec)
{
    // Written as a negation so that NaN is refused along with zero and negative values.
    if (!(msec > 0))
        return;
    const double frequency = 1000.0 / msec;
    // A tiny interval can overflow the division to infinity; the old frequency then stays.
    if (std::isfinite(frequency))
        mFrequency = frequency;
}

double MicroTimer::remainingTime() const
{
    // Elapsed time is cut to whole milliseconds: with the deadline at 16.5 and 10.9 ms gone, this
    // gives 6.5. Past the deadline it is negative.
    return mNextDeadline - static_cast<double>(elapsedNanoseconds() / 1000000);
}

void MicroTimer::setTimerType(Qt::TimerType)
{
    qInfo() << "MicroTimer: Timer type not changeable";
}

void MicroTimer::start(double msec)
{
    startFreq(1000.0 / msec);
}

void MicroTimer::startFreq(double frequency)
{
    // A zero period (an infinite frequency) would never advance the deadline; NaN would never pass a deadline.
    if (!(frequency > 0) || !std::isfinite(frequency)) {
        qWarning() << "MicroTimer: Frequency cannot be 0 or negative";
        return;
    }
    mFrequency = frequency;
    mDeadlineCount = 0;
    mScheduleFrequency = frequency;
    mNextDeadline = 1000.0 / frequency;
    killTimers();
    if (SettingsStore::instance()->isOn(SettingsKeys::TESSIK_HIGH_FIDELITY,
                                        SettingsKeys::DEFAULT_TESSIK_HIGH_FIDELITY)) {
        qWarning() << "Running in high-fidelity mode.";
        // A zero interval fires on every pass of the event loop, so the clock is checked
        // continuously, at the price of a busy thread.
        mTimerIds.append(startTimer(0, Qt::PreciseTimer));
    }
    mElapsed.restart();
    waitForNextDeadline();
}

void MicroTimer::waitForNextDeadline()
{
    if (mDeadlineTimerId != 0)
        killTimer(mDeadlineTimerId);
    // Whole milliseconds rounded up: the wake is never before the deadline, and the thread sleeps until it.
    const double remaining = mNextDeadline - static_cast<double>(elapsedNanoseconds()) / 1000000.0;
    mDeadlineTimerId = startTimer(std::max(0, static_cast<int>(std::ceil(remaining))), Qt::PreciseTimer);
}

void MicroTimer::stop()
{
    killTimers();
}

void MicroTimer::setMaxAccuracy(bool maxAccuracy)
{
    // The frequency outlives stop, so once one is set this begins a new schedule from zero.
    mMaxAccuracy = maxAccuracy;
    if (mFrequency > 0)
        startFreq(mFrequency);
    else
        killTimers();
}

void MicroTimer::killTimers()
{
    mElapsed.invalidate();
    for (int id : std::as_const(mTimerIds))
        killTimer(id);
    mTimerIds.clear();
    if (mDeadlineTimerId != 0)
        killTimer(mDeadlineTimerId);
    mDeadlineTimerId = 0;
}

bool MicroTimer::event(QEvent* event)
{
    bool deadlinePassed = false;
    // The wake timer is used once: it is killed here and armed again below for the deadline then
    // due.
    if (event->type() == QEvent::Timer && static_cast<QTimerEvent*>(event)->timerId() == mDeadlineTimerId) {
        killTimer(mDeadlineTimerId);
        mDeadlineTimerId = 0;
        deadlinePassed = true;
    }
    if (mFrequency > 0 && mElapsed.isValid()) {
        const double now = static_cast<double>(elapsedNanoseconds()) / 1000000.0;
        if (now >= mNextDeadline) {
            int count = 0;
            // Skips all deadlines already gone. At 50 Hz, waking at 45 ms passes 20 and 40, so
            // count is 2 and the next deadline is 3 * 1000 / 50 = 60; one missed timeout is
            // reported and a single timeout follows.
            while (now >= mNextDeadline) {
                ++mDeadlineCount;
                mNextDeadline = static_cast<double>(mDeadlineCount + 1) * 1000.0 / mScheduleFrequency;
                ++count;
            }
            deadlinePassed = true;
            if (count > 1)
                emit missedTimeouts(count - 1);
            emit timeout();
        }
    }
    // A slot of timeout may have stopped the timer.
    if (deadlinePassed && mElapsed.isValid())
        waitForNextDeadline();
    return QObject::event(event);
}
