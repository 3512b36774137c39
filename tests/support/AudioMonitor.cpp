#include "support/AudioMonitor.h"

#include <QCoreApplication>
#include <QDebug>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <map>
#include <string>

#include <dirent.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

namespace {

qint64 monotonicNanoseconds()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

qint64 clockNanoseconds(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<qint64>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

std::string readLine(const std::string& path)
{
    std::string line;
    if (FILE* file = std::fopen(path.c_str(), "r")) {
        char buffer[64] = {};
        if (std::fgets(buffer, sizeof buffer, file))
            line = buffer;
        std::fclose(file);
    }
    while (!line.empty() && line.back() == '\n')
        line.pop_back();
    return line;
}

std::vector<std::string> threadsOf(const std::string& pid)
{
    std::vector<std::string> threads;
    const std::string tasks = "/proc/" + pid + "/task";
    if (DIR* directory = opendir(tasks.c_str())) {
        while (const dirent* entry = readdir(directory)) {
            if (entry->d_name[0] != '.')
                threads.emplace_back(entry->d_name);
        }
        closedir(directory);
    }
    return threads;
}

// Nanoseconds thread `tid` of process `pid` has spent runnable but waiting for a processor, by the kernel's account.
void addRunQueueWait(const std::string& pid, const std::string& tid, std::map<std::string, qint64>* waits)
{
    const std::string path = "/proc/" + pid + "/task/" + tid + "/schedstat";
    if (FILE* file = std::fopen(path.c_str(), "r")) {
        long long running = 0;
        long long waiting = 0;
        if (std::fscanf(file, "%lld %lld", &running, &waiting) == 2)
            (*waits)[pid + "/" + tid] = waiting;
        std::fclose(file);
    }
}

} // namespace

qint64 PathSpan::nanoseconds() const
{
    return static_cast<qint64>(static_cast<double>(to - from) * 1e9 / AudioMonitor::rate);
}

bool AudioRecording::recorderStarved(size_t wanted) const
{
    if (frames() >= wanted || recorderWaitNanoseconds < 0)
        return false;
    const auto missing = static_cast<qint64>(static_cast<double>(wanted - frames()) * 1e9 / AudioMonitor::rate);
    // A stream whose writer the machine starved runs dry, and the monitor of a stream records nothing while it does.
    return 2 * std::max(recorderWaitNanoseconds, pathStarvedNanoseconds()) >= std::min(missing, playNanoseconds);
}

qint64 AudioRecording::pathStarvedNanoseconds() const
{
    qint64 starved = 0;
    for (const PathSpan& wait : waits)
        starved += wait.starvedByMachine() ? wait.pathWaitNanoseconds : 0;
    return starved;
}

AudioMonitor::~AudioMonitor()
{
    mWatching = false;
    if (mWatcher.joinable())
        mWatcher.join();
}

bool AudioMonitor::start(const QString& source, std::function<quint64()> delivered, std::vector<long> writers)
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
    QFile serverPid(qEnvironmentVariable("PULSE_RUNTIME_PATH") + QStringLiteral("/pid"));
    if (serverPid.open(QIODevice::ReadOnly))
        mServer = serverPid.readAll().trimmed().toStdString();
    mWatching = true;
    mWatcher = std::thread(
        [this, delivered = std::move(delivered), writers = std::move(writers)] { watchWriter(delivered, writers); });
    // A starved machine can take seconds to start a process.
    if (!mProcess.waitForStarted(30000))
        return false;
    mStartTime = monotonicNanoseconds();
    mRecorderWaits = recorderWaits();
    return true;
}

std::map<std::string, qint64> AudioMonitor::recorderWaits() const
{
    std::map<std::string, qint64> waits;
    const std::string recorder = std::to_string(mProcess.processId());
    for (const std::string& pid : {recorder, mServer}) {
        if (pid.empty() || pid == "0")
            continue;
        for (const std::string& thread : threadsOf(pid))
            addRunQueueWait(pid, thread, &waits);
    }
    return waits;
}

