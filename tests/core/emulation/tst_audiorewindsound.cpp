// test-labels: unit
#include "emulation/AudioRewindSound.h"
#include "support/ConnectionWarnings.h"

#include <QTest>

#include <numeric>
#include <vector>

namespace {

// Gives consecutive values, so a replayed sample tells which position it came from: ramp(100, 4)
// is 100, 101, 102, 103.
std::vector<int16_t> ramp(int from, size_t count)
{
    std::vector<int16_t> samples(count);
    std::iota(samples.begin(), samples.end(), static_cast<int16_t>(from));
    return samples;
}

// Feeds one block to process() and copies the answer before the input vector goes away, since the
// returned pointer may point into it. No test here records 9999, so input passed through during a
// replay would show up in the result.
std::vector<int16_t> play(AudioRewindSound& sound, size_t samples)
{
    const std::vector<int16_t> ignored(samples, 9999);
    const int16_t* out = sound.process(ignored.data(), samples);
    return std::vector<int16_t>(out, out + samples);
}

} // namespace

// Drives AudioRewindSound through its two modes: process() records blocks until start(), then
// answers with recorded samples read backwards until stop() or reset(). Each case uses a fresh
// object, so no recording carries over.
class TstAudioRewindSound : public QObject
{
    Q_OBJECT

private slots:
    void init() { failOnConnectionWarnings(); }
    void recordingPassesBlockOnAndGrows();
    void replayRunsBackwardsThenSilence();
    void replayStepIsIntegerPartOfSpeed();
    void stopShortensRecordingToReplayPosition();
    void stateStepCutsRecordingDuringReplay();
    void stepZeroWithoutRingIsSilence();
    void stepZeroWithRingRepeatsSample();
    void ringOverwritesOldestAndReplaysBackwards();
    void resetDuringRewindReturnsToRecording();
    void emptyRecordingReplaysSilence();
    void limitTurnsRecordingIntoRing();
    void silenceTakesNextToNoMemory();
};

void TstAudioRewindSound::recordingPassesBlockOnAndGrows()
{
    AudioRewindSound sound;
    const auto block = ramp(0, 800);
    // Compares addresses, not contents: while recording, process() must hand back the caller's own
    // block.
    QCOMPARE(sound.process(block.data(), block.size()), block.data());
    sound.process(block.data(), block.size());
    QCOMPARE(sound.recordedSamples(), size_t(1600));
}

void TstAudioRewindSound::replayRunsBackwardsThenSilence()
{
    AudioRewindSound sound;
    // The ramp starts at 1 so that no recorded sample can be mistaken for silence.
    const auto recorded = ramp(1, 100);
    sound.process(recorded.data(), recorded.size());
    sound.start(1.0);
    // 120 samples are asked of a recording of 100: out[0] is 100, out[99] is 1, and the last 20
    // are zero because the read position stops at the start instead of wrapping.
    const auto out = play(sound, 120);
    for (size_t i = 0; i < 100; ++i)
        QCOMPARE(out[i], recorded[recorded.size() - 1 - i]);
    for (size_t i = 100; i < 120; ++i)
        QCOMPARE(out[i], int16_t(0));
    QCOMPARE(sound.readPosition(), quint64(0));
}

void TstAudioRewindSound::replayStepIsIntegerPartOfSpeed()
{
    AudioRewindSound sound;
    const auto recorded = ramp(0, 100);
    sound.process(recorded.data(), recorded.size());
    sound.start(2.5);
    const auto out = play(sound, 4);
    // Speed 2.5 gives a step of 2. The position starts just past the end, at 100, and moves before
    // each read, so the first sample is 98 and not 99.
    QCOMPARE(out, (std::vector<int16_t>{98, 96, 94, 92}));
}

void TstAudioRewindSound::stopShortensRecordingToReplayPosition()
{
    AudioRewindSound sound;
    const auto recorded = ramp(0, 100);
    sound.process(recorded.data(), recorded.size());
    sound.start(1.0);
    play(sound, 30);
    sound.stop();
    QVERIFY(!sound.isRewinding());
    // 30 of 100 samples were played back, so samples 0 to 69 remain and new sound is appended
    // after 69.
    QCOMPARE(sound.recordedSamples(), size_t(70));
    const auto more = ramp(500, 10);
    sound.process(more.data(), more.size());
    sound.start(1.0);
    // The eleventh sample crosses the seam: after the ten new ones comes 69, the last sample kept
    // by stop().
    QCOMPARE(play(sound, 11), (std::vector<int16_t>{509, 508, 507, 506, 505, 504, 503, 502, 501, 500, 69}));
}

void TstAudioRewindSound::stateStepCutsRecordingDuringReplay()
{
    AudioRewindSound sound;
    const auto recorded = ramp(0, 100);
    sound.process(recorded.data(), recorded.size());
    // Outside a replay this leaves the recording alone; the same call at position 60 of a replay
    // drops everything after that position.
    sound.stateStep();
    QCOMPARE(sound.recordedSamples(), size_t(100));
    sound.start(1.0);
    play(sound, 40);
    sound.stateStep();
    QCOMPARE(sound.recordedSamples(), size_t(60));
}

void TstAudioRewindSound::stepZeroWithoutRingIsSilence()
{
    AudioRewindSound sound;
    const auto recorded = ramp(1, 100);
    sound.process(recorded.data(), recorded.size());
    sound.start(0.5);
    // The integer part of 0.5 is 0, so the position does not move. As the ramp starts at 1, zeros
    // can only be silence and not a repeated first sample.
    QCOMPARE(play(sound, 6), std::vector<int16_t>(6, 0));
    sound.stop();
    // Stopping cuts at the read position, which is still at the end, so nothing is lost.
    QCOMPARE(sound.recordedSamples(), size_t(100));
}

