#pragma once

#include <QVector>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// The recording of everything the core played and its backwards replay while the game is rewound. Not locked:
// AudioDevice holds its mutex around every call. The recording is kept in fixed chunks of samples, and a chunk that
// holds only silence takes no memory: a game that plays no sound costs next to nothing to record for minutes.
class AudioRewindSound
{
public:
    // Without a ring formed by the rewind states, the recording turns into a ring at this many samples.
    void setSampleLimit(size_t samples);
    // Records the block, or while rewinding answers the replay block that is played in its place.
    const int16_t* process(const int16_t* data, size_t samples);

    void start(double speed);
    void stop();
    void stateStep();
    void cap();
    void reset();

    bool isRewinding() const { return mRewinding; }
    bool isCapped() const { return mRewindCapped; }
    size_t recordedSamples() const { return static_cast<size_t>(mRecordedSamples); }
    // The memory the recording holds.
    size_t storedBytes() const;
    quint64 readPosition() const { return mRewindReadPos; }

private:
    void record(const int16_t* data, size_t samples);
    const int16_t* replay(size_t samples);
    int16_t sampleAt(quint64 index) const;
    void setSample(quint64 index, int16_t value);
    void resizeRecording(quint64 samples);

    std::vector<std::unique_ptr<int16_t[]>> mRecordingChunks;
    quint64 mRecordedSamples = 0;
    QVector<int16_t> mRewindReplay;
    QVector<int16_t> mRewindSilence;
    quint64 mRewindWritePos = 0;
    quint64 mRewindReadPos = 0;
    bool mRewinding = false;
    bool mRewindCapped = false;
    double mRewindSpeed = 2.0;
    size_t mSampleLimit = 0;
};
