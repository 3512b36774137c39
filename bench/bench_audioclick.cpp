// Latency of the audio output: silence at the core's pace through AudioDevice into the PulseAudio null sink, with a
// click at the start of every 30th block; the monitor is read through parec, each chunk stamped on arrival, so a
// click's time on the monitor is known to within the capture latency asked of parec (5 ms). Also prints the played
// to produced ratio after the sink's start-up, against the rate ratio.
// Usage: bench_audioclick [threaded|inline] [seconds]   (needs PULSE_SERVER with the "ci_null" sink)
#include "emulation/AudioDevice.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMediaDevices>
#include <QProcess>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int monitorRate = 48000;
constexpr int coreRate = 32768;
constexpr size_t blockFrames = coreRate / 60;

struct Arrival
{
    qint64 ns;
    size_t framesSoFar;
};

double percentile(std::vector<double> values, double fraction)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<size_t>(fraction * double(values.size() - 1)))];
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const bool threaded = argc < 2 || QByteArray(argv[1]) != "inline";
    const double seconds = argc > 2 ? std::atof(argv[2]) : 30.0;
    if (QMediaDevices::defaultAudioOutput().isNull()) {
        std::fprintf(stderr, "no default audio output (is PULSE_SERVER set?)\n");
        return 1;
    }
    AudioDevice::setThreadedAudio(threaded);
    AudioDevice::setupAudioThread();
    AudioDevice* audio = AudioDevice::instance();
    audio->setCoreName(QStringLiteral("mGBA"));
    audio->setCoreSampleRate(coreRate);

    QElapsedTimer clock;
    clock.start();
    QByteArray recording;
    std::vector<Arrival> arrivals;
    QProcess parec;
    QObject::connect(&parec, &QProcess::readyReadStandardOutput, [&] {
        recording += parec.readAllStandardOutput();
        arrivals.push_back({clock.nsecsElapsed(), static_cast<size_t>(recording.size()) / 4});
    });
    parec.start(QStringLiteral("parec"),
                {QStringLiteral("--device=ci_null.monitor"), QStringLiteral("--raw"), QStringLiteral("--format=s16le"),
                 QStringLiteral("--rate=48000"), QStringLiteral("--channels=2"), QStringLiteral("--latency-msec=5")});
    if (!parec.waitForStarted(5000)) {
        std::fprintf(stderr, "parec did not start\n");
        return 1;
    }
    QTest::qWait(300);
    audio->startAudio();

    std::vector<qint64> clickNs;
    std::vector<int16_t> silence(blockFrames * 2, 0);
    std::vector<int16_t> click = silence;
    for (size_t i = 0; i < 8; ++i)
        click[2 * i] = click[2 * i + 1] = 30000;
    size_t produced = 0;
    size_t blocks = 0;
    const auto total = static_cast<size_t>(seconds * coreRate);
    const qint64 begin = clock.nsecsElapsed();
    quint64 writtenAtSteady = 0;
    size_t producedAtSteady = 0;
    qint64 steadyNs = 0;
    while (produced < total) {
        const auto due = static_cast<size_t>(double(clock.nsecsElapsed() - begin) * 1e-9 * coreRate);
        if (produced >= due) {
            QTest::qWait(1);
            continue;
        }
        const bool withClick = blocks % 30 == 0;
        if (withClick)
            clickNs.push_back(clock.nsecsElapsed());
        audio->write((withClick ? click : silence).data(), blockFrames);
        produced += blockFrames;
        ++blocks;
        // After the sink's start-up: the long-run ratio is taken from here on.
        if (producedAtSteady == 0 && produced >= size_t(3 * coreRate)) {
            producedAtSteady = produced;
            writtenAtSteady = audio->writtenFrames();
            steadyNs = clock.nsecsElapsed();
        }
    }
    QTest::qWait(800);
    parec.terminate();
    parec.waitForFinished(5000);

    // Each click found on the monitor is matched to the latest click written before it arrived.
    std::vector<double> latencyMs;
    size_t foundAfterSteady = 0;
    const size_t frames = static_cast<size_t>(recording.size()) / 4;
    const auto* samples = reinterpret_cast<const int16_t*>(recording.constData());
    size_t chunk = 0;
    size_t lastClickFrame = 0;
    size_t missing = 0;
    for (size_t i = 0; i < frames; ++i) {
        if (std::abs(int(samples[2 * i])) < 8000 || (lastClickFrame && i - lastClickFrame < size_t(monitorRate / 4)))
            continue;
        lastClickFrame = i;
        while (chunk < arrivals.size() && arrivals[chunk].framesSoFar <= i)
            ++chunk;
        if (chunk >= arrivals.size())
            break;
        const double at =
            double(arrivals[chunk].ns) - double(arrivals[chunk].framesSoFar - i) * 1e9 / double(monitorRate);
        const auto written = std::upper_bound(clickNs.begin(), clickNs.end(), static_cast<qint64>(at));
        if (written == clickNs.begin()) {
            ++missing;
            continue;
        }
        latencyMs.push_back((at - double(*(written - 1))) / 1e6);
        foundAfterSteady += *(written - 1) >= steadyNs ? 1 : 0;
    }
    const double ratio = double(audio->writtenFrames() - writtenAtSteady) / double(produced - producedAtSteady);
    const double expected = 48000.0 / coreRate;
    const size_t writtenAfterSteady =
        size_t(std::count_if(clickNs.begin(), clickNs.end(), [steadyNs](qint64 t) { return t >= steadyNs; }));
    // What the sink did not take while PulseAudio started: the sound missing at 3 s, in milliseconds.
    const double lostMs =
        (double(producedAtSteady) * expected - double(writtenAtSteady)) * 1000.0 / double(monitorRate);
    std::printf("mode %s, %.0f s, clicks written %zu, found %zu (unmatched %zu)\n", threaded ? "threaded" : "inline",
                seconds, clickNs.size(), latencyMs.size(), missing);
    std::printf("clicks written after 3 s %zu, found %zu; sound not taken by the sink in the first 3 s: %.0f ms\n",
                writtenAfterSteady, foundAfterSteady, lostMs);
    std::printf("click to monitor: median %.1f ms, min %.1f ms, p90 %.1f ms, max %.1f ms\n", percentile(latencyMs, 0.5),
                percentile(latencyMs, 0.0), percentile(latencyMs, 0.9), percentile(latencyMs, 1.0));
    std::printf("after 3 s: played/produced %.5f against rate ratio %.5f (%+.3f %%); dropped blocks %llu\n", ratio,
                expected, 100.0 * (ratio / expected - 1.0), static_cast<unsigned long long>(audio->droppedBlocks()));
    return 0;
}