// Reads the sound path's run-queue waits and the program's processor time at every delivery of the writer and at
// least every sampleInterval: notes each wait the kernel reports, and every pause of the writer long enough to show as
// a gap.
void AudioMonitor::watchWriter(std::function<quint64()> delivered, std::vector<long> writers)
{
    const std::string process = std::to_string(getpid());
    const std::string server = mServer;
    // The sound's path: the program's writers, libpulse's own thread in the program (it names it "threaded-ml"), which
    // takes the stream's requests, and every thread of the server. The program's other threads are not on it: their
    // waits would excuse a program that starves itself.
    const auto pathThreads = [&] {
        std::vector<std::pair<std::string, std::string>> threads;
        for (const long writer : writers)
            threads.emplace_back(process, std::to_string(writer));
        for (const std::string& thread : threadsOf(process)) {
            if (readLine("/proc/" + process + "/task/" + thread + "/comm") == "threaded-ml")
                threads.emplace_back(process, thread);
        }
        if (!server.empty()) {
            for (const std::string& thread : threadsOf(server))
                threads.emplace_back(server, thread);
        }
        return threads;
    };
    std::vector<std::pair<std::string, std::string>> threads = pathThreads();
    struct Reading
    {
        qint64 time;
        std::map<std::string, qint64> waits;
        qint64 programCpu;
    };
    const auto read = [&threads] {
        Reading reading;
        for (const auto& [pid, tid] : threads)
            addRunQueueWait(pid, tid, &reading.waits);
        // The monitor's own polling is not the program's work.
        reading.programCpu = clockNanoseconds(CLOCK_PROCESS_CPUTIME_ID) - clockNanoseconds(CLOCK_THREAD_CPUTIME_ID);
        reading.time = monotonicNanoseconds();
        return reading;
    };
    // The longest wait of one path thread between two readings, of the program's own threads only or of all; a
    // thread the first reading lacks is left out.
    const std::string own = process + "/";
    const auto longestWait = [&own](const Reading& first, const Reading& second, bool programOnly) {
        qint64 longest = -1;
        for (const auto& [thread, wait] : second.waits) {
            if (programOnly && thread.compare(0, own.size(), own) != 0)
                continue;
            const auto before = first.waits.find(thread);
            longest = std::max(longest, before != first.waits.end() ? wait - before->second : qint64(0));
        }
        return longest;
    };
    // The program's processor time since `from`, from the readings so far (a little more, never less).
    std::vector<std::pair<qint64, qint64>> cpuHistory;
    const auto programCpuSince = [&cpuHistory](qint64 from, qint64 cpuNow) {
        auto it = std::upper_bound(cpuHistory.begin(), cpuHistory.end(), from,
                                   [](qint64 time, const auto& reading) { return time < reading.first; });
        if (it != cpuHistory.begin())
            --it;
        return cpuNow - it->second;
    };
    const qint64 pauseNanoseconds = std::chrono::nanoseconds(pauseLength).count();
    const qint64 sampleNanoseconds = std::chrono::nanoseconds(sampleInterval).count();
    quint64 count = delivered();
    Reading last = read();
    Reading lastDelivery = last;
    // The last time the count was seen to stand still. A pause runs from a delivery seen to then, not to when the next
    // delivery was seen: a monitor that itself waited for a processor sees a delivery late, and that is no pause of
    // the writer.
    qint64 unchangedAt = last.time;
    cpuHistory.emplace_back(last.time, last.programCpu);
    int readings = 0;
    const auto note = [&](bool delivery) {
        Reading current = read();
        const qint64 wait = longestWait(last, current, false);
        if (wait > 0) {
            // The kernel adds a wait up when the thread runs again: it lies within the last `wait` before now.
            const qint64 from = std::min(last.time, current.time - wait);
            mWaits.push_back({from, current.time, wait, programCpuSince(from, current.programCpu)});
        }
        if (delivery) {
            if (unchangedAt - lastDelivery.time >= pauseNanoseconds)
                mPauses.push_back({lastDelivery.time, unchangedAt, longestWait(lastDelivery, current, true),
                                   current.programCpu - lastDelivery.programCpu});
            lastDelivery = current;
            unchangedAt = current.time;
        }
        cpuHistory.emplace_back(current.time, current.programCpu);
        last = std::move(current);
        // The server's threads and the sound library's come and go rarely.
        if (++readings % 50 == 0)
            threads = pathThreads();
    };
    while (mWatching) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        const qint64 checked = monotonicNanoseconds();
        const quint64 now = delivered();
        if (now != count) {
            count = now;
            note(true);
        } else {
            unchangedAt = checked;
            if (checked - last.time >= sampleNanoseconds)
                note(false);
        }
    }
    note(true);
}

