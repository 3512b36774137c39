#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

class QThread;

// A stretch [from, to) of the recording, in frames, with what the kernel told about the sound's path meanwhile.
struct PathSpan
{
    size_t from = 0;
    size_t to = 0;
    // The longest time a thread on the sound's path was runnable but waited for a processor; negative where the kernel
    // keeps no run-queue times. Over a wait: any thread of the path (the writer's threads, the sound library's thread,
    // the sound server's threads). Over a writer's pause: the program's own part of it (the writer's threads and the
    // sound library's thread), as only their waits can have kept the writer from its work.
    qint64 pathWaitNanoseconds = 0;
    // Processor time the program's own threads (the monitor's aside) used.
    qint64 programCpuNanoseconds = 0;

    qint64 nanoseconds() const;
    bool accounted() const { return pathWaitNanoseconds >= 0; }
    // The program itself used little of a processor: less than a quarter of one.
    bool programIdle() const { return 4 * programCpuNanoseconds < nanoseconds(); }
    // The program kept a processor busy: three quarters of one or more. In between, the program worked while the
    // machine may have starved it, and nothing tells whose the wait was.
    bool programBusy() const { return 4 * programCpuNanoseconds >= 3 * nanoseconds(); }
    // The path waited for a processor for most of the span. A writer that pauses of itself does not wait.
    bool mostlyWaited() const { return accounted() && 2 * pathWaitNanoseconds > nanoseconds(); }
    // The machine, not the program, starved the sound's path: it mostly waited while the program itself was idle. A
    // writer held up by the program's own work finds the program busy.
    bool starvedByMachine() const { return mostlyWaited() && programIdle(); }
};

// What the monitor heard, signed 16-bit stereo at AudioMonitor::rate, with what it saw of the path meanwhile.
struct AudioRecording
{
    std::vector<int16_t> stereo;
    // The writer's pauses (its count of delivered frames stood still) long enough to show as a gap.
    std::vector<PathSpan> pauses;
    // The path's waits for a processor as the kernel reported them, whether the writer paused or not (a starved server
    // lets the stream run dry while the writer still delivers). The kernel adds a wait up only once the thread runs
    // again, so each span reaches back over its whole wait, with the program's processor time over the same span.
    std::vector<PathSpan> waits;
    // From the recorder's start to its stop, and the longest time a thread of the recorder (parec) or of the server
    // waited for a processor meanwhile (negative where the kernel keeps no run-queue times).
    qint64 playNanoseconds = 0;
    qint64 recorderWaitNanoseconds = -1;
    size_t frames() const { return stereo.size() / 2; }
    // The recording is short of `wanted` frames because the machine starved the recorder or the server, or the sound's
    // path while the program was idle: they waited for a processor for at least half the time the recording lacks.
    bool recorderStarved(size_t wanted) const;
    // How long the sound's path waited for a processor, in all, in the spans it mostly waited through while the
    // program was idle.
    qint64 pathStarvedNanoseconds() const;
};

enum class ToneVerdict
{
    Holds,
    Fails,
    // The recording cannot tell: the machine starved the sound's path for much of it, or the silent windows nobody
    // can tell the program's or the machine's are enough to turn the verdict.
    Unjudged,
};

// Records the calling process's own playback stream (or, without one, a PulseAudio monitor source) through parec, and
// judges a tone in the recording. While it records it watches the program's writer: `delivered` counts the frames
// the writer has handed on, read on a thread of the monitor, and `writers` are the kernel ids of the program's threads
// that carry the sound to its sink. Counted where the writer hands its frames to the program's output, a pause is the
// writer's alone; counted where the output hands them to its sink, a sink that takes nothing pauses it too.
class AudioMonitor
{
public:
    static constexpr int rate = 48000;
    // The short windows a recording is judged in.
    static constexpr size_t window = rate / 50;
    // A pause of the writer this long eats into the sink's steady fill of about 40 ms: longer than the writer's period
    // of a 60th of a second with the usual jitter.
    static constexpr std::chrono::milliseconds pauseLength{25};
    // The writers here hand on a block each 60th of a second: that much of any pause is their usual wait for the next
    // block, and only the rest can leave a gap.
    static constexpr std::chrono::microseconds writerPeriod{16667};
    // The path's waits are read at every delivery and at least this often.
    static constexpr std::chrono::milliseconds sampleInterval{10};
    // The gap a writer's pause leaves starts up to a few tens of milliseconds after it in the recording's clock (less
    // the sink's fill) and ends within about 25 ms of its end: the recording's clock runs a little late, and the
    // resumed stream needs its first block.
    static constexpr std::chrono::milliseconds gapLead{20};
    static constexpr std::chrono::milliseconds gapTrail{60};
    // A starved path leaves silence that begins from when it starts to wait until up to a quarter of a second after
    // the wait (the sink's fill ran low meanwhile, and a writer that drops its late frames does not refill it), never
    // before it. Wherever it falls, a wait excuses no more silence than it lasted.
    static constexpr std::chrono::milliseconds waitReach{250};

    ~AudioMonitor();
    bool start(const QString& source, std::function<quint64()> delivered, std::vector<long> writers);
    // Frames recorded so far, as the event loop delivers them. The monitor of a null sink records only while the sink
    // plays, which PulseAudio starts some time after the first stream: a test waits for the recording, not the clock.
    size_t recordedFrames() const;
    AudioRecording stop();

