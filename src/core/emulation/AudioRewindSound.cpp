/*
 * Records the sound as it passes and, during a rewind, plays that recording backwards in place of
 * the incoming sound. The recording first grows like a tape; once it reaches its limit, or cap()
 * is called, its length is fixed and it becomes a ring that overwrites its oldest samples. It is
 * stored in chunks, and one that has held only silence takes no sample memory. There is no locking
 * here, so callers must not use one object from two threads at once; AudioDevice holds a mutex
 * around its calls.
 */
#include "emulation/AudioRewindSound.h"

#include <QDebug>

#include <algorithm>

namespace {

// A chunk holds 4096 samples, so an index splits by shift and mask: sample 10000 is in chunk 2 at
// offset 1808.
constexpr quint64 ChunkShift = 12;
constexpr quint64 ChunkSamples = quint64(1) << ChunkShift;

} // namespace

// Counts the chunk table by its capacity, plus 8192 bytes for each chunk that was really
// allocated.
size_t AudioRewindSound::storedBytes() const
{
    const auto held = std::count_if(mRecordingChunks.begin(), mRecordingChunks.end(),
                                    [](const std::unique_ptr<int16_t[]>& chunk) { return chunk != nullptr; });
    return mRecordingChunks.capacity() * sizeof(mRecordingChunks.front()) +
           static_cast<size_t>(held) * ChunkSamples * sizeof(int16_t);
}

// The index must lie inside the recording, as nothing checks it here. A missing chunk reads as
// silence.
int16_t AudioRewindSound::sampleAt(quint64 index) const
{
    const std::unique_ptr<int16_t[]>& chunk = mRecordingChunks[static_cast<size_t>(index >> ChunkShift)];
    return chunk ? chunk[index & (ChunkSamples - 1)] : int16_t(0);
}

void AudioRewindSound::setSample(quint64 index, int16_t value)
{
    std::unique_ptr<int16_t[]>& chunk = mRecordingChunks[static_cast<size_t>(index >> ChunkShift)];
    if (!chunk) {
        // Writing silence into a missing chunk needs no memory. A new chunk starts zeroed, so its
        // unwritten samples stay silent.
        if (value == 0)
            return;
        chunk = std::make_unique<int16_t[]>(ChunkSamples);
    }
    chunk[index & (ChunkSamples - 1)] = value;
}

void AudioRewindSound::resizeRecording(quint64 samples)
{
    // Rounds up to whole chunks: 5000 samples need 2, with 904 used in the last. Shrinking frees
    // the chunks past the new end.
    const quint64 chunks = (samples + ChunkSamples - 1) >> ChunkShift;
    mRecordingChunks.resize(static_cast<size_t>(chunks));
    // Samples past a shortened end read as silence when the recording grows again.
    const quint64 kept = samples & (ChunkSamples - 1);
    if (kept != 0 && mRecordingChunks.back())
        std::fill(mRecordingChunks.back().get() + kept, mRecordingChunks.back().get() + ChunkSamples, int16_t(0));
    mRecordedSamples = samples;
}

// 0 means no limit. A recording already longer than a new limit is not cut; the next record() call
// turns it into a ring of its present length.
void AudioRewindSound::setSampleLimit(size_t samples)
{
    mSampleLimit = samples;
}

// The result is either the caller's own block or an internal buffer that holds only until the next
// call that changes it. During a rewind the incoming samples are ignored.
const int16_t* AudioRewindSound::process(const int16_t* data, size_t samples)
{
    if (mRewinding)
        return replay(samples);
    record(data, samples);
    return data;
}

void AudioRewindSound::record(const int16_t* data, size_t samples)
{
    size_t taken = 0;
    if (!mRewindCapped) {
        taken = samples;
        if (mSampleLimit > 0) {
            const size_t recorded = static_cast<size_t>(mRecordedSamples);
            // A block may straddle the limit: with 8 of 10 samples recorded and 4 arriving, 2 are
            // appended and the other 2 overwrite positions 0 and 1, the oldest.
            taken = recorded >= mSampleLimit ? 0 : std::min(samples, mSampleLimit - recorded);
        }
        const quint64 length = mRecordedSamples;
        resizeRecording(length + taken);
        for (size_t i = 0; i < taken; ++i)
            setSample(length + i, data[i]);
        if (taken == samples)
            return;
        // The recording reached its limit: from here on it is a ring that keeps the latest sound.
        mRewindCapped = true;
        mRewindWritePos = 0;
    }
    const quint64 length = mRecordedSamples;
    // A recording capped while still empty has no room to write to, and the modulo below would
    // divide by zero.
    if (length == 0)
        return;
    mRewindWritePos %= length;
    for (size_t i = taken; i < samples; ++i) {
        setSample(mRewindWritePos, data[i]);
        if (++mRewindWritePos == length)
            mRewindWritePos = 0;
    }
}