void TstAudioRewindSound::stepZeroWithRingRepeatsSample()
{
    AudioRewindSound sound;
    const auto recorded = ramp(0, 100);
    sound.process(recorded.data(), recorded.size());
    // Fixes the ring at the 100 samples recorded so far; the next ten overwrite values 0 to 9.
    sound.cap();
    const auto more = ramp(1000, 10);
    sound.process(more.data(), more.size());
    sound.start(0.5);
    // With step 0 the read stays on the slot the next write would take. After ten overwritten
    // slots that is index 10, which still holds the value 10, the oldest sample.
    QCOMPARE(play(sound, 3), std::vector<int16_t>(3, 10));
}

void TstAudioRewindSound::ringOverwritesOldestAndReplaysBackwards()
{
    AudioRewindSound sound;
    const auto recorded = ramp(0, 10);
    sound.process(recorded.data(), recorded.size());
    sound.cap();
    QVERIFY(sound.isCapped());
    const auto more = ramp(100, 4);
    sound.process(more.data(), more.size());
    QCOMPARE(sound.recordedSamples(), size_t(10));
    sound.start(1.0);
    // The four new samples replaced 0 to 3. Reading back gives them, then 9 down to 4, and then
    // wraps round to 103, since a ring has no start at which to fall silent.
    QCOMPARE(play(sound, 12), (std::vector<int16_t>{103, 102, 101, 100, 9, 8, 7, 6, 5, 4, 103, 102}));
    sound.stop();
    const auto after = ramp(200, 2);
    sound.process(after.data(), after.size());
    sound.start(1.0);
    // The replay began at slot 4 and went back 12, which is slot 2 in a ring of ten. Recording
    // resumes there, so 200 and 201 take slots 2 and 3, and slot 1 still holds 101.
    QCOMPARE(play(sound, 3), (std::vector<int16_t>{201, 200, 101}));
}

void TstAudioRewindSound::resetDuringRewindReturnsToRecording()
{
    AudioRewindSound sound;
    const auto recorded = ramp(0, 100);
    sound.process(recorded.data(), recorded.size());
    sound.start(1.0);
    sound.reset();
    QVERIFY(!sound.isRewinding());
    QCOMPARE(sound.recordedSamples(), size_t(0));
    // The same pointer coming back shows that recording is on again, and the count below starts
    // from zero.
    QCOMPARE(sound.process(recorded.data(), recorded.size()), recorded.data());
    QCOMPARE(sound.recordedSamples(), size_t(100));
}

void TstAudioRewindSound::emptyRecordingReplaysSilence()
{
    AudioRewindSound sound;
    sound.start(1.0);
    QCOMPARE(play(sound, 1600), std::vector<int16_t>(1600, 0));
}

void TstAudioRewindSound::limitTurnsRecordingIntoRing()
{
    // 70 s worth of 32,768 Hz stereo blocks without a cap keep the last 60 s.
    constexpr size_t rate = 32768;
    constexpr size_t blockSamples = 2 * 546;
    AudioRewindSound sound;
    sound.setSampleLimit(rate * 2 * 60);
    std::vector<int16_t> block(blockSamples);
    // Comes to 4201 blocks. The limit of 3,932,160 samples is no multiple of 1092, so it is
    // reached in the middle of a block, and the rest of that block has to go on at the start of
    // the ring.
    const size_t blocks = rate * 2 * 70 / blockSamples;
    for (size_t b = 0; b < blocks; ++b) {
        std::fill(block.begin(), block.end(), static_cast<int16_t>(b % 30000));
        sound.process(block.data(), block.size());
    }
    QCOMPARE(sound.recordedSamples(), rate * 2 * 60);
    QVERIFY(sound.isCapped());
    sound.start(1.0);
    // Each block holds its own number, so the first replayed sample must be 4200, from the newest
    // block.
    QCOMPARE(play(sound, 1).front(), static_cast<int16_t>((blocks - 1) % 30000));
}

void TstAudioRewindSound::silenceTakesNextToNoMemory()
{
    // A minute of a silent game at 32,768 Hz stereo, with one short sound in it: only the sound's chunk is held,
    // and the replay still finds it where it was played.
    constexpr size_t rate = 32768;
    constexpr size_t blockSamples = 2 * 546;
    constexpr size_t blocks = rate * 2 * 60 / blockSamples;
    AudioRewindSound sound;
    const std::vector<int16_t> silence(blockSamples, 0);
    const auto chirp = ramp(1, blockSamples);
    for (size_t b = 0; b < blocks; ++b)
        sound.process(b == 10 ? chirp.data() : silence.data(), blockSamples);
    QCOMPARE(sound.recordedSamples(), blocks * blockSamples);
    // Stored plainly, the 3600 blocks would take 7,862,400 bytes.
    QVERIFY2(sound.storedBytes() < 64 * 1024, qPrintable(QString::number(sound.storedBytes())));
    sound.start(1.0);
    // Plays back blocks 3599 down to 11, which leaves the read position right behind the chirp.
    for (size_t b = blocks; b > 11; --b)
        QCOMPARE(play(sound, blockSamples), silence);
    std::vector<int16_t> backwards(chirp.rbegin(), chirp.rend());
    QCOMPARE(play(sound, blockSamples), backwards);
    sound.stop();
    QCOMPARE(sound.recordedSamples(), 10 * blockSamples);
    // Recorded over the place where the chirp was: the replay must give this silence and nothing
    // left over from the chirp.
    sound.process(silence.data(), blockSamples);
    sound.start(1.0);
    QCOMPARE(play(sound, blockSamples), silence);
}

QTEST_GUILESS_MAIN(TstAudioRewindSound)
#include "tst_audiorewindsound.moc"