    // Power of `frequency` in frames [from, to), relative to the signal's total power (0..1), in the channel where it
    // is smaller: the median over the short windows that sound throughout, 0 when none does.
    static double toneShare(const std::vector<int16_t>& stereo, size_t from, size_t to, double frequency);
    // The part of the short windows of frames [from, to) that sound throughout in both channels (0..1). A stream that
    // runs dry leaves digital silence in the sink: a dropout is a gap, a silent play is one gap.
    static double soundingShare(const std::vector<int16_t>& stereo, size_t from, size_t to);
    // Whether frames [from, to) hold a tone of `frequency` without dropouts: where they sound it is mostly that tone,
    // and no more than one window in a hundred is silent in either channel, leaving aside silence the machine caused.
    // Silence in one channel alone is the program's: a stream run dry is silent in both. A gap in a pause the writer
    // made of itself is the program's, whoever else waited meanwhile. Any other gap is excused only by one stretch that
    // began no later than its silence in both channels and ended less than waitReach before it, over which the path
    // waited for a processor for most of each reading while the program was idle, and only as far as that stretch
    // lasts: all of it when the stretch's waits are at least as long as its silence, else the whole windows they fill.
    // A thread held up for a moment now and then, or in stretches apart, keeps the sink filled, however much its waits
    // add up to. Silent windows nobody can tell the program's or the machine's (a pause or wait while the program was
    // partly busy, a pause the kernel keeps no run-queue times for) count as far as the pause or wait lasts. A stream
    // the machine ran dry sounds again only once refilled: what the machine's waits leave of a gap is unclear too, as
    // far again as they reached into it or a pause the machine starved lasted. The rest of the gap is the program's.
    // The tone fails when the judged silent windows alone break the bar, holds when they do not with the unclear ones
    // counted silent too, and is unjudged between the two, or when the machine's waits excuse more than a quarter of
    // the windows or add up to half the play. The pitch is judged first. `report` tells the measures.
    static ToneVerdict judgeTone(const AudioRecording& recording, size_t from, size_t to, double frequency,
                                 QString* report);

private:
    struct Span
    {
        qint64 from;
        qint64 to;
        qint64 pathWait;
        qint64 programCpu;
    };
    void watchWriter(std::function<quint64()> delivered, std::vector<long> writers);
    // Run-queue waits of the recorder's threads and the server's, by thread.
    std::map<std::string, qint64> recorderWaits() const;

    QProcess mProcess;
    QByteArray mRecorded;
    // Arrival time (monotonic nanoseconds) of each read from parec, with the frames recorded up to it.
    std::vector<std::pair<qint64, size_t>> mArrivals;
    std::thread mWatcher;
    std::atomic<bool> mWatching{false};
    std::vector<Span> mPauses;
    std::vector<Span> mWaits;
    std::string mServer;
    qint64 mStartTime = 0;
    std::map<std::string, qint64> mRecorderWaits;
};

namespace audiotest {

// Interleaved stereo sine of `frequency` Hz at `rate`, continuing from `phase` frames.
std::vector<int16_t> tone(int rate, double frequency, size_t frames, size_t phase);
// Output lines of pactl with these arguments, empty on failure.
QStringList pactl(const QStringList& arguments);
// Playback streams the calling process has open on the server.
int ownStreamCount();
// The server's index of the calling process's playback stream, -1 unless it has exactly one.
int ownStreamIndex();
// The kernel's id of `thread`, which runs an event loop (or is the calling thread).
long kernelThreadId(QThread* thread);

// Keeps the calling thread from its work for `length`: asleep, or waiting for two threads of the process that spin
// meanwhile. A writer held this way once a second drops out as one behind a blocked emulation thread or a lock does.
void stall(std::chrono::milliseconds length, bool programSpins);

// Which channels of the tone fall silent in the rest of each second.
enum class Silenced
{
    BothChannels,
    RightChannel,
};

// Feeds a tone of `frequency` at `rate` to `write` in blocks of one 60th of a second, paced by the clock while the
// event loop runs, until the monitor of `source` has recorded `seconds` of it (or the play has lasted
// playLimitSeconds longer than that), and answers that recording (empty when parec failed). `delivered` counts the
// frames handed on (see AudioMonitor); `writers` are the threads beside the calling one that carry the sound to the
// sink. The tone sounds in the first `soundingPart` of each second and is digital silence in the rest, in the
// `silenced` channels.
constexpr double playLimitSeconds = 30.0;
AudioRecording playTone(const std::function<void(const int16_t*, size_t)>& write,
                        const std::function<quint64()>& delivered, const std::vector<long>& writers, int rate,
                        double seconds, const QString& source, double frequency = 1000.0, double soundingPart = 1.0,
                        Silenced silenced = Silenced::BothChannels);

// Silences the right channel, or both, of the interleaved stereo `samples` where frame `first + i` falls in the last
// `silentFrames` of each `rate` frames.
void silenceEachSecond(int16_t* samples, size_t frames, quint64 first, int rate, size_t silentFrames,
                       Silenced silenced);

// A judged play: `play` is played again while its recording cannot be judged, up to `plays` times. Every judgement
// is logged.
struct JudgedPlay
{
    ToneVerdict verdict = ToneVerdict::Unjudged;
    QString report;
    size_t frames = 0;
};
JudgedPlay judgePlays(const std::function<AudioRecording()>& play, size_t from, size_t to, double frequency,
                      int plays = 3);

} // namespace audiotest
