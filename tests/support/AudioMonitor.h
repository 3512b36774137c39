#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

// Records the calling process's own playback stream (or, without one, a PulseAudio monitor source) as signed 16-bit
// stereo through parec, and measures a tone in the recording.
class AudioMonitor
{
public:
    static constexpr int rate = 48000;

    bool start(const QString& source);
    // Frames recorded so far, as the event loop delivers them. The monitor of a null sink records only while the sink
    // plays, which PulseAudio starts some time after the first stream: a test waits for the recording, not the clock.
    size_t recordedFrames() const;
    std::vector<int16_t> stop();

    // Power of `frequency` in the left channel of frames [from, to), relative to the signal's total power (0..1): the
    // median over the short windows that sound throughout, 0 when none does.
    static double toneShare(const std::vector<int16_t>& stereo, size_t from, size_t to, double frequency);
    // The part of the short windows of frames [from, to) that sound throughout (0..1). A stream that runs dry leaves
    // digital silence in the sink: on a busy machine the play has such gaps, a silent play is one gap.
    static double soundingShare(const std::vector<int16_t>& stereo, size_t from, size_t to);
    // Whether frames [from, to) hold a tone of `frequency`: a part of them sounds, and where they sound it is mostly
    // that tone. `report` tells the measures.
    static bool holdsTone(const std::vector<int16_t>& stereo, size_t from, size_t to, double frequency,
                          QString* report);

private:
    QProcess mProcess;
    QByteArray mRecorded;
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
// playLimitSeconds longer than that), and answers that recording (empty when parec failed).
constexpr double playLimitSeconds = 30.0;
std::vector<int16_t> playTone(const std::function<void(const int16_t*, size_t)>& write, int rate, double seconds,
                              const QString& source, double frequency = 1000.0);

} // namespace audiotest
