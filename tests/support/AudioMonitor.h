#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>
#include <thread>
#include <utility>
#include <vector>

// What the monitor heard, signed 16-bit stereo at AudioMonitor::rate, with the frame ranges [first, second) during
// which the machine starved the sound's path, so that a gap there says nothing about the program.
struct AudioRecording
{
    std::vector<int16_t> stereo;
    std::vector<std::pair<size_t, size_t>> starved;
    size_t frames() const { return stereo.size() / 2; }
};

// Records the calling process's own playback stream (or, without one, a PulseAudio monitor source) through parec, and
// measures a tone in the recording. While it records it watches the program's writer: `delivered` is the program's
// own count of the frames it has handed to its sink, read on a thread of the monitor.
class AudioMonitor
{
public:
    static constexpr int rate = 48000;

    ~AudioMonitor();
    bool start(const QString& source, std::function<quint64()> delivered);
    // Frames recorded so far, as the event loop delivers them. The monitor of a null sink records only while the sink
    // plays, which PulseAudio starts some time after the first stream: a test waits for the recording, not the clock.
    size_t recordedFrames() const;
    AudioRecording stop();

    // Power of `frequency` in the left channel of frames [from, to), relative to the signal's total power (0..1): the
    // median over the short windows that sound throughout, 0 when none does.
    static double toneShare(const std::vector<int16_t>& stereo, size_t from, size_t to, double frequency);
    // The part of the short windows of frames [from, to) that sound throughout (0..1). A stream that runs dry leaves
    // digital silence in the sink: a dropout is a gap, a silent play is one gap.
    static double soundingShare(const std::vector<int16_t>& stereo, size_t from, size_t to);
    // Whether frames [from, to) hold a tone of `frequency` without dropouts: where they sound it is mostly that tone,
    // and the windows outside the starved ranges sound throughout. `report` tells the measures.
    static bool holdsTone(const AudioRecording& recording, size_t from, size_t to, double frequency, QString* report);

private:
    struct Stall
    {
        qint64 from;
        qint64 to;
    };
    void watchWriter(std::function<quint64()> delivered);

    QProcess mProcess;
    QByteArray mRecorded;
    // Arrival time (monotonic nanoseconds) of each read from parec, with the frames recorded up to it.
    std::vector<std::pair<qint64, size_t>> mArrivals;
    std::thread mWatcher;
    std::atomic<bool> mWatching{false};
    std::vector<Stall> mStalls;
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

// Feeds a tone of `frequency` at `rate` to `write` in blocks of one 60th of a second, paced by the clock while the
// event loop runs, until the monitor of `source` has recorded `seconds` of it (or the play has lasted
// playLimitSeconds longer than that), and answers that recording (empty when parec failed). `delivered` is the
// program's count of frames handed to its sink. The tone sounds in the first `soundingPart` of each second and is
// digital silence in the rest.
constexpr double playLimitSeconds = 30.0;
AudioRecording playTone(const std::function<void(const int16_t*, size_t)>& write,
                        const std::function<quint64()>& delivered, int rate, double seconds, const QString& source,
                        double frequency = 1000.0, double soundingPart = 1.0);

} // namespace audiotest