size_t AudioMonitor::recordedFrames() const
{
    return static_cast<size_t>(mRecorded.size()) / 4;
}

AudioRecording AudioMonitor::stop()
{
    AudioRecording recording;
    if (mStartTime > 0) {
        recording.playNanoseconds = monotonicNanoseconds() - mStartTime;
        const std::map<std::string, qint64> waits = recorderWaits();
        if (!waits.empty()) {
            recording.recorderWaitNanoseconds = 0;
            for (const auto& [thread, wait] : waits) {
                const auto before = mRecorderWaits.find(thread);
                recording.recorderWaitNanoseconds = std::max(
                    recording.recorderWaitNanoseconds, wait - (before == mRecorderWaits.end() ? 0 : before->second));
            }
        }
    }
    mProcess.terminate();
    mProcess.waitForFinished(5000);
    mRecorded += mProcess.readAllStandardOutput();
    mWatching = false;
    if (mWatcher.joinable())
        mWatcher.join();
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
    for (const Span& pause : mPauses)
        recording.pauses.push_back({frameAt(pause.from), frameAt(pause.to), pause.pathWait, pause.programCpu});
    for (const Span& wait : mWaits)
        recording.waits.push_back({frameAt(wait.from), frameAt(wait.to), wait.pathWait, wait.programCpu});
    return recording;
}

