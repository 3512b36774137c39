// test-labels: unit
#include "emulation/MicroTimer.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"
#include "support/ConnectionWarnings.h"

#include <QCoreApplication>
#include <QEvent>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <limits>

namespace {

// The schedule is judged against a clock the test moves by hand, so nothing depends on the machine's speed.
class ManualClockTimer : public MicroTimer
{
public:
    // The time the timer sees, in nanoseconds since its schedule began. It moves only when a test
    // sets it.
    qint64 nowNs = 0;

    // Stops while the object is still a ManualClockTimer. In the base destructor the override of
    // elapsedNanoseconds() would no longer be in effect.
    ~ManualClockTimer() override { stop(); }

    // Moves the clock and then makes the timer look at it. sendEvent() delivers the event before
    // it returns, so the signals this time calls for have already been emitted when the caller
    // goes on. For example 16.7 ms becomes 16700000 ns, and rounding keeps a product just under a
    // whole number from losing a nanosecond.
    void advanceTo(double ms)
    {
        nowNs = static_cast<qint64>(std::llround(ms * 1000000.0));
        QEvent poke(QEvent::User);
        QCoreApplication::sendEvent(this, &poke);
    }

protected:
    qint64 elapsedNanoseconds() const override { return nowNs; }
};

} // namespace

// Tests of the schedule use the manual clock and exact times. Those that need real Qt timers to
// fire use a plain MicroTimer and allow generous time.
class TstMicroTimer : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void ticksAtWholePeriodsWithoutDrift_data();
    void ticksAtWholePeriodsWithoutDrift();
    void checksBetweenDeadlinesWithoutTicking();
    void stallReportsMissedDeadlinesThenTicksOnce();
    void sleepsUntilTheNextDeadline();
    void refusesInvalidFrequencyAndKeepsRate_data();
    void refusesInvalidFrequencyAndKeepsRate();
    void intervalAfterStopAnswersLastPeriod();
    void highFidelityStartsSecondTimer();
    void maxAccuracyRestartsSchedule();
    void unsupportedModesOnlyLog();
};

// The high-fidelity setting is switched off before each test because one test turns it on and the
// store keeps it.
void TstMicroTimer::init()
{
    failOnConnectionWarnings();
    SettingsStore::instance()->setValue(SettingsKeys::TESSIK_HIGH_FIDELITY, SettingsKeys::OFF);
}

void TstMicroTimer::ticksAtWholePeriodsWithoutDrift_data()
{
    QTest::addColumn<double>("frequency");
    QTest::newRow("gb") << 59.727501;
    QTest::newRow("snes") << 60.098812;
    QTest::newRow("60") << 60.0;
}

// Compares the timer with deadlines worked out independently, each as a multiple of the period
// from the start. An error that added up from tick to tick would show as a tick one step early or
// late.
void TstMicroTimer::ticksAtWholePeriodsWithoutDrift()
{
    QFETCH(double, frequency);
    ManualClockTimer timer;
    QSignalSpy ticks(&timer, &MicroTimer::timeout);
    QSignalSpy missed(&timer, &MicroTimer::missedTimeouts);
    timer.startFreq(frequency);

    // Ten simulated minutes in 1 ms steps: after every step the tick count is exactly the deadlines passed.
    const int steps = 10 * 60 * 1000;
    qsizetype expected = 0;
    // Nothing runs the event loop in here, so only the steps of advanceTo() can cause a tick and
    // 600000 of them pass quickly.
    for (int ms = 1; ms <= steps; ++ms) {
        timer.advanceTo(ms);
        // The n-th deadline lies at n * 1000 / frequency. At 60 Hz the first is at 16.67 ms, so
        // the count is still 0 at step 16 and becomes 1 at step 17.
        while (static_cast<double>(expected + 1) * 1000.0 / frequency <= ms)
            ++expected;
        if (ticks.count() != expected)
            QFAIL(
                qPrintable(QStringLiteral("at %1 ms: %2 ticks, expected %3").arg(ms).arg(ticks.count()).arg(expected)));
    }
    // A step of 1 ms is shorter than any of the periods, so two deadlines never fall into one step
    // and none can be missed.
    QCOMPARE(missed.count(), 0);
}

