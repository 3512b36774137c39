#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QObject>

// Paces frames against an absolute schedule of deadlines on a monotonic clock, so fractional periods never drift.
// Between deadlines its thread sleeps: one Qt timer is armed for the next deadline, and queued events still wake the
// loop meanwhile. Lives on "RetroThread": its Qt timers belong to that thread's event loop.
class MicroTimer : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool singleShot READ isSingleShot WRITE setSingleShot)
    Q_PROPERTY(double interval READ interval WRITE setInterval)
    Q_PROPERTY(double remainingTime READ remainingTime)
    Q_PROPERTY(Qt::TimerType timerType READ timerType WRITE setTimerType)
    Q_PROPERTY(bool active READ isActive)
    Q_PROPERTY(bool maxAccuracy READ getMaxAccuracy WRITE setMaxAccuracy)

public:
    explicit MicroTimer(QObject* parent = nullptr);
    ~MicroTimer() override;

    bool isSingleShot() const { return false; }
    void setSingleShot(bool singleShot);
    double interval() const;
    void setInterval(double msec);
    double remainingTime() const;
    Qt::TimerType timerType() const { return Qt::PreciseTimer; }
    void setTimerType(Qt::TimerType type);
    bool isActive() const { return mElapsed.isValid(); }

    bool event(QEvent* event) override;

signals:
    void timeout();
    void missedTimeouts(int numMissed);

public slots:
    void start(double msec);
    void startFreq(double frequency);
    void stop();
    bool getMaxAccuracy() const { return mMaxAccuracy; }
    void setMaxAccuracy(bool maxAccuracy);
    void killTimers();

protected:
    // Nanoseconds since the schedule started; tests replace the clock to check the deadline rules.
    virtual qint64 elapsedNanoseconds() const { return mElapsed.nsecsElapsed(); }

private:
    void waitForNextDeadline();

    bool mMaxAccuracy = false;
    QElapsedTimer mElapsed;
    double mFrequency = 0;
    double mNextDeadline = 0;
    // Deadlines are computed from their count and the start's frequency, so rounding never accumulates and a new
    // interval takes effect at the next start.
    qint64 mDeadlineCount = 0;
    double mScheduleFrequency = 0;
    QList<int> mTimerIds;
    int mDeadlineTimerId = 0;
};
