// Plays a 1 kHz tone through AudioDevice into a PulseAudio null sink and measures the monitor recording.
// Usage: bench_audiodevice [threaded|inline] [seconds]   (needs PULSE_SERVER with the "ci_null" sink, as
// scripts/run-tests.sh starts it). Blocks are written directly at the core's pace, not through the frame loop.
#include "emulation/AudioDevice.h"
#include "support/AudioMonitor.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMediaDevices>
#include <QTest>

#include <cmath>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Any first argument other than "inline", or none, selects the threaded mode.
    const bool threaded = argc < 2 || QByteArray(argv[1]) != "inline";
    const double seconds = argc > 2 ? std::atof(argv[2]) : 60.0;
    if (QMediaDevices::defaultAudioOutput().isNull()) {
        std::fprintf(stderr, "no default audio output (is PULSE_SERVER set?)\n");
        return 1;
    }
    constexpr int coreRate = 32768;
    // The mode is chosen before the thread is set up and the device is first used here, so both
    // steps see it.
    AudioDevice::setThreadedAudio(threaded);
    AudioDevice::setupAudioThread();
    AudioDevice* audio = AudioDevice::instance();
    audio->setCoreName(QStringLiteral("mGBA"));
    audio->setCoreSampleRate(coreRate);
    audio->startAudio();
    QTest::qWait(200);

    std::vector<double> writeMicros;
    // Taken as a baseline, since frames may already have been written in the 200 ms after the
    // start.
    const quint64 writtenBefore = audio->writtenFrames();
    QElapsedTimer clock;
    size_t producedSoFar = 0;
    size_t producedAtSteady = 0;
    quint64 writtenAtSteady = 0;
    // The first callback takes each tone block and writes it to the device; the second reports how
    // many frames the device has generated.
    const AudioRecording heard = audiotest::playTone(
        [&](const int16_t* data, size_t frames) {
            if (!clock.isValid())
                clock.start();
            // PulseAudio takes nothing while the stream starts: the long-run ratio is counted from 3 s on.
            if (producedAtSteady == 0 && producedSoFar >= size_t(3 * coreRate)) {
                // Both counters are read before this block is added and written, so they describe
                // the same point in the stream. The threshold is 3 * 32768 = 98304 frames.
                producedAtSteady = producedSoFar;
                writtenAtSteady = audio->writtenFrames();
            }
            producedSoFar += frames;
            // Only the write() call is timed, not the counter updates around it.
            QElapsedTimer call;
            call.start();
            audio->write(data, frames);
            writeMicros.push_back(static_cast<double>(call.nsecsElapsed()) / 1000.0);
        },
        [audio] { return audio->generatedFrames(); },
        threaded ? std::vector<long>{audiotest::kernelThreadId(AudioDevice::audioThread())} : std::vector<long>{},
        coreRate, seconds, QStringLiteral("ci_null.monitor"));
    // Lets the device play what it still holds before the written frames are read for the ratios.
    QTest::qWait(500);
    const std::vector<int16_t>& recording = heard.stereo;

    // A hundredth of the sample rate is 10 ms of frames.
    constexpr size_t window = AudioMonitor::rate / 100;
    size_t firstSound = 0;
    size_t gaps = 0;
    const size_t frames = recording.size() / 2;
    // Windows do not overlap, and an incomplete one at the end is left out.
    for (size_t start = 0; start + window <= frames; start += window) {
        double energy = 0;
        for (size_t i = start; i < start + window; ++i)
            energy += double(recording[2 * i]) * recording[2 * i];
        // The root mean square of the left channel, against a limit of 500 on the 16-bit scale.
        const bool sound = std::sqrt(energy / window) > 500.0;
        if (sound && firstSound == 0)
            firstSound = start;
        // The first second after the sound begins and the last windows of the recording are not
        // judged, so the start and the end of the tone do not count as gaps.
        if (!sound && firstSound > 0 && start > firstSound + AudioMonitor::rate && start + 2 * window < frames)
            ++gaps;
    }
    double mean = 0;
    double worst = 0;
    for (double v : writeMicros) {
        mean += v;
        worst = std::max(worst, v);
    }
    // The divisor is at least 1, so a run without any write gives 0 and not a division by zero.
    mean /= std::max<size_t>(writeMicros.size(), 1);
    double variance = 0;
    for (double v : writeMicros)
        variance += (v - mean) * (v - mean);
    const double sd = std::sqrt(variance / std::max<size_t>(writeMicros.size(), 1));
    const double produced = static_cast<double>(producedSoFar);
    const double played = static_cast<double>(audio->writtenFrames() - writtenBefore);
    // Sink frames expected for each core frame: 48000 / 32768 = 1.46484. A ratio above it means
    // that more was played than the core's pace accounts for, one below it that sound was lost or
    // is still held back.
    const double expectedRatio = 48000.0 / coreRate;
    std::printf("mode %s, tone at %d Hz until %.0f s are recorded\n", threaded ? "threaded" : "inline", coreRate,
                seconds);
    std::printf("monitor recording: %.2f s, first sound after %.0f ms of recording\n",
                double(frames) / AudioMonitor::rate, 1000.0 * double(firstSound) / AudioMonitor::rate);
    std::printf("silent 10 ms windows after the first second: %zu\n", gaps);
    std::printf("1 kHz share (1 s to end): %.3f\n",
                AudioMonitor::toneShare(recording, firstSound + AudioMonitor::rate, frames, 1000.0));
    std::printf("played/produced %.5f against rate ratio %.5f (%+.3f %%)\n", played / produced, expectedRatio,
                100.0 * (played / produced / expectedRatio - 1.0));
    // The same ratio without the first 3 seconds, so that what the sink refused at its start does
    // not hide a small drift.
    const double steady = double(audio->writtenFrames() - writtenAtSteady) / double(producedSoFar - producedAtSteady);
    std::printf("after 3 s: played/produced %.5f (%+.3f %%)\n", steady, 100.0 * (steady / expectedRatio - 1.0));
    std::printf("dropped blocks: %llu\n", static_cast<unsigned long long>(audio->droppedBlocks()));
    std::printf("write() on the producing thread: mean %.1f us, SD %.1f us, worst %.1f us\n", mean, sd, worst);
    return 0;
}
