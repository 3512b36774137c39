// Frame pacing of MicroTimer on a time-critical "RetroThread" with an empty frame slot.
// Usage: bench_microtimer [seconds per run, default 60]. Run it with its own settings (scripts/test-env.sh): it
// switches the high-fidelity option on and off.
#include "emulation/MicroTimer.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"
#include "services/util.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

// Counts the processor time of the calling thread alone. Two readings can only be subtracted if
// both come from the same thread, so run() takes them both inside the timer's thread.
double threadCpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

// Written by the handlers on the timer's thread and read by the caller only after that thread has
// ended, so it needs no lock.
struct Result
{
    std::vector<double> intervalsMs;
    qint64 ticks = 0;
    qint64 missed = 0;
    double elapsedMs = 0;
    double cpuSeconds = 0;
};

Result run(double frequency, bool highFidelity, double seconds)
{
    SettingsStore::instance()->setValue(SettingsKeys::TESSIK_HIGH_FIDELITY,
                                        highFidelity ? QStringLiteral("ON") : SettingsKeys::OFF);
    Result result;
    // Keeps the tick handler from reallocating during the measurement: 60 s at 59.727501 Hz
    // reserves 3583 + 16 entries.
    result.intervalsMs.reserve(static_cast<size_t>(frequency * seconds) + 16);
    QThread thread;
    thread.setObjectName(QStringLiteral("RetroThread"));
    thread.start(QThread::TimeCriticalPriority);
    // Has no parent, because an object with a parent cannot be moved to another thread.
    auto* timer = new MicroTimer;
    timer->moveToThread(&thread);

    // Queued, so the setup runs in the new thread's event loop. With timer as the context object,
    // its handlers run there too. Capturing result by reference holds because run() stays in
    // wait() until the thread ends.
    QMetaObject::invokeMethod(
        timer,
        [&result, timer, frequency, seconds] {
            // On the heap, since this lambda returns long before the last tick; the handler frees
            // both.
            auto* clock = new QElapsedTimer;
            auto* last = new qint64(0);
            const double cpuStart = threadCpuSeconds();
            QObject::connect(timer, &MicroTimer::missedTimeouts, timer,
                             [&result](int count) { result.missed += count; });
            QObject::connect(timer, &MicroTimer::timeout, timer, [=, &result] {
                const qint64 now = clock->nsecsElapsed();
                // last starts at 0, so the first interval is measured from the start of the clock.
                result.intervalsMs.push_back(static_cast<double>(now - *last) / 1e6);
                *last = now;
                ++result.ticks;
                if (now >= static_cast<qint64>(seconds * 1e9)) {
                    result.elapsedMs = static_cast<double>(now) / 1e6;
                    result.cpuSeconds = threadCpuSeconds() - cpuStart;
                    // The timer stops before clock and last are freed, as each tick reads them. It
                    // is itself deleted later because this code runs inside its own signal. quit()
                    // then lets wait() return.
                    timer->stop();
                    delete clock;
                    delete last;
                    timer->deleteLater();
                    QThread::currentThread()->quit();
                }
            });
            timer->startFreq(frequency);
            // The timer's schedule starts here too: ticks are counted against the same origin.
            clock->start();
        },
        Qt::QueuedConnection);
    thread.wait();
    return result;
}

void report(const char* name, double frequency, bool highFidelity, const Result& r)
{
    // Sorted below, so a copy is used.
    std::vector<double> v = r.intervalsMs;
    const double n = static_cast<double>(v.size());
    double mean = 0;
    for (double x : v)
        mean += x;
    mean /= n;
    double var = 0;
    for (double x : v)
        var += (x - mean) * (x - mean);
    const double sd = std::sqrt(var / n);
    std::sort(v.begin(), v.end());
    // Nearest rank: 3584 intervals give ceil(3548.16) - 1, index 3548. A single interval gives
    // index 0.
    const double p99 = v[static_cast<size_t>(std::ceil(0.99 * n)) - 1];
    const double max = v.back();
    // Deadlines passed by the end against deadlines ticked or reported missed: 0 while the schedule holds.
    const double drift = static_cast<double>(r.ticks + r.missed) - std::floor(r.elapsedMs / 1000.0 * frequency);
    // Drift example: at 59.727501 Hz a 60 s run ends near 60.006 s, when 3584 deadlines have
    // passed; 3581 ticks and 3 missed give 0.
    std::printf("%-5s %10.6f Hz %-4s  ticks %6lld  mean %8.4f ms  sd %6.4f ms  p99 %7.4f ms  max %7.4f ms  "
                "missed %4lld  drift %+6.2f ticks  cpu %6.2f s\n",
                name, frequency, highFidelity ? "hifi" : "std", static_cast<long long>(r.ticks), mean, sd, p99, max,
                static_cast<long long>(r.missed), drift, r.cpuSeconds);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    util::setApplicationIdentity();
    QCoreApplication app(argc, argv);
    const double seconds = argc > 1 ? std::atof(argv[1]) : 60.0;
    const struct
    {
        const char* name;
        double frequency;
    } rates[] = {{"gb", 59.727501}, {"snes", 60.098812}};
    // Four runs one after another, both rates in standard mode first, so the default length takes
    // about four minutes.
    for (bool highFidelity : {false, true})
        for (const auto& rate : rates)
            report(rate.name, rate.frequency, highFidelity, run(rate.frequency, highFidelity, seconds));
    return 0;
}
