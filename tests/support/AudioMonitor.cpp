#include "support/AudioMonitor.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <map>
#include <string>

#include <dirent.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// A pause of the writer this long eats into the sink's steady fill of about 40 ms: longer than the
// writer's period of a 60th of a second with the usual jitter.
constexpr qint64 stallNanoseconds = 25'000'000;
// A gap shows in the recording after the pause began and lasts past its end until the resumed writer has refilled the
// sink; the recording's clock, taken from when parec's data arrives, runs a little late.
constexpr qint64 gapLeadNanoseconds = 20'000'000;
constexpr qint64 gapTrailNanoseconds = 250'000'000;

qint64 monotonicNanoseconds()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Nanoseconds each thread of process `pid` has spent runnable but waiting for a processor, by the kernel's account.
void addRunQueueWaits(const std::string& pid, long skippedThread, std::map<std::string, qint64>* waits)
{
    const std::string tasks = "/proc/" + pid + "/task";
    DIR* directory = opendir(tasks.c_str());
    if (!directory)
        return;
    while (const dirent* entry = readdir(directory)) {
        if (entry->d_name[0] == '.' || std::atol(entry->d_name) == skippedThread)
            continue;
        const std::string path = tasks + "/" + entry->d_name + "/schedstat";
        if (FILE* file = std::fopen(path.c_str(), "r")) {
            long long running = 0;
            long long waiting = 0;
            if (std::fscanf(file, "%lld %lld", &running, &waiting) == 2)
                (*waits)[pid + "/" + entry->d_name] = waiting;
            std::fclose(file);
        }
    }
    closedir(directory);
}

} // namespace

AudioMonitor::~AudioMonitor()
{
    mWatching = false;
    if (mWatcher.joinable())
        mWatcher.join();
}

bool AudioMonitor::start(const QString& source, std::function<quint64()> delivered)
{
    // Every test and program of the run plays into the one null sink: its monitor would mix their sound into this
    // recording, so the process's own stream is recorded alone when it has one.
    const int own = audiotest::ownStreamIndex();
    const QString from =
        own >= 0 ? QStringLiteral("--monitor-stream=%1").arg(own) : QStringLiteral("--device=") + source;
    mProcess.start(QStringLiteral("parec"), {from, QStringLiteral("--raw"), QStringLiteral("--format=s16le"),
                                             QStringLiteral("--rate=%1").arg(rate), QStringLiteral("--channels=2"),
                                             QStringLiteral("--latency-msec=20")});
    QObject::connect(&mProcess, &QProcess::readyReadStandardOutput, &mProcess, [this] {
        mRecorded += mProcess.readAllStandardOutput();
        mArrivals.emplace_back(monotonicNanoseconds(), recordedFrames());
    });
    mWatching = true;
    mWatcher = std::thread([this, delivered = std::move(delivered)] { watchWriter(delivered); });
    return mProcess.waitForStarted(5000);
}

// A dropout is the program's unless the machine starved the path of the sound: the writer paused (the program's count
// of delivered frames stood still) and meanwhile a thread of this process or of the sound server waited for a
// processor for at least half the pause. A writer that pauses of itself, or keeps pace and still leaves gaps, is not
// excused.
void AudioMonitor::watchWriter(std::function<quint64()> delivered)
{
    const std::string process = std::to_string(getpid());
    QFile serverPid(qEnvironmentVariable("PULSE_RUNTIME_PATH") + QStringLiteral("/pid"));
    const std::string server =
        serverPid.open(QIODevice::ReadOnly) ? serverPid.readAll().trimmed().toStdString() : std::string();
    const long watcher = syscall(SYS_gettid);
    const auto waits = [&] {
        std::map<std::string, qint64> result;
        addRunQueueWaits(process, watcher, &result);
        if (!server.empty())
            addRunQueueWaits(server, 0, &result);
        return result;
    };
    quint64 count = delivered();
    qint64 since = monotonicNanoseconds();
    std::map<std::string, qint64> base = waits();
    const auto closePause = [&](qint64 now) {
        std::map<std::string, qint64> current = waits();
        if (now - since >= stallNanoseconds) {
            qint64 longest = 0;
            for (const auto& [thread, wait] : current) {
                const auto before = base.find(thread);
                longest = std::max(longest, wait - (before == base.end() ? 0 : before->second));
            }
            // Where the kernel keeps no run-queue accounting nothing tells a starved writer from a late one, and the
            // pause is not held against the program.
            if (current.empty() || 2 * longest >= now - since)
                mStalls.push_back({since, now});
        }
        since = now;
        base = std::move(current);
    };
    while (mWatching) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        const quint64 now = delivered();
        if (now != count) {
            count = now;
            closePause(monotonicNanoseconds());
        }
    }
    closePause(monotonicNanoseconds());
}

