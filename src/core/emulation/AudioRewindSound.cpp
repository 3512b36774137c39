#include "emulation/AudioRewindSound.h"

#include <QDebug>

#include <algorithm>

void AudioRewindSound::setSampleLimit(size_t samples)
{
    mSampleLimit = samples;
}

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
            const size_t recorded = static_cast<size_t>(mRewindRecording.size());
            taken = recorded >= mSampleLimit ? 0 : std::min(samples, mSampleLimit - recorded);
        }
        const qsizetype length = mRewindRecording.size();
        mRewindRecording.resize(length + static_cast<qsizetype>(taken));
        std::copy(data, data + taken, mRewindRecording.begin() + length);
        if (taken == samples)
            return;
        // The recording reached its limit: from here on it is a ring that keeps the latest sound.
        mRewindCapped = true;
        mRewindWritePos = 0;
    }
    const quint64 length = static_cast<quint64>(mRewindRecording.size());
    if (length == 0)
        return;
    mRewindWritePos %= length;
    for (size_t i = taken; i < samples; ++i) {
        mRewindRecording[static_cast<qsizetype>(mRewindWritePos)] = data[i];
        if (++mRewindWritePos == length)
            mRewindWritePos = 0;
    }
}

const int16_t* AudioRewindSound::replay(size_t samples)
{
    const auto count = static_cast<qsizetype>(samples);
    const quint64 length = static_cast<quint64>(mRewindRecording.size());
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
            mRewindReadPos = (length + mRewindReadPos - back) % length;
            out[i] = mRewindRecording[static_cast<qsizetype>(mRewindReadPos)];
        }
        return out;
    }
    mRewindReadPos = std::min(mRewindReadPos, length);
    for (qsizetype i = 0; i < count; ++i) {
        if (mRewindReadPos < step) {
            std::fill(out + i, out + count, int16_t(0));
            mRewindReadPos = 0;
            break;
        }
        mRewindReadPos -= step;
        out[i] = mRewindRecording[static_cast<qsizetype>(mRewindReadPos)];
    }
    return out;
}

void AudioRewindSound::start(double speed)
{
    mRewindReadPos = mRewindCapped ? mRewindWritePos : static_cast<quint64>(mRewindRecording.size());
    mRewindSpeed = speed;
    mRewinding = true;
    qDebug() << "Started audio rewind at speed" << speed;
}

void AudioRewindSound::stop()
{
    if (!mRewinding)
        return;
    const quint64 length = static_cast<quint64>(mRewindRecording.size());
    if (mRewindCapped)
        mRewindWritePos = length > 0 ? mRewindReadPos % length : 0;
    else
        mRewindRecording.resize(static_cast<qsizetype>(std::min(mRewindReadPos, length)));
    mRewinding = false;
    qDebug() << "Stopped audio rewinding";
}

void AudioRewindSound::stateStep()
{
    if (mRewinding && !mRewindCapped && mRewindReadPos < static_cast<quint64>(mRewindRecording.size()))
        mRewindRecording.resize(static_cast<qsizetype>(mRewindReadPos));
}

void AudioRewindSound::cap()
{
    if (mRewindCapped)
        return;
    mRewindCapped = true;
    mRewindWritePos = 0;
}

void AudioRewindSound::reset()
{
    mRewindRecording.clear();
    mRewindReplay.clear();
    mRewindSilence.clear();
    mRewindWritePos = 0;
    mRewindReadPos = 0;
    mRewinding = false;
    mRewindCapped = false;
}