// The period is 16.667 ms, so the deadlines are 16.667, 33.333 and 50 ms. Each is approached from
// just below, where the check must stay silent, and then passed by a fraction of a millisecond.
void TstMicroTimer::checksBetweenDeadlinesWithoutTicking()
{
    ManualClockTimer timer;
    QSignalSpy ticks(&timer, &MicroTimer::timeout);
    timer.start(1000.0 / 60.0);
    timer.advanceTo(16.6);
    QCOMPARE(ticks.count(), 0);
    timer.advanceTo(16.7);
    QCOMPARE(ticks.count(), 1);
    timer.advanceTo(33.3);
    QCOMPARE(ticks.count(), 1);
    timer.advanceTo(33.34);
    QCOMPARE(ticks.count(), 2);
    timer.advanceTo(49.99);
    QCOMPARE(ticks.count(), 2);
    timer.advanceTo(50.01);
    QCOMPARE(ticks.count(), 3);
}

void TstMicroTimer::stallReportsMissedDeadlinesThenTicksOnce()
{
    ManualClockTimer timer;
    QList<QString> order;
    // Both signals write into one list, because two separate spies would give the counts but not
    // which signal came first.
    connect(&timer, &MicroTimer::timeout, this, [&order] { order.append(QStringLiteral("timeout")); });
    connect(&timer, &MicroTimer::missedTimeouts, this,
            [&order](int n) { order.append(QStringLiteral("missed %1").arg(n)); });
    timer.startFreq(60.0);
    timer.advanceTo(17.0);
    QCOMPARE(order, QList<QString>{QStringLiteral("timeout")});

    order.clear();
    // Between 17 and 117 ms six deadlines pass: 33.3, 50, 66.7, 83.3, 100 and 116.7. The last
    // gives the single tick and the five before it are reported as missed.
    timer.advanceTo(117.0);
    QCOMPARE(order, (QList<QString>{QStringLiteral("missed 5"), QStringLiteral("timeout")}));

    // The next deadline is the first one after the stall (133.33 ms), not a replay of the missed ones.
    order.clear();
    timer.advanceTo(133.0);
    QVERIFY(order.isEmpty());
    timer.advanceTo(133.5);
    QCOMPARE(order, QList<QString>{QStringLiteral("timeout")});
}

// Runs on the real clock and counts how often the timer is woken, which the manual clock cannot
// show.
void TstMicroTimer::sleepsUntilTheNextDeadline()
{
    MicroTimer timer;
    int wakes = 0;
    // Sees the events before the timer does. Returning false passes them on, so counting does not
    // keep the timer from ticking.
    struct WakeCounter : QObject
    {
        int* wakes;
        explicit WakeCounter(int* count) : wakes(count) {}
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Timer)
                ++*wakes;
            return false;
        }
    } filter(&wakes);
    timer.installEventFilter(&filter);
    QSignalSpy ticks(&timer, &MicroTimer::timeout);
    // 20 Hz is a deadline every 50 ms, so five ticks take about a quarter of a second. A timer
    // that polled would collect far more than the ten wakes allowed for them.
    timer.startFreq(20.0);
    QTRY_VERIFY_WITH_TIMEOUT(ticks.count() >= 5, 10000);
    timer.stop();
    // A wake per deadline, and one more for a wake the system brought a little early: nothing polls in between.
    QVERIFY2(wakes <= 2 * ticks.count(),
             qPrintable(QStringLiteral("%1 wakes for %2 ticks").arg(wakes).arg(ticks.count())));
}

// A duration d is a frequency of 1000 / d, so the bad values map onto each other: an infinite
// duration is a frequency of 0, and a duration of 0 has no finite frequency.
void TstMicroTimer::refusesInvalidFrequencyAndKeepsRate_data()
{
    QTest::addColumn<bool>("asDuration");
    QTest::addColumn<double>("value");
    QTest::newRow("frequency 0") << false << 0.0;
    QTest::newRow("frequency -1") << false << -1.0;
    QTest::newRow("frequency NaN") << false << std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("frequency +inf") << false << std::numeric_limits<double>::infinity();
    QTest::newRow("duration 0") << true << 0.0;
    QTest::newRow("duration -1") << true << -1.0;
    QTest::newRow("duration NaN") << true << std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("duration +inf") << true << std::numeric_limits<double>::infinity();
}