size_t AudioMonitor::recordedFrames() const
{
    return static_cast<size_t>(mRecorded.size()) / 4;
}

AudioRecording AudioMonitor::stop()
{
    mProcess.terminate();
    mProcess.waitForFinished(5000);
    mRecorded += mProcess.readAllStandardOutput();
    mWatching = false;
    if (mWatcher.joinable())
        mWatcher.join();
    AudioRecording recording;
    recording.stereo.resize(static_cast<size_t>(mRecorded.size()) / 2);
    memcpy(recording.stereo.data(), mRecorded.constData(), recording.stereo.size() * 2);
    if (mArrivals.empty())
        return recording;
    // The null sink plays on the monotonic clock without a break, so frame n of the recording was taken at the start
    // plus n / rate; no frame arrives before it was taken, and the earliest bound over the reads is the closest.
    qint64 origin = mArrivals.front().first;
    for (const auto& [arrival, frames] : mArrivals)
        origin = std::min(origin, arrival - static_cast<qint64>(static_cast<double>(frames) * 1e9 / rate));
    const auto frameAt = [origin](qint64 time) {
        return static_cast<size_t>(std::max(0.0, static_cast<double>(time - origin) * rate / 1e9));
    };
    for (const Stall& stall : mStalls)
        recording.starved.emplace_back(frameAt(stall.from - gapLeadNanoseconds),
                                       frameAt(stall.to + gapTrailNanoseconds));
    return recording;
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

bool AudioMonitor::holdsTone(const AudioRecording& recording, size_t from, size_t to, double frequency, QString* report)
{
    const std::vector<int16_t>& stereo = recording.stereo;
    to = std::min(to, recording.frames());
    const auto starved = [&recording](size_t start) {
        return std::any_of(recording.starved.begin(), recording.starved.end(),
                           [start](const auto& range) { return start < range.second && start + window > range.first; });
    };
    size_t windows = 0;
    size_t sounding = 0;
    size_t judged = 0;
    size_t judgedSounding = 0;
    for (size_t start = from; start + window <= to; start += window) {
        const bool sounds = soundsThroughout(stereo, start);
        ++windows;
        sounding += sounds ? 1 : 0;
        if (!starved(start)) {
            ++judged;
            judgedSounding += sounds ? 1 : 0;
        }
    }
    const double continuity = judged > 0 ? static_cast<double>(judgedSounding) / static_cast<double>(judged) : 1.0;
    const double share = toneShare(stereo, from, to, frequency);
    if (report)
        *report = QStringLiteral("%1 of %2 windows sound throughout; %3 of the %4 where the machine did not starve the "
                                 "writer; %5 Hz share where they sound: %6")
                      .arg(sounding)
                      .arg(windows)
                      .arg(judgedSounding)
                      .arg(judged)
                      .arg(frequency)
                      .arg(share);
    return continuity >= 0.9 && share > 0.9;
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

AudioRecording playTone(const std::function<void(const int16_t*, size_t)>& write,
                        const std::function<quint64()>& delivered, int rate, double seconds, const QString& source,
                        double frequency, double soundingPart)
{
    AudioMonitor monitor;
    if (!monitor.start(source, delivered))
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
            auto block = tone(rate, frequency, frames, produced);
            for (size_t i = 0; i < frames; ++i) {
                if (static_cast<double>((produced + i) % static_cast<size_t>(rate)) >= soundingPart * rate) {
                    block[2 * i] = 0;
                    block[2 * i + 1] = 0;
                }
            }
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
