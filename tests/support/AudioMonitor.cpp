#include "support/AudioMonitor.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstring>

bool AudioMonitor::start(const QString& source)
{
    // Every test and program of the run plays into the one null sink: its monitor would mix their sound into this
    // recording, so the process's own stream is recorded alone when it has one.
    const int own = audiotest::ownStreamIndex();
    const QString from =
        own >= 0 ? QStringLiteral("--monitor-stream=%1").arg(own) : QStringLiteral("--device=") + source;
    mProcess.start(QStringLiteral("parec"), {from, QStringLiteral("--raw"), QStringLiteral("--format=s16le"),
                                             QStringLiteral("--rate=%1").arg(rate), QStringLiteral("--channels=2"),
                                             QStringLiteral("--latency-msec=20")});
    QObject::connect(&mProcess, &QProcess::readyReadStandardOutput, &mProcess,
                     [this] { mRecorded += mProcess.readAllStandardOutput(); });
    return mProcess.waitForStarted(5000);
}

size_t AudioMonitor::recordedFrames() const
{
    return static_cast<size_t>(mRecorded.size()) / 4;
}

std::vector<int16_t> AudioMonitor::stop()
{
    mProcess.terminate();
    mProcess.waitForFinished(5000);
    const QByteArray raw = mRecorded + mProcess.readAllStandardOutput();
    std::vector<int16_t> samples(static_cast<size_t>(raw.size()) / 2);
    memcpy(samples.data(), raw.constData(), samples.size() * 2);
    return samples;
}

namespace {

constexpr size_t window = AudioMonitor::rate / 50;
// Longer than any run of zero samples a tone above a few hundred hertz can hold.
constexpr size_t silentRun = 16;

bool soundsThroughout(const std::vector<int16_t>& stereo, size_t start)
{
    size_t zeros = 0;
    for (size_t i = start; i < start + window; ++i) {
        zeros = stereo[2 * i] == 0 ? zeros + 1 : 0;
        if (zeros >= silentRun)
            return false;
    }
    return true;
}

} // namespace

double AudioMonitor::toneShare(const std::vector<int16_t>& stereo, size_t from, size_t to, double frequency)
{
    // Short windows: the dynamic rate control shifts the pitch by a fraction of a percent, which would cancel a single
    // long correlation. Windows with a gap of silence are left out (a wrong tone never gets there), and of the rest
    // the median, not the mean: a block dropped on a busy machine puts a click in a few windows, while a wrong rate
    // or a garbled stream spoils them all.
    const double omega = 2.0 * M_PI * frequency / rate;
    to = std::min(to, stereo.size() / 2);
    std::vector<double> shares;
    for (size_t start = from; start + window <= to; start += window) {
        if (!soundsThroughout(stereo, start))
            continue;
        double re = 0.0;
        double im = 0.0;
        double energy = 0.0;
        for (size_t i = 0; i < window; ++i) {
            const double x = stereo[2 * (start + i)];
            re += x * std::cos(omega * static_cast<double>(i));
            im += x * std::sin(omega * static_cast<double>(i));
            energy += x * x;
        }
        shares.push_back(2.0 * (re * re + im * im) / (static_cast<double>(window) * energy));
    }
    if (shares.empty())
        return 0.0;
    auto middle = shares.begin() + static_cast<std::ptrdiff_t>(shares.size() / 2);
    std::nth_element(shares.begin(), middle, shares.end());
    return *middle;
}

double AudioMonitor::soundingShare(const std::vector<int16_t>& stereo, size_t from, size_t to)
{
    to = std::min(to, stereo.size() / 2);
    size_t windows = 0;
    size_t sounding = 0;
    for (size_t start = from; start + window <= to; start += window) {
        ++windows;
        sounding += soundsThroughout(stereo, start) ? 1 : 0;
    }
    return windows > 0 ? static_cast<double>(sounding) / static_cast<double>(windows) : 0.0;
}

bool AudioMonitor::holdsTone(const std::vector<int16_t>& stereo, size_t from, size_t to, double frequency,
                             QString* report)
{
    const double sounding = soundingShare(stereo, from, to);
    const double share = toneShare(stereo, from, to, frequency);
    if (report)
        *report = QStringLiteral("%1 of the windows sound throughout; %2 Hz share where they sound: %3")
                      .arg(sounding)
                      .arg(frequency)
                      .arg(share);
    return sounding >= 0.025 && share > 0.9;
}

namespace audiotest {

std::vector<int16_t> tone(int rate, double frequency, size_t frames, size_t phase)
{
    std::vector<int16_t> samples(frames * 2);
    for (size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(phase + i) / rate;
        const auto value = static_cast<int16_t>(std::lround(8000.0 * std::sin(2.0 * M_PI * frequency * t)));
        samples[2 * i] = value;
        samples[2 * i + 1] = value;
    }
    return samples;
}

QStringList pactl(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral("pactl"), arguments);
    if (!process.waitForFinished(10000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

std::vector<int16_t> playTone(const std::function<void(const int16_t*, size_t)>& write, int rate, double seconds,
                              const QString& source, double frequency)
{
    AudioMonitor monitor;
    if (!monitor.start(source))
        return {};
    QElapsedTimer clock;
    clock.start();
    size_t produced = 0;
    const auto wanted = static_cast<size_t>(seconds * AudioMonitor::rate);
    const auto limit = static_cast<size_t>((seconds + playLimitSeconds) * rate);
    while (monitor.recordedFrames() < wanted && produced < limit) {
        const auto due = static_cast<size_t>(static_cast<double>(clock.nsecsElapsed()) * 1e-9 * rate);
        if (produced < due) {
            const size_t frames = static_cast<size_t>(rate / 60);
            const auto block = tone(rate, frequency, frames, produced);
            write(block.data(), frames);
            produced += frames;
        } else {
            QTest::qWait(2);
        }
    }
    return monitor.stop();
}

namespace {

std::vector<int> ownStreams()
{
    const QString owner = QStringLiteral("application.process.id = \"%1\"").arg(QCoreApplication::applicationPid());
    const QString header = QStringLiteral("Sink Input #");
    std::vector<int> streams;
    int current = -1;
    for (const QString& line : pactl({QStringLiteral("list"), QStringLiteral("sink-inputs")})) {
        if (line.startsWith(header))
            current = line.mid(header.size()).toInt();
        else if (line.trimmed() == owner)
            streams.push_back(current);
    }
    return streams;
}

} // namespace

int ownStreamCount()
{
    return static_cast<int>(ownStreams().size());
}

int ownStreamIndex()
{
    const std::vector<int> streams = ownStreams();
    return streams.size() == 1 ? streams.front() : -1;
}

} // namespace audiotest