namespace {

constexpr size_t window = AudioMonitor::window;
// Longer than any run of zero samples a tone above a few hundred hertz can hold.
constexpr size_t silentRun = 16;

// Whether frames [start, start + window) hold no run of digital silence in either channel: a dropout in one channel
// is heard as well as one in both.
bool soundsThroughout(const std::vector<int16_t>& stereo, size_t start)
{
    for (size_t channel = 0; channel < 2; ++channel) {
        size_t zeros = 0;
        for (size_t i = start; i < start + window; ++i) {
            zeros = stereo[2 * i + channel] == 0 ? zeros + 1 : 0;
            if (zeros >= silentRun)
                return false;
        }
    }
    return true;
}

struct Silence
{
    // Frames in a run of digital silence in either channel.
    size_t frames = 0;
    // Of them, the frames in a run of digital silence in both channels at once, and the first of those.
    size_t shared = 0;
    size_t sharedFrom = 0;
};

// The silence of frames [from, to).
Silence silenceIn(const std::vector<int16_t>& stereo, size_t from, size_t to)
{
    const auto mark = [&](std::vector<bool>* silent, const auto& isZero) {
        size_t zeros = 0;
        for (size_t frame = from; frame < to; ++frame) {
            zeros = isZero(frame) ? zeros + 1 : 0;
            if (zeros == silentRun)
                std::fill(silent->begin() + static_cast<std::ptrdiff_t>(frame + 1 - silentRun - from),
                          silent->begin() + static_cast<std::ptrdiff_t>(frame + 1 - from), true);
            else if (zeros > silentRun)
                (*silent)[frame - from] = true;
        }
    };
    std::vector<bool> either(to - from, false);
    std::vector<bool> both(to - from, false);
    mark(&either, [&stereo](size_t frame) { return stereo[2 * frame] == 0; });
    mark(&either, [&stereo](size_t frame) { return stereo[2 * frame + 1] == 0; });
    mark(&both, [&stereo](size_t frame) { return stereo[2 * frame] == 0 && stereo[2 * frame + 1] == 0; });
    Silence silence;
    silence.frames = static_cast<size_t>(std::count(either.begin(), either.end(), true));
    silence.shared = static_cast<size_t>(std::count(both.begin(), both.end(), true));
    silence.sharedFrom = from + static_cast<size_t>(std::find(both.begin(), both.end(), true) - both.begin());
    return silence;
}

// Power of `omega` (radians a frame) in one channel of the window at `start`, relative to the window's power.
double windowShare(const std::vector<int16_t>& stereo, size_t start, size_t channel, double omega)
{
    double re = 0.0;
    double im = 0.0;
    double energy = 0.0;
    for (size_t i = 0; i < window; ++i) {
        const double x = stereo[2 * (start + i) + channel];
        re += x * std::cos(omega * static_cast<double>(i));
        im += x * std::sin(omega * static_cast<double>(i));
        energy += x * x;
    }
    return 2.0 * (re * re + im * im) / (static_cast<double>(window) * energy);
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
        if (soundsThroughout(stereo, start))
            shares.push_back(std::min(windowShare(stereo, start, 0, omega), windowShare(stereo, start, 1, omega)));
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

ToneVerdict AudioMonitor::judgeTone(const AudioRecording& recording, size_t from, size_t to, double frequency,
                                    QString* report)
{
    const std::vector<int16_t>& stereo = recording.stereo;
    to = std::min(to, recording.frames());
    const auto frames = [](std::chrono::milliseconds length) {
        return static_cast<size_t>(length.count()) * static_cast<size_t>(rate) / 1000;
    };
    const auto framesOf = [](qint64 nanoseconds) {
        return static_cast<size_t>(std::max(0.0, static_cast<double>(nanoseconds) * rate / 1e9));
    };
    const auto milliseconds = [](size_t frameCount) { return frameCount * 1000 / rate; };
    const size_t period = framesOf(std::chrono::nanoseconds(writerPeriod).count());
    const auto overlaps = [](size_t firstFrom, size_t firstTo, size_t secondFrom, size_t secondTo) {
        return firstFrom < secondTo && secondFrom < firstTo;
    };
    // The path's starved stretches: readings in a row over which it waited for most of the time. Only such a stretch
    // lets the sink run dry, and only for about as long as it lasts; a path held up for a moment now and then, or in
    // stretches apart, keeps the sink filled in between, however much its waits add up to.
    std::vector<PathSpan> stretches;
    {
        std::vector<PathSpan> starved;
        for (const PathSpan& wait : recording.waits) {
            if (wait.mostlyWaited())
                starved.push_back(wait);
        }
        std::sort(starved.begin(), starved.end(), [](const PathSpan& a, const PathSpan& b) { return a.from < b.from; });
        for (const PathSpan& wait : starved) {
            if (!stretches.empty() && wait.from <= stretches.back().to) {
                PathSpan& stretch = stretches.back();
                stretch.to = std::max(stretch.to, wait.to);
                stretch.pathWaitNanoseconds += wait.pathWaitNanoseconds;
                stretch.programCpuNanoseconds += wait.programCpuNanoseconds;
            } else {
                stretches.push_back(wait);
            }
        }
    }
    // Frames each stretch waited, not yet spent on a gap: while the program was idle (the machine's), and while it was
    // partly busy (nobody's for sure).
    std::vector<size_t> machine;
    std::vector<size_t> doubtful;
    qint64 machineWait = 0;
    for (const PathSpan& stretch : stretches) {
        const size_t waited = framesOf(std::min(stretch.pathWaitNanoseconds, stretch.nanoseconds()));
        machine.push_back(stretch.programIdle() ? waited : 0);
        doubtful.push_back(!stretch.programIdle() && !stretch.programBusy() ? waited : 0);
        if (stretch.to > from && stretch.from < to && stretch.programIdle())
            machineWait += stretch.pathWaitNanoseconds;
    }
    // Whether a stretch can have caused silence that begins at `silenceFrom`: a starved path makes no silence before
    // it starts to wait (each stretch already reaches back over its whole wait: the kernel adds a wait up only when
    // the thread runs again).
    const auto causes = [&](const PathSpan& stretch, size_t silenceFrom) {
        return stretch.from <= silenceFrom && silenceFrom < stretch.to + frames(waitReach);
    };
    // Spends the one stretch of `unspent` that can have caused silence beginning at `silenceFrom` with the most left
    // on the gap's `unexplained` silence, which it then lessens, and answers how many of its `count` windows it
    // covers: all of them when it lasts at least as long as the silence, else the whole windows it fills. `reached`
    // tells how much of the silence its waits lasted.
    const auto cover = [&](std::vector<size_t>& unspent, size_t silenceFrom, size_t* unexplained, size_t count,
                           size_t* reached = nullptr) {
        if (reached)
            *reached = 0;
        size_t best = stretches.size();
        for (size_t i = 0; i < stretches.size(); ++i) {
            if (unspent[i] > 0 && causes(stretches[i], silenceFrom) &&
                (best == stretches.size() || unspent[i] > unspent[best]))
                best = i;
        }
        if (best == stretches.size() || count == 0)
            return size_t(0);
        const size_t silence = *unexplained;
        if (reached)
            *reached = std::min(unspent[best], silence);
        const bool all = unspent[best] >= silence;
        const size_t covered = all ? count : std::min(count, unspent[best] / window);
        unspent[best] -= std::min(unspent[best], all ? silence : covered * window);
        *unexplained = all ? 0 : silence - covered * window;
        return covered;
    };
    // How many of `count` windows a stretch of `length` frames can account for of the gap's `unexplained` silence,
    // which it then lessens: all of them when it lasts as long as the silence, else the whole windows it fills.
    const auto lasting = [](size_t length, size_t* unexplained, size_t count) {
        if (length == 0 || count == 0)
            return size_t(0);
        if (length >= *unexplained) {
            *unexplained = 0;
            return count;
        }
        const size_t windows = std::min(count, length / window);
        *unexplained -= windows * window;
        return windows;
    };

    size_t windows = 0;
    size_t sounding = 0;
    size_t gaps = 0;
    size_t longestGap = 0;
    size_t excused = 0;
    size_t untold = 0;
    size_t unclear = 0;
    size_t silentJudged = 0;
    QStringList gapNotes;
    std::vector<bool> silent;
    for (size_t start = from; start + window <= to; start += window) {
        silent.push_back(!soundsThroughout(stereo, start));
        ++windows;
        sounding += silent.back() ? 0 : 1;
    }
    for (size_t first = 0; first < silent.size();) {
        if (!silent[first]) {
            ++first;
            continue;
        }
        size_t end = first;
        while (end < silent.size() && silent[end])
            ++end;
        const size_t count = end - first;
        const size_t gapFrom = from + first * window;
        const size_t gapTo = from + end * window;
        first = end;
        ++gaps;
        longestGap = std::max(longestGap, count);
        // The gap's silence itself, without the sound the windows at its edges hold.
        const Silence silence = silenceIn(stereo, gapFrom, gapTo);
        // The writer's pauses that can have left the gap, each beyond the writer's usual wait for its next block.
        // One it made of itself (its own threads did not wait for most of it) is the program's, whatever else waited
        // meanwhile; one the machine starved while the program was partly busy, or one the kernel keeps no times
        // for, is nobody's for sure. Each accounts for no more of the silence than it lasted.
        size_t ownPause = 0;
        size_t doubtfulPause = 0;
        size_t untoldPause = 0;
        // Pauses the machine starved while the program was idle, whole.
        size_t starvedPause = 0;
        for (const PathSpan& pause : recording.pauses) {
            if (!overlaps(gapFrom, gapTo, pause.from > frames(gapLead) ? pause.from - frames(gapLead) : 0,
                          pause.to + frames(gapTrail)))
                continue;
            const size_t beyond = pause.to - pause.from > period ? pause.to - pause.from - period : 0;
            const bool writerWaited = 2 * framesOf(pause.pathWaitNanoseconds) > beyond;
            if (!pause.accounted())
                untoldPause += beyond;
            else if (!writerWaited || pause.programBusy())
                ownPause += beyond;
            else if (!pause.programIdle())
                doubtfulPause += beyond;
            else
                starvedPause += pause.to - pause.from;
        }
        size_t unexplained = silence.frames;
        size_t rest = count;
        // A stream run dry is silent in both channels: silence in one channel alone is the program's, whatever
        // starved meanwhile.
        const size_t oneChannel = lasting(silence.frames - silence.shared, &unexplained, rest);
        rest -= oneChannel;
        const size_t own = lasting(ownPause, &unexplained, rest);
        rest -= own;
        size_t machineReached = 0;
        const size_t byMachine = cover(machine, silence.sharedFrom, &unexplained, rest, &machineReached);
        rest -= byMachine;
        const size_t unknown = lasting(untoldPause, &unexplained, rest);
        rest -= unknown;
        size_t unsure = lasting(doubtfulPause, &unexplained, rest);
        rest -= unsure;
        const size_t unsureWaits = cover(doubtful, silence.sharedFrom, &unexplained, rest);
        unsure += unsureWaits;
        rest -= unsureWaits;
        // A stream the machine let run dry sounds again only once it has been refilled, so its silence outlasts the
        // waits that emptied it by an amount nobody measures: what they leave of the gap is unclear, never excused,
        // as far again as the machine's waits reached into it or the pause it starved lasted.
        const size_t refill = lasting(machineReached + starvedPause, &unexplained, rest);
        unsure += refill;
        rest -= refill;
        excused += byMachine;
        untold += unknown;
        unclear += unsure;
        silentJudged += oneChannel + own + rest;
        // The longest starved stretch that can have caused the silence, whatever it was spent on, for the report.
        qint64 nearStretch = 0;
        for (const PathSpan& stretch : stretches) {
            if (causes(stretch, silence.sharedFrom))
                nearStretch = std::max(nearStretch, stretch.pathWaitNanoseconds);
        }
        if (gapNotes.size() < 12)
            gapNotes << QStringLiteral(
                            "%1 s: %2 ms silent in %3 windows, %4 in one channel alone, %5 in the writer's own "
                            "pauses, %6 excused, %7 unclear, %8 untold, longest starved stretch before it %9 ms")
                            .arg(static_cast<double>(gapFrom) / rate, 0, 'f', 2)
                            .arg(milliseconds(silence.frames))
                            .arg(count)
                            .arg(oneChannel)
                            .arg(own)
                            .arg(byMachine)
                            .arg(unsure)
                            .arg(unknown)
                            .arg(nearStretch / 1'000'000);
        else if (gapNotes.size() == 12)
            gapNotes << QStringLiteral("…");
    }
    const size_t judged = windows - excused - untold - unclear;
    const double share = toneShare(stereo, from, to, frequency);

    size_t pausesThere = 0;
    size_t starvedPauses = 0;
    qint64 longestPause = 0;
    QStringList pauseNotes;
    for (const PathSpan& pause : recording.pauses) {
        if (pause.to <= from || pause.from >= to)
            continue;
        ++pausesThere;
        starvedPauses += pause.starvedByMachine() ? 1 : 0;
        longestPause = std::max(longestPause, pause.nanoseconds());
        if (pauseNotes.size() == 12) {
            pauseNotes << QStringLiteral("…");
            continue;
        }
        if (pauseNotes.size() > 12)
            continue;
        pauseNotes << QStringLiteral("%1 s: %2 ms, writer waited %3 ms, program used %4 ms%5")
                          .arg(static_cast<double>(pause.from) / rate, 0, 'f', 2)
                          .arg(pause.nanoseconds() / 1'000'000)
                          .arg(pause.accounted() ? QString::number(pause.pathWaitNanoseconds / 1'000'000)
                                                 : QStringLiteral("?"))
                          .arg(pause.programCpuNanoseconds / 1'000'000)
                          .arg(pause.starvedByMachine() ? QStringLiteral(" (starved)") : QString());
    }

    // Silent windows nobody can tell the program's or the machine's: they turn the verdict when the judged silent
    // windows keep within the bar without them and break it with them.
    const size_t unsettled = untold + unclear;
    ToneVerdict verdict = ToneVerdict::Holds;
    QString why;
    if (windows == 0) {
        verdict = ToneVerdict::Unjudged;
        why = QStringLiteral("nothing was recorded there");
    } else if (sounding > 0 && share <= 0.9) {
        verdict = ToneVerdict::Fails;
        why = QStringLiteral("it is not the tone");
    } else if (4 * (windows - excused) < 3 * windows ||
               2 * machineWait >= static_cast<qint64>(static_cast<double>(to - from) * 1e9 / rate)) {
        // A path starved for half the play may have left a gap anywhere, and its waits lie beside any dropout of the
        // program's: they would excuse it.
        verdict = ToneVerdict::Unjudged;
        why = QStringLiteral("the machine starved the sound for too much of the play");
    } else if (judged > 0 && 100 * silentJudged > judged) {
        verdict = ToneVerdict::Fails;
        why = QStringLiteral("the sound drops out");
    } else if (100 * (silentJudged + unsettled) <= windows - excused) {
        verdict = ToneVerdict::Holds;
    } else if (untold > 0) {
        verdict = ToneVerdict::Unjudged;
        why = QStringLiteral("the kernel keeps no run-queue times, so a gap in a pause cannot be told the program's or "
                             "the machine's");
    } else {
        verdict = ToneVerdict::Unjudged;
        why = QStringLiteral("some silence lies where nobody can tell whose it is: past the machine's waits near it, "
                             "or where the sound's path waited while the program was partly busy");
    }
    if (report) {
        const QString outcome = verdict == ToneVerdict::Holds   ? QStringLiteral("holds")
                                : verdict == ToneVerdict::Fails ? QStringLiteral("fails (%1)").arg(why)
                                                                : QStringLiteral("unjudged (%1)").arg(why);
        *report = QStringLiteral("%1: %2 of %3 windows sound throughout, %4 gaps (longest %5 ms); writer paused %6 "
                                 "times (longest %7 ms), %8 of them starved by the machine; the path waited %9 ms "
                                 "for a processor in stretches it mostly waited through while the program was idle; "
                                 "silent windows: %10 excused, %11 unclear, %12 untold, %13 of the %14 judged; %15 Hz "
                                 "share where they sound: %16")
                      .arg(outcome)
                      .arg(sounding)
                      .arg(windows)
                      .arg(gaps)
                      .arg(milliseconds(longestGap * window))
                      .arg(pausesThere)
                      .arg(longestPause / 1'000'000)
                      .arg(starvedPauses)
                      .arg(machineWait / 1'000'000)
                      .arg(excused)
                      .arg(unclear)
                      .arg(untold)
                      .arg(silentJudged)
                      .arg(judged)
                      .arg(frequency)
                      .arg(share, 0, 'f', 3);
        if (!gapNotes.isEmpty())
            *report += QStringLiteral(" gaps [") + gapNotes.join(QStringLiteral("; ")) + QStringLiteral("]");
        if (!pauseNotes.isEmpty())
            *report += QStringLiteral(" pauses [") + pauseNotes.join(QStringLiteral("; ")) + QStringLiteral("]");
    }
    return verdict;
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

long kernelThreadId(QThread* thread)
{
    long id = 0;
    if (thread == QThread::currentThread())
        return syscall(SYS_gettid);
    auto* anchor = new QObject;
    anchor->moveToThread(thread);
    QMetaObject::invokeMethod(
        anchor,
        [anchor, &id] {
            id = syscall(SYS_gettid);
            anchor->deleteLater();
        },
        Qt::BlockingQueuedConnection);
    return id;
}

void stall(std::chrono::milliseconds length, bool programSpins)
{
    if (!programSpins) {
        std::this_thread::sleep_for(length);
        return;
    }
    const auto until = std::chrono::steady_clock::now() + length;
    const auto spin = [until] {
        while (std::chrono::steady_clock::now() < until) {
        }
    };
    std::thread first(spin);
    std::thread second(spin);
    first.join();
    second.join();
}

AudioRecording playTone(const std::function<void(const int16_t*, size_t)>& write,
                        const std::function<quint64()>& delivered, const std::vector<long>& writers, int rate,
                        double seconds, const QString& source, double frequency, double soundingPart, Silenced silenced)
{
    AudioMonitor monitor;
    std::vector<long> path = writers;
    path.push_back(kernelThreadId(QThread::currentThread()));
    if (!monitor.start(source, delivered, path))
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
            silenceEachSecond(block.data(), frames, produced, rate,
                              static_cast<size_t>(rate) - static_cast<size_t>(std::ceil(soundingPart * rate)),
                              silenced);
            write(block.data(), frames);
            produced += frames;
        } else {
            QTest::qWait(2);
        }
    }
    return monitor.stop();
}

void silenceEachSecond(int16_t* samples, size_t frames, quint64 first, int rate, size_t silentFrames, Silenced silenced)
{
    const auto perSecond = static_cast<quint64>(rate);
    for (size_t i = 0; i < frames; ++i) {
        if ((first + i) % perSecond >= perSecond - std::min<quint64>(silentFrames, perSecond)) {
            samples[2 * i + 1] = 0;
            if (silenced == Silenced::BothChannels)
                samples[2 * i] = 0;
        }
    }
}

JudgedPlay judgePlays(const std::function<AudioRecording()>& play, size_t from, size_t to, double frequency, int plays)
{
    JudgedPlay judged;
    for (int i = 1; i <= plays; ++i) {
        const AudioRecording recording = play();
        judged.frames = recording.frames();
        if (judged.frames < to) {
            // Only a machine that starved the recording excuses a short one: a play that records nothing of itself
            // must not pass for a refused tone.
            const bool starved = recording.recorderStarved(to);
            judged.verdict = starved ? ToneVerdict::Unjudged : ToneVerdict::Fails;
            judged.report = QStringLiteral("%1 (%2 s recorded of the %3 s wanted in %4 s of play; the recorder and the "
                                           "server waited up to %5 ms for a processor, the sound's path %6 ms while "
                                           "the program was idle)")
                                .arg(starved ? QStringLiteral("unjudged (the machine starved the recording)")
                                             : QStringLiteral("fails (the recording is short)"))
                                .arg(static_cast<double>(judged.frames) / AudioMonitor::rate, 0, 'f', 2)
                                .arg(static_cast<double>(to) / AudioMonitor::rate, 0, 'f', 2)
                                .arg(static_cast<double>(recording.playNanoseconds) / 1e9, 0, 'f', 2)
                                .arg(recording.recorderWaitNanoseconds / 1'000'000)
                                .arg(recording.pathStarvedNanoseconds() / 1'000'000);
        } else {
            judged.verdict = AudioMonitor::judgeTone(recording, from, to, frequency, &judged.report);
        }
        qInfo().noquote() << QStringLiteral("play %1 of %2 s: %3")
                                 .arg(i)
                                 .arg(static_cast<double>(judged.frames) / AudioMonitor::rate, 0, 'f', 2)
                                 .arg(judged.report);
        if (judged.verdict != ToneVerdict::Unjudged)
            break;
    }
    return judged;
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