const int16_t* AudioRewindSound::replay(size_t samples)
{
    const auto count = static_cast<qsizetype>(samples);
    const quint64 length = mRecordedSamples;
    // The fraction of the speed is dropped, so 2.7 steps back 2 samples for each one played and
    // 0.5 gives a step of 0.
    const auto step = static_cast<quint64>(mRewindSpeed);
    // A step of 0 without a ring would read one past the recording: that case plays silence.
    if (length == 0 || (step == 0 && !mRewindCapped)) {
        if (mRewindSilence.size() < count)
            mRewindSilence.resize(count, 0);
        return mRewindSilence.constData();
    }
    if (mRewindReplay.size() < count)
        mRewindReplay.resize(count, 0);
    int16_t* out = mRewindReplay.data();
    if (mRewindCapped) {
        mRewindReadPos %= length;
        const quint64 back = step % length;
        for (qsizetype i = 0; i < count; ++i) {
            // The length is added before subtracting so that the unsigned value can't wrap: length
            // 10, position 1 and step 3 give 8.
            mRewindReadPos = (length + mRewindReadPos - back) % length;
            out[i] = sampleAt(mRewindReadPos);
        }
        return out;
    }
    mRewindReadPos = std::min(mRewindReadPos, length);
    for (qsizetype i = 0; i < count; ++i) {
        // The start of the tape is reached when less than a step remains. From position 5 with
        // step 2, samples 3 and 1 are played and the rest of the block is silent.
        if (mRewindReadPos < step) {
            std::fill(out + i, out + count, int16_t(0));
            mRewindReadPos = 0;
            break;
        }
        mRewindReadPos -= step;
        out[i] = sampleAt(mRewindReadPos);
    }
    return out;
}

void AudioRewindSound::start(double speed)
{
    // Both positions lie one past the newest sample, so the first step back at speed 1 lands on
    // that sample.
    mRewindReadPos = mRewindCapped ? mRewindWritePos : mRecordedSamples;
    mRewindSpeed = speed;
    mRewinding = true;
    qDebug() << "Started audio rewind at speed" << speed;
}

void AudioRewindSound::stop()
{
    // Without a rewind in progress the read position is stale, and using it would cut the
    // recording at the wrong place.
    if (!mRewinding)
        return;
    const quint64 length = mRecordedSamples;
    // Recording goes on from where the replay stopped: a ring writes on from there, a tape loses
    // what was rewound.
    if (mRewindCapped)
        mRewindWritePos = length > 0 ? mRewindReadPos % length : 0;
    else
        resizeRecording(std::min(mRewindReadPos, length));
    mRewinding = false;
    qDebug() << "Stopped audio rewinding";
}

// Drops the tape's already replayed end during the rewind, without waiting for stop(). A ring
// keeps its length.
void AudioRewindSound::stateStep()
{
    if (mRewinding && !mRewindCapped && mRewindReadPos < mRecordedSamples)
        resizeRecording(mRewindReadPos);
}

void AudioRewindSound::cap()
{
    // Returning early keeps a ring's write position, which would otherwise jump back to 0 in the
    // middle of the recording.
    if (mRewindCapped)
        return;
    mRewindCapped = true;
    mRewindWritePos = 0;
}

// Ends any rewind and returns to an empty, growing tape. The sample limit stays in force.
void AudioRewindSound::reset()
{
    mRecordingChunks.clear();
    mRecordingChunks.shrink_to_fit();
    mRecordedSamples = 0;
    mRewindReplay.clear();
    mRewindSilence.clear();
    mRewindWritePos = 0;
    mRewindReadPos = 0;
    mRewinding = false;
    mRewindCapped = false;
}
