#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

// Records a PulseAudio monitor source as signed 16-bit stereo through parec, and measures a tone in the recording.
class AudioMonitor
{
public:
    static constexpr int rate = 48000;

    bool start(const QString& source);
    std::vector<int16_t> stop();

    // Power of `frequency` in the left channel of frames [from, to), relative to the signal's total power (0..1): the
    // median over short windows.
    static double toneShare(const std::vector<int16_t>& stereo, size_t from, size_t to, double frequency);

private:
    QProcess mProcess;
};

namespace audiotest {

// Interleaved stereo sine of `frequency` Hz at `rate`, continuing from `phase` frames.
std::vector<int16_t> tone(int rate, double frequency, size_t frames, size_t phase);
// Output lines of pactl with these arguments, empty on failure.
QStringList pactl(const QStringList& arguments);
// Playback streams the calling process has open on the server.
int ownStreamCount();

// Feeds `seconds` of a 1 kHz tone at `rate` to `write` in blocks of one 60th of a second, paced by the clock while
// the event loop runs, and answers the monitor's recording of `source` meanwhile (empty when parec failed).
std::vector<int16_t> playTone(const std::function<void(const int16_t*, size_t)>& write, int rate, double seconds,
                              const QString& source);

} // namespace audiotest
