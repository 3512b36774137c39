#include "support/AudioMonitor.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstring>

bool AudioMonitor::start(const QString& source)
{
    mProcess.start(QStringLiteral("parec"), {QStringLiteral("--device=") + source, QStringLiteral("--raw"),
                                             QStringLiteral("--format=s16le"), QStringLiteral("--rate=%1").arg(rate),
                                             QStringLiteral("--channels=2"), QStringLiteral("--latency-msec=20")});
    return mProcess.waitForStarted(5000);
}

std::vector<int16_t> AudioMonitor::stop()
{
    mProcess.terminate();
    mProcess.waitForFinished(5000);
    const QByteArray raw = mProcess.readAllStandardOutput();
    std::vector<int16_t> samples(static_cast<size_t>(raw.size()) / 2);
    memcpy(samples.data(), raw.constData(), samples.size() * 2);
    return samples;
}

double AudioMonitor::toneShare(const std::vector<int16_t>& stereo, size_t from, size_t to, double frequency)
{
    // Short windows: the dynamic rate control shifts the pitch by a fraction of a percent, which would cancel a single
    // long correlation. The median of the windows, not their mean: an underrun on a busy machine puts a gap or a click
    // in a few windows, while a wrong rate or a garbled stream spoils them all.
    constexpr size_t window = rate / 50;
    const double omega = 2.0 * M_PI * frequency / rate;
    to = std::min(to, stereo.size() / 2);
    std::vector<double> shares;
    for (size_t start = from; start + window <= to; start += window) {
        double re = 0.0;
        double im = 0.0;
        double energy = 0.0;
        for (size_t i = 0; i < window; ++i) {
            const double x = stereo[2 * (start + i)];
            re += x * std::cos(omega * static_cast<double>(i));
            im += x * std::sin(omega * static_cast<double>(i));
            energy += x * x;
        }
        shares.push_back(energy > 0.0 ? 2.0 * (re * re + im * im) / (static_cast<double>(window) * energy) : 0.0);
    }
    if (shares.empty())
        return 0.0;
    auto middle = shares.begin() + static_cast<std::ptrdiff_t>(shares.size() / 2);
    std::nth_element(shares.begin(), middle, shares.end());
    return *middle;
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
                              const QString& source)
{
    AudioMonitor monitor;
    if (!monitor.start(source))
        return {};
    QElapsedTimer clock;
    clock.start();
    size_t produced = 0;
    const auto total = static_cast<size_t>(seconds * rate);
    while (produced < total) {
        const auto due = static_cast<size_t>(static_cast<double>(clock.nsecsElapsed()) * 1e-9 * rate);
        if (produced < due) {
            const size_t frames = std::min<size_t>(rate / 60, total - produced);
            const auto block = tone(rate, 1000.0, frames, produced);
            write(block.data(), frames);
            produced += frames;
        } else {
            QTest::qWait(2);
        }
    }
    return monitor.stop();
}

int ownStreamCount()
{
    const QString owner = QStringLiteral("application.process.id = \"%1\"").arg(QCoreApplication::applicationPid());
    int count = 0;
    for (const QString& line : pactl({QStringLiteral("list"), QStringLiteral("sink-inputs")}))
        count += line.trimmed() == owner ? 1 : 0;
    return count;
}

} // namespace audiotest