// A refused value must leave a running timer as it was: active, with its old period and with its
// next deadline where it stood.
void TstMicroTimer::refusesInvalidFrequencyAndKeepsRate()
{
    QFETCH(bool, asDuration);
    QFETCH(double, value);
    ManualClockTimer timer;
    QSignalSpy ticks(&timer, &MicroTimer::timeout);
    timer.startFreq(60.0);
    // The first deadline, 16.67 ms, has passed and the second has not, so the bad value arrives in
    // the middle of a period.
    timer.advanceTo(20.0);
    QCOMPARE(ticks.count(), 1);

    // Both ways of starting log the same text, also when the refused value was a duration.
    QTest::ignoreMessage(QtWarningMsg, "MicroTimer: Frequency cannot be 0 or negative");
    if (asDuration)
        timer.start(value);
    else
        timer.startFreq(value);

    QVERIFY(timer.isActive());
    QCOMPARE(timer.interval(), 1000.0 / 60.0);
    // The schedule was not restarted: the next tick is still due at 33.33 ms of the first start.
    timer.advanceTo(33.0);
    QCOMPARE(ticks.count(), 1);
    timer.advanceTo(34.0);
    QCOMPARE(ticks.count(), 2);
}

// The period is 0 before the first start and survives stop(), so it cannot be used to tell whether
// the timer runs; isActive() does that.
void TstMicroTimer::intervalAfterStopAnswersLastPeriod()
{
    ManualClockTimer timer;
    QSignalSpy ticks(&timer, &MicroTimer::timeout);
    QCOMPARE(timer.interval(), 0.0);
    timer.startFreq(59.727501);
    timer.stop();
    QVERIFY(!timer.isActive());
    QCOMPARE(timer.interval(), 1000.0 / 59.727501);
    // The stopped timer still receives the event and finds the clock far past many deadlines, but
    // must not tick.
    timer.advanceTo(1000.0);
    QCOMPARE(ticks.count(), 0);
}

void TstMicroTimer::highFidelityStartsSecondTimer()
{
    SettingsStore::instance()->setValue(SettingsKeys::TESSIK_HIGH_FIDELITY, QStringLiteral("ON"));
    MicroTimer timer;
    // Expected messages have to be announced before the call that logs them.
    QTest::ignoreMessage(QtWarningMsg, "Running in high-fidelity mode.");
    timer.startFreq(60.0);
    QVERIFY(timer.isActive());
    // Both Qt timers are alive: a zero-interval one fires whenever the loop is idle, so a tick arrives quickly.
    QSignalSpy ticks(&timer, &MicroTimer::timeout);
    QVERIFY(ticks.wait(2000));
    // Changing the accuracy of a running timer starts it again, so the same message is expected a
    // second time.
    QTest::ignoreMessage(QtWarningMsg, "Running in high-fidelity mode.");
    timer.setMaxAccuracy(true);
    timer.stop();
}

// Setting the accuracy on a timer that was never started only stores it. On a running timer it
// begins a new schedule and leaves the timer active.
void TstMicroTimer::maxAccuracyRestartsSchedule()
{
    ManualClockTimer timer;
    QSignalSpy ticks(&timer, &MicroTimer::timeout);
    timer.setMaxAccuracy(true);
    QVERIFY(!timer.isActive());
    QVERIFY(timer.getMaxAccuracy());

    timer.startFreq(60.0);
    timer.advanceTo(10.0);
    timer.setMaxAccuracy(false);
    QVERIFY(timer.isActive());
    // The schedule starts again from zero, so the first deadline is one period after the restart.
    timer.nowNs = 0;
    // 16 and 17 ms lie on either side of the new first deadline at 16.67 ms.
    timer.advanceTo(16.0);
    QCOMPARE(ticks.count(), 0);
    timer.advanceTo(17.0);
    QCOMPARE(ticks.count(), 1);
}

// The properties inherited from the usual timer interface can be written, but these two keep their
// values and leave a message. The timer is never started here, so the interval holds without a
// running schedule.
void TstMicroTimer::unsupportedModesOnlyLog()
{
    MicroTimer timer;
    QTest::ignoreMessage(QtInfoMsg, "MicroTimer: Single shot timers not supported");
    timer.setProperty("singleShot", true);
    QCOMPARE(timer.property("singleShot").toBool(), false);
    QTest::ignoreMessage(QtInfoMsg, "MicroTimer: Timer type not changeable");
    timer.setProperty("timerType", QVariant::fromValue(Qt::CoarseTimer));
    QCOMPARE(timer.timerType(), Qt::PreciseTimer);
    timer.setInterval(20.0);
    QCOMPARE(timer.property("interval").toDouble(), 20.0);
    // A negative interval is refused and the 20 ms set before it stay.
    timer.setInterval(-5.0);
    QCOMPARE(timer.interval(), 20.0);
}

QTEST_GUILESS_MAIN(TstMicroTimer)
#include "tst_microtimer.moc"
