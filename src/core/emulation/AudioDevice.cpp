/*
 * Takes 16-bit stereo blocks from the core, lets the rewind recorder keep or replace them, and
 * resamples them into the host's audio stream. Blocks enter through write(): inline mode converts
 * them on the caller's thread, threaded mode queues copies that processHandoff() converts on the
 * audio thread. The mode has to be chosen before setupAudioThread(), which fixes it. Control calls
 * such as startAudio() and setVolume() pass through repost(), so that in threaded mode they act on
 * the thread that owns the sink. mMutex guards the rewind recorder, mHandoffMutex the block queue.
 */
#include "emulation/AudioDevice.h"

#include "device/processend.h"
#include "services/CrashReporter.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"
#include "services/util.h"

#include <QAudioSink>
#include <QCoreApplication>
#include <QDebug>
#include <QIODevice>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <utility>

namespace {
// Qt's PulseAudio engines disconnect their contexts at exit without holding their main loops' locks: the disconnect
// itself wakes a main-loop thread, which then tidies the loop's events while the disconnect is still freeing them,
// and libpulse aborts the process. That happens now and then after a run that did everything right, whatever the
// stream's state. Registered after each engine is made (the device's set-up lists the outputs, the output's start
// makes the stream), the exit ends the process through the program's own last steps, before the libraries' exit
// handlers take the engines down.
std::once_flag exitEndAfterSetUp;
// Exit handlers run in the reverse order of their registration, so the one registered after set-up
// would run too late for handlers that the first stream start adds; hence a second flag and a
// second registration.
std::once_flag exitEndAfterStart;
} // namespace

bool AudioDevice::sThreadedAudio = false;
bool AudioDevice::sAudioInitialized = false;
QThread* AudioDevice::sAudioThread = nullptr;

AudioDevice* AudioDevice::instance()
{
    static AudioDevice device;
    return &device;
}

// mOwnThread starts as the thread that first calls instance(), and moveWithOutputToThread()
// compares against it to skip a move that changes nothing.
AudioDevice::AudioDevice() : mOwnThread(QThread::currentThread())
{
    mSrcData.src_ratio = 1.0;
    mDropLogTimer.start();
}

AudioDevice::~AudioDevice()
{
    if (mSink)
        mSink->deleteLater();
    if (mResampler)
        src_delete(mResampler);
    // In inline mode sAudioThread is only borrowed from the caller of setupAudioThread() and must
    // not be deleted here. In threaded mode the thread is owned, and it is joined first because
    // destroying a running QThread aborts the program.
    if (sThreadedAudio && sAudioThread) {
        if (sAudioThread->isRunning()) {
            sAudioThread->quit();
            sAudioThread->wait();
        }
        delete sAudioThread;
        sAudioThread = nullptr;
    }
}

// Picks the mode from the number of logical processors: 8 gives threaded, 6 still gives inline.
// Like setThreadedAudio(), it is refused once the audio is initialized, because repost(), write()
// and the destructor all rely on the mode staying the same.
void AudioDevice::setAdaptiveAudioMode()
{
    if (sAudioInitialized) {
        qWarning() << "Cannot change audio thread mode after initialization";
        return;
    }
    const int count = QThread::idealThreadCount();
    sThreadedAudio = count > 6;
    qInfo() << "Adaptive audio mode set to" << (sThreadedAudio ? "threaded" : "inline")
            << "based on CPU count:" << count;
}

void AudioDevice::setThreadedAudio(bool threaded)
{
    if (sAudioInitialized) {
        qWarning() << "Cannot change audio thread mode after initialization";
        return;
    }
    sThreadedAudio = threaded;
}

bool AudioDevice::isThreadedAudio()
{
    return sThreadedAudio;
}

// Runs once; later calls return early. In threaded mode the device's own initialize() is only
// queued here, so it may not have run yet when this returns; in inline mode it has finished.
void AudioDevice::setupAudioThread()
{
    if (sAudioInitialized) {
        qDebug() << "Audio thread already initialized, skipping";
        return;
    }
    AudioDevice* device = instance();
    if (sThreadedAudio) {
        sAudioThread = new QThread();
        sAudioThread->setObjectName(QStringLiteral("AudioThread"));
        sAudioThread->start(QThread::InheritPriority);
        sAudioThread->setPriority(QThread::HighPriority);
        // The device moves before initialize() is posted, so that the sink, the resampler and the
        // device-change connection are made on the audio thread.
        device->moveWithOutputToThread(sAudioThread);
        QMetaObject::invokeMethod(
            device, [device] { device->initialize(); }, Qt::QueuedConnection);
    } else {
        // Inline mode records the calling thread without owning it.
        sAudioThread = QThread::currentThread();
        device->initialize();
    }
    sAudioInitialized = true;
    // A quit through the event loop closes the output at its start, so that the sound server's answers are long in
    // by the time the exit handlers run; the post routine is the last chance for a run that never reaches it.
    if (QCoreApplication* application = QCoreApplication::instance())
        connect(application, &QCoreApplication::aboutToQuit, device, &AudioDevice::closeOutput);
    qAddPostRoutine(&AudioDevice::closeOutputAtQuit);
    qInfo() << "Audio initialized in" << (sThreadedAudio ? "threaded" : "inline") << "mode";
}

// The sound server sees the stream deleted rather than its client gone. The output is closed while the application
// object goes, on the thread that owns it; a host thread still running keeps it (it may be inside a core call that
// never returns).
void AudioDevice::closeOutputAtQuit()
{
    // The first branch closes directly when the caller is the owner or the owner has ended: a
    // blocking call to one's own thread would deadlock, and a finished thread would never answer.
    // The blocking call to the audio thread makes sure the output is closed before that thread is
    // told to quit below.
    AudioDevice* device = instance();
    QThread* owner = device->thread();
    if (!owner || owner == QThread::currentThread() || !owner->isRunning())
        device->closeOutput();
    else if (sThreadedAudio && owner == sAudioThread)
        QMetaObject::invokeMethod(device, &AudioDevice::closeOutput, Qt::BlockingQueuedConnection);
    // With the output closed its thread has nothing left to do: it ends here, joined, rather than run on into the
    // end's last steps (a leak check stops every thread still running).
    if (sThreadedAudio && sAudioThread && sAudioThread->isRunning()) {
        sAudioThread->quit();
        sAudioThread->wait();
    }
}

// Deletes a sink that was never started. One that has played is parked in mRetiredSink by
// retireSink(), which then returns null, and deleting null does nothing. A second call, from the
// post routine after aboutToQuit, therefore finds nothing left to close.
void AudioDevice::closeOutput()
{
    delete retireSink();
}

// Qt's PulseAudio sink asks the server to drain a stream that ran dry and names itself as the answer's receiver,
// and closing the stream does not withdraw the request: a sink deleted while that answer is on its way is called
// after its end, on the sound server's thread. The server answers in order, so once a stream opened after this one's
// close is ready every answer about this one is in; until then (at the quit, until the process ends) it stays.
// The sink is out of use before anything else runs: its destructor runs the thread's pending events, which may ask
// for a new output. What is returned was never started and can go.
QAudioSink* AudioDevice::retireSink()
{
    QAudioSink* sink = std::exchange(mSink, nullptr);
    if (!sink)
        return nullptr;
    // mOutput belongs to the sink's stream and is cleared before reset() ends that stream, so
    // processChunk() can't write to it any more.
    mOutput = nullptr;
    sink->reset();
    if (!std::exchange(mSinkStarted, false))
        return sink;
    // The slot is free at this point: mSinkStarted is set only in startSink(), which hands over
    // the previous retired sink for deletion in the same step.
    mRetiredSink = sink;
    return nullptr;
}

// Returns true when the call has been queued for the audio thread, and the caller must then return
// at once. The queued copy runs the same method again on the audio thread, where this returns
// false and the body goes on. Arguments are captured by value because the caller's frame is gone
// by then. In inline mode it returns false on whatever thread calls.
template <typename Function> bool AudioDevice::repost(Function function)
{
    if (!sThreadedAudio || QThread::currentThread() == sAudioThread)
        return false;
    QMetaObject::invokeMethod(this, std::move(function), Qt::QueuedConnection);
    return true;
}

// Output frames per input frame. With a host rate of 48000, a core rate of 32000 and speed 2 the
// base is 1.5 / 2 = 0.75. A half-empty sink gives the factor 0.995 + 0.01 * 0.5 = 1.0 and leaves
// it there; an empty one gives 0.75 * 1.005 = 0.75375, slightly more output to refill the buffer.
// The core rate and the speed must not be zero; processChunk() and setSpeedMultiplier() see to
// that.
double AudioDevice::resampleRatio(int hostRate, int coreRate, double speed, bool drc, qint64 freeBytes,
                                  qint64 bufferSize)
{
    double ratio = static_cast<double>(static_cast<float>(hostRate) / static_cast<float>(coreRate)) / speed;
    if (drc && bufferSize > 0)
        ratio *= 0.995 + 0.005 * 2.0 * static_cast<double>(freeBytes) / static_cast<double>(bufferSize);
    return ratio;
}

void AudioDevice::initialize()
{
    if (sThreadedAudio)
        VISTREL_ON_THREAD("initialize");
    // The profiles come first, because configureDevice() takes the buffer size from the current
    // one.
    initializeProfiles();
    connect(&mMediaDevices, &QMediaDevices::audioOutputsChanged, this, &AudioDevice::deviceChanged,
            Qt::QueuedConnection);
    // Configured but not started: the stream opens with startAudio() or resumeAudio().
    configureDevice(QMediaDevices::defaultAudioOutput(), false);
    std::call_once(exitEndAfterSetUp, processend::endAtExit);
}

// Each entry gives the buffer size in bytes, the converter, the dynamic rate control switch and
// the latency in ms. 32768 bytes of float stereo are 4096 frames, about 85 ms at 48000 Hz. The
// "default" entry has to stay, since applyProfileForCore() falls back on it for a core without its
// own entry.
void AudioDevice::initializeProfiles()
{
    mProfiles.insert(QStringLiteral("default"), AudioProfile{32768, SRC_LINEAR, true, 64});
    mProfiles.insert(QStringLiteral("mGBA"), AudioProfile{32768, SRC_SINC_FASTEST, true, 64});
    mProfiles.insert(QStringLiteral("bsnes"), AudioProfile{49152, SRC_SINC_FASTEST, true, 128});
    mProfiles.insert(QStringLiteral("SameBoy"), AudioProfile{196608, SRC_LINEAR, true, 64});
    mProfiles.insert(QStringLiteral("Mupen64Plus-Next"), AudioProfile{524288, SRC_LINEAR, true, 512});
    mCurrentProfile = mProfiles.value(QStringLiteral("default"));
}

// Has to be called on the thread the device lives on, as QObject::moveToThread() can only push an
// object away from its current thread. A running stream is stopped first and is not started again
// here.
void AudioDevice::moveWithOutputToThread(QThread* thread)
{
    if (thread == mOwnThread)
        return;
    qDebug() << "Moving AudioDevice to thread:" << thread;
    if (isSinkRunning())
        mSink->reset();
    // The sink is a separate object without a parent, so it has to be moved on its own; Qt refuses
    // to move an object that has a parent.
    if (mSink) {
        if (mSink->parent())
            qWarning() << "Audio interface has a parent, can't move to thread";
        else
            mSink->moveToThread(thread);
    }
    QObject::moveToThread(thread);
    mOwnThread = thread;
}

// Replaces the sink with a new one for the given device. The new sink stays stopped unless
// autoStart is set, so callers that want playback to go on must read isSinkRunning() before
// calling.
void AudioDevice::configureDevice(QAudioDevice device, bool autoStart)
{
    if (repost([this, device, autoStart] { configureDevice(device, autoStart); }))
        return;
    // Only a sink that never played comes back here. Deletion waits for the event loop, while a
    // sink that has played is kept until the next successful start.
    if (QAudioSink* unstarted = retireSink())
        unstarted->deleteLater();
    // Without a sound server there is no default output: the game runs on silently, and the failure is told once.
    if (device.isNull()) {
        if (!mNoOutputLogged) {
            mNoOutputLogged = true;
            CrashReporter::addErrorBreadcrumb(QStringLiteral("audio"), QStringLiteral("Failed to create audio device"),
                                              {{QStringLiteral("device"), device.description()}});
            qCritical() << "Failed to create QAudioSink";
        }
        // A host rate of 0 makes processChunk() return early, so blocks are still accepted and
        // recorded for rewind but not played.
        mHostSampleRate = 0;
        return;
    }
    // Starts from the format the device prefers and switches to float where it is supported, which
    // saves a conversion after resampling. Two channels are forced because the resampler is made
    // for two. The rate is held in the device's range: a preferred 96000 with a maximum of 48000
    // becomes 48000.
    mOutputFormat = device.preferredFormat();
    if (device.supportedSampleFormats().contains(QAudioFormat::Float))
        mOutputFormat.setSampleFormat(QAudioFormat::Float);
    mOutputFormat.setChannelCount(2);
    mOutputFormat.setSampleRate(
        std::clamp(mOutputFormat.sampleRate(), device.minimumSampleRate(), device.maximumSampleRate()));
    mHostSampleRate = mOutputFormat.sampleRate();

    mSink = new QAudioSink(device, mOutputFormat);
    if (mSink->error() != QAudio::NoError) {
        CrashReporter::addErrorBreadcrumb(QStringLiteral("audio"), QStringLiteral("Failed to create audio device"),
                                          {{QStringLiteral("device"), device.description()}});
        qCritical() << "Failed to create QAudioSink";
        return;
    }
    CrashReporter::addInfoBreadcrumb(QStringLiteral("audio"), QStringLiteral("Audio device configured"),
                                     {{QStringLiteral("device"), device.description()},
                                      {QStringLiteral("sampleRate"), QString::number(mHostSampleRate)}});
    // The buffer size has to be set before the stream starts; setting it on a running sink has no
    // effect on that stream.
    mSink->setBufferSize(mCurrentProfile.bufferSize);
    // The stored volume is a percentage, 100 when nothing is stored, while the sink expects a
    // factor: 80 becomes 0.8.
    mSink->setVolume(SettingsStore::instance()->getInt(SettingsKeys::AUDIO_DEVICE_VOLUME, 100) / 100.0);
    updateResampler(mConverterType);
    if (autoStart) {
        startSink();
        qDebug() << "Audio device started automatically after configuration";
        resetResamplerState();
    }
}

bool AudioDevice::isSinkRunning() const
{
    // A push-mode sink that has run dry is idle, yet still started.
    return mSink && (mSink->state() == QAudio::ActiveState || mSink->state() == QAudio::IdleState);
}

void AudioDevice::startSink()
{
    // In push mode start() returns the device to write to, or null on failure. With null, mOutput
    // stays empty, processChunk() skips its work, and the retired sink is kept because no newer
    // stream has opened.
    mOutput = mSink->start();
    if (mOutput) {
        mSinkStarted = true;
        if (QAudioSink* answered = std::exchange(mRetiredSink, nullptr))
            answered->deleteLater();
    }
    std::call_once(exitEndAfterStart, processend::endAtExit);
}

// Drops the converter's memory of earlier samples, so that a new stream doesn't begin with the
// tail of the old sound.
void AudioDevice::resetResamplerState()
{
    if (mResampler)
        src_reset(mResampler);
}

void AudioDevice::deviceChanged()
{
    qDebug() << "Audio device changed, reconfiguring";
    // Read before configureDevice() takes the old sink away. A paused sink counts as not running,
    // so its replacement stays stopped, and resumeAudio() later starts it through its stopped
    // branch.
    const bool autoStart = isSinkRunning();
    configureDevice(QMediaDevices::defaultAudioOutput(), autoStart);
}

// Returns the number of frames accepted, which is the whole block even if it is later dropped or
// cannot be played; null data or zero frames give 0.
size_t AudioDevice::write(const int16_t* data, size_t frames)
{
    if (!data || frames == 0)
        return 0;
    const size_t samples = static_cast<size_t>(mChannelCount) * frames;
    // process() may return a pointer into the recorder's own replay buffer. In threaded mode the
    // lock is therefore held until the block has been copied, so a reset from another thread can't
    // clear the buffer midway. The lock order here is mMutex, then mHandoffMutex.
    QMutexLocker rewindLock(&mMutex);
    const int16_t* block = mRewindSound.process(data, samples);
    if (!sThreadedAudio) {
        rewindLock.unlock();
        processSamples(block, frames);
        return frames;
    }
    bool post = false;
    {
        QMutexLocker handoffLock(&mHandoffMutex);
        std::vector<int16_t> buffer;
        // With four blocks waiting, the oldest is taken out and its storage reused for the new
        // one, so the queue stays bounded and delay can't build up. Otherwise a spare buffer is
        // used, and only without one is a new buffer reserved, with room for 16384 samples or 8192
        // stereo frames.
        if (mHandoffQueue.size() >= handoffBound) {
            buffer = std::move(mHandoffQueue.front());
            mHandoffQueue.pop_front();
            mDroppedBlocks.fetch_add(1);
        } else if (!mHandoffSpare.empty()) {
            buffer = std::move(mHandoffSpare.back());
            mHandoffSpare.pop_back();
        } else {
            buffer.reserve(16384);
        }
        buffer.assign(block, block + samples);
        mHandoffQueue.push_back(std::move(buffer));
        // One queued call serves many blocks. processHandoff() clears the flag under this same
        // mutex when it finds the queue empty, so a block is either seen by the running call or
        // causes a new one to be posted.
        post = !mHandoffPosted;
        mHandoffPosted = true;
    }
    rewindLock.unlock();
    if (post)
        QMetaObject::invokeMethod(this, &AudioDevice::processHandoff, Qt::QueuedConnection);
    return frames;
}

// Drains the queue on the audio thread. The mutex is held only to swap buffers, not during the
// conversion, so write() is not held up by resampling.
void AudioDevice::processHandoff()
{
    std::vector<int16_t> block;
    for (;;) {
        {
            QMutexLocker lock(&mHandoffMutex);
            // Hands the buffer of the block just played back for reuse. In the first round there
            // is none, and a vector without capacity is not worth keeping.
            if (!block.empty() || block.capacity() > 0)
                mHandoffSpare.push_back(std::move(block));
            if (mHandoffQueue.empty()) {
                mHandoffPosted = false;
                break;
            }
            block = std::move(mHandoffQueue.front());
            mHandoffQueue.pop_front();
        }
        processSamples(block.data(), block.size() / static_cast<size_t>(mChannelCount));
    }
    const quint64 dropped = mDroppedBlocks.load();
    // Warns at most once a second, with the drops since the last warning: 12 in all with 5 already
    // reported gives 7.
    if (dropped != mDropsLogged && mDropLogTimer.elapsed() >= 1000) {
        qWarning() << "Audio thread fell behind, dropped blocks:" << dropped - mDropsLogged;
        mDropsLogged = dropped;
        mDropLogTimer.restart();
    }
}

size_t AudioDevice::handoffBacklog()
{
    QMutexLocker lock(&mHandoffMutex);
    return mHandoffQueue.size();
}

void AudioDevice::processSamples(const int16_t* data, size_t frames)
{
    if (sThreadedAudio)
        VISTREL_ON_THREAD("processSamples");
    if (!data)
        return;
    // The conversion buffers hold one chunk of at most maxBlockFrames frames; a longer block goes in chunks.
    while (frames > 0) {
        const size_t chunk = std::min(frames, maxBlockFrames);
        processChunk(data, chunk);
        data += chunk * static_cast<size_t>(mChannelCount);
        frames -= chunk;
    }
}

// Converts one chunk to float, resamples it, changes it to the sink's sample format and writes it.
// It does nothing until there is an open stream, a resampler and both sample rates, which also
// keeps a zero rate out of resampleRatio().
void AudioDevice::processChunk(const int16_t* data, size_t frames)
{
    if (!mOutput || !mResampler || !mSink || mCoreSampleRate <= 0 || mHostSampleRate <= 0)
        return;
    const qsizetype free = mSink->bytesFree();
    // The sink's own frame size: a float or 32-bit stereo frame takes 8 bytes, a 16-bit one 4.
    const int bytesPerFrame = std::max(mOutputFormat.bytesPerFrame(), 1);
    src_short_to_float_array(data, mFloatInput.data(), static_cast<int>(frames) * mChannelCount);
    mSrcData.data_in = mFloatInput.data();
    mSrcData.input_frames = static_cast<long>(frames);
    mSrcData.data_out = mFloatOutput.data();
    // The resampler may produce only as many frames as the sink has room for, and never more than
    // the output arrays hold: 16384 free bytes at 8 bytes a frame allow 2048 frames.
    mSrcData.output_frames = static_cast<long>(std::min<qsizetype>(free / bytesPerFrame, maxBlockFrames));
    mSrcData.end_of_input = 0;
    mSrcData.src_ratio = resampleRatio(mHostSampleRate, mCoreSampleRate, mSpeedMultiplier, mCurrentProfile.drcEnabled,
                                       free, mSink->bufferSize());
    const int error = src_process(mResampler, &mSrcData);
    if (error != 0) {
        // Logged once only, since this runs for each chunk and a lasting error would flood the
        // log. The converter is reset so that the next chunk starts from a clean state.
        if (!mResampleErrorLogged) {
            mResampleErrorLogged = true;
            qWarning() << "Resampling error:" << src_strerror(error);
        }
        src_reset(mResampler);
        return;
    }
    const long generated = mSrcData.output_frames_gen;
    const int samples = static_cast<int>(generated) * mChannelCount;
    qint64 written = 0;
    switch (mOutputFormat.sampleFormat()) {
    case QAudioFormat::Int16:
        src_float_to_short_array(mFloatOutput.data(), mShortOutput.data(), samples);
        written = mOutput->write(reinterpret_cast<const char*>(mShortOutput.data()), qint64(samples) * 2);
        break;
    case QAudioFormat::Int32:
        src_float_to_int_array(mFloatOutput.data(), mIntOutput.data(), samples);
        written = mOutput->write(reinterpret_cast<const char*>(mIntOutput.data()), qint64(samples) * 4);
        break;
    case QAudioFormat::Float:
        written = mOutput->write(reinterpret_cast<const char*>(mFloatOutput.data()), qint64(samples) * 4);
        break;
    default:
        break;
    }
    // Generated counts what the resampler made, written what the sink took, so a gap between the
    // two shows output that was not accepted. A failed write returns a negative value and is not
    // counted.
    mGeneratedFrames.fetch_add(static_cast<quint64>(generated));
    if (written > 0)
        mWrittenFrames.fetch_add(static_cast<quint64>(written / bytesPerFrame));
    updateAudioMetrics();
}

// Publishes the fill level through atomics, so other threads can read it without touching the
// sink. A 32768-byte buffer with 8192 bytes free gives 75 percent; below 10 percent an underrun
// counts as likely.
void AudioDevice::updateAudioMetrics()
{
    if (mSink && mSink->bufferSize() > 0) {
        const double fill = 1.0 - static_cast<double>(mSink->bytesFree()) / static_cast<double>(mSink->bufferSize());
        mBufferFillPercent.store(static_cast<int>(100.0 * fill));
        mUnderrunLikely.store(fill < 0.1);
    } else {
        mBufferFillPercent.store(0);
        mUnderrunLikely.store(false);
    }
}

void AudioDevice::setVolume(int volume)
{
    if (repost([this, volume] { setVolume(volume); }))
        return;
    // Stored even when there is no sink; configureDevice() reads the setting when it makes the
    // next one.
    SettingsStore::instance()->setValue(SettingsKeys::AUDIO_DEVICE_VOLUME, volume);
    if (mSink)
        mSink->setVolume(volume / 100.0);
}

void AudioDevice::setCoreFormat(QAudioFormat format)
{
    if (repost([this, format] { setCoreFormat(format); }))
        return;
    mCoreFormat = format;
}

void AudioDevice::setSpeedMultiplier(double multiplier)
{
    if (repost([this, multiplier] { setSpeedMultiplier(multiplier); }))
        return;
    // Dividing by zero, a negative or a non-finite speed would give a ratio libsamplerate refuses.
    if (!std::isfinite(multiplier) || multiplier <= 0.0) {
        qWarning() << "Ignoring invalid audio speed multiplier" << multiplier;
        return;
    }
    mSpeedMultiplier = multiplier;
}

void AudioDevice::setCoreSampleRate(int coreSampleRate)
{
    if (repost([this, coreSampleRate] { setCoreSampleRate(coreSampleRate); }))
        return;
    mCoreSampleRate = coreSampleRate;
    // Sets the rewind recording to 60 seconds: 48000 Hz * 2 channels * 60 gives 5760000 samples. A
    // rate of zero or less gives 0, which the recorder takes as no limit. The mutex is needed
    // because write() may be using the recorder on the core's thread.
    const size_t rate = coreSampleRate > 0 ? static_cast<size_t>(coreSampleRate) : 0;
    QMutexLocker lock(&mMutex);
    mRewindSound.setSampleLimit(rate * static_cast<size_t>(mChannelCount) * rewindRingSeconds);
}

void AudioDevice::setCoreFps(double coreFps)
{
    if (repost([this, coreFps] { setCoreFps(coreFps); }))
        return;
    mCoreFps = coreFps;
}

void AudioDevice::setTargetFps(double targetFps)
{
    if (repost([this, targetFps] { setTargetFps(targetFps); }))
        return;
    mTargetFps = targetFps;
}

void AudioDevice::setCoreName(QString coreName)
{
    if (repost([this, coreName] { setCoreName(coreName); }))
        return;
    // Naming the same core again changes nothing, which avoids an interruption of the sound and
    // keeps a latency or buffer size that was raised since.
    if (coreName == mCoreName)
        return;
    mCoreName = coreName;
    applyProfileForCore(coreName);
}

void AudioDevice::applyProfileForCore(const QString& name)
{
    const auto found = mProfiles.constFind(name);
    if (found != mProfiles.constEnd()) {
        // This is a copy. setAudioLatency() and setBufferSize() change the copy only, so their
        // changes end when another core's profile is applied.
        mCurrentProfile = found.value();
        qInfo() << "Applied audio profile for core:" << name;
    } else {
        mCurrentProfile = mProfiles.value(QStringLiteral("default"));
        qDebug() << "Using default audio profile for core:" << name;
    }
    if (mResampler) {
        qInfo() << "Resetting audio resampler state";
        src_reset(mResampler);
    }
    // An existing sink is rebuilt to take the profile's buffer size, and goes on playing if it was
    // playing.
    if (mSink)
        configureDevice(QMediaDevices::defaultAudioOutput(), isSinkRunning());
    else
        updateResampler(mCurrentProfile.converterType);
}

// Keeps the converter, with its state, when the type is unchanged. Otherwise the old one is freed
// and a two-channel one is made; if that fails, SRC_SINC_FASTEST is tried, and mConverterType
// records that type so that later comparisons match what was made.
void AudioDevice::updateResampler(int converterType)
{
    if (mResampler && converterType == mConverterType)
        return;
    if (mResampler)
        src_delete(mResampler);
    mResampler = src_new(converterType, 2, &mResamplerError);
    if (!mResampler || mResamplerError != 0) {
        qCritical() << "Error initializing resampler:" << src_strerror(mResamplerError);
        if (mResampler)
            src_delete(mResampler);
        mResampler = src_new(SRC_SINC_FASTEST, 2, &mResamplerError);
        mConverterType = SRC_SINC_FASTEST;
    } else {
        mConverterType = converterType;
    }
}

void AudioDevice::startAudio()
{
    if (repost([this] { startAudio(); }))
        return;
    if (!mSink) {
        qInfo() << "No audio interface exists, creating and starting one";
        configureDevice(QMediaDevices::defaultAudioOutput(), true);
        return;
    }
    switch (mSink->state()) {
    case QAudio::SuspendedState:
        qInfo() << "Resetting and restarting suspended audio interface";
        // reset() brings the suspended sink back to stopped and discards what it still held, so
        // playback starts fresh instead of with old sound.
        mSink->reset();
        resetResamplerState();
        startSink();
        break;
    case QAudio::ActiveState:
        qInfo() << "Audio interface already running, no action needed";
        break;
    // Stopped and idle sinks both come here. startSink() leaves mOutput null when the stream could
    // not be opened, which is what the check after it reads.
    default:
        qInfo() << "Starting audio interface";
        startSink();
        if (!mOutput)
            qCritical() << "Failed to start audio interface";
        resetResamplerState();
        break;
    }
}

void AudioDevice::pauseAudio()
{
    if (repost([this] { pauseAudio(); }))
        return;
    if (isSinkRunning()) {
        qInfo() << "Suspending audio interface";
        mSink->suspend();
    }
}

void AudioDevice::resumeAudio()
{
    if (repost([this] { resumeAudio(); }))
        return;
    // Unlike startAudio(), this does not create a missing sink. A suspended one continues with its
    // queued sound, a stopped one opens a new stream, and an active or idle one is left alone.
    if (!mSink)
        return;
    if (mSink->state() == QAudio::SuspendedState) {
        qInfo() << "Resuming audio interface";
        mSink->resume();
    } else if (mSink->state() == QAudio::StoppedState) {
        qInfo() << "Restarting audio interface";
        startSink();
    }
}

// Does not go through repost(), so it must be called on the thread that owns the sink, as
// setAudioLatency() does. A running stream is stopped and started again because the size counts
// only from a start. The size is also kept in the profile copy, so a sink made later for the same
// core gets it too.
void AudioDevice::setBufferSize(qsizetype size)
{
    if (!mSink || size == mSink->bufferSize())
        return;
    size = std::min(size, maxBufferBytes);
    qInfo() << "Setting audio buffer size from" << mSink->bufferSize() << "to" << size << "bytes";
    const bool active = isSinkRunning();
    if (active)
        mSink->reset();
    mSink->setBufferSize(size);
    mCurrentProfile.bufferSize = size;
    if (active)
        startSink();
}

// Returns true when the latency was changed, but in threaded mode a call from another thread
// returns true as soon as the request is queued, whatever comes of it. Within one profile the
// latency can only grow: with a default of 64, a request for 32 is raised to 64, equals the
// current value and returns false.
bool AudioDevice::setAudioLatency(unsigned int ms)
{
    if (repost([this, ms] { setAudioLatency(ms); }))
        return true;
    if (ms > 512) {
        qWarning() << "Requested audio latency of" << ms << "ms - limiting to maximum of 512 ms.";
        ms = 512;
    }
    if (ms == 0)
        return false;
    if (ms < static_cast<unsigned>(mCurrentProfile.latencyMs)) {
        qWarning() << "Requested audio latency of" << ms << "ms is less than profile default of"
                   << mCurrentProfile.latencyMs << "ms. Using profile default...";
        ms = static_cast<unsigned>(mCurrentProfile.latencyMs);
    }
    if (ms == static_cast<unsigned>(mCurrentProfile.latencyMs))
        return false;
    mCurrentProfile.latencyMs = static_cast<int>(ms);
    if (mCoreSampleRate > 0 && mCoreFps > 0) {
        // For 48000 Hz and 128 ms this gives 6144 frames and 2 * 6144 * 4 = 49152 bytes, so a
        // 32768-byte buffer grows. A buffer that is already large enough is not shrunk.
        const qint64 frames = static_cast<qint64>(mCoreSampleRate) * ms / 1000;
        const qint64 bytes = std::min<qint64>(mChannelCount * frames * 4, maxBufferBytes);
        if (mCurrentProfile.bufferSize < bytes) {
            qInfo() << "Adjusting audio buffer size for" << ms << "ms latency:" << mCurrentProfile.bufferSize << "->"
                    << bytes << "bytes";
            setBufferSize(bytes);
        }
    }
    qInfo() << "Audio latency set to" << ms << "ms";
    return true;
}

void AudioDevice::checkBufferHealth()
{
    if (!mSink || mSink->bufferSize() <= 0)
        return;
    const double fill = 1.0 - static_cast<double>(mSink->bytesFree()) / static_cast<double>(mSink->bufferSize());
    // Levels from 5 to 95 percent return without output; outside them a warning is followed by the
    // full statistics. With 1000 of 32768 bytes free the level is about 97 percent and counts as
    // an overrun.
    if (fill > 0.95)
        qWarning() << "Audio buffer overrun detected. Fill level:" << 100.0 * fill << "%";
    else if (fill < 0.05)
        qWarning() << "Audio buffer underrun detected. Fill level:" << 100.0 * fill << "%";
    else
        return;
    dumpAudioStats();
}

void AudioDevice::dumpAudioStats() const
{
    const double base =
        mCoreSampleRate > 0 ? static_cast<double>(mHostSampleRate) / static_cast<double>(mCoreSampleRate) : 0.0;
    const double ratio = mResampler ? mSrcData.src_ratio : 0.0;
    qInfo() << "--- Audio Statistics ---";
    qInfo() << "Core:" << mCoreName;
    qInfo() << "Core Sample Rate:" << mCoreSampleRate << "Hz";
    qInfo() << "Host Sample Rate:" << mHostSampleRate << "Hz";
    qInfo() << "Base Ratio:" << base;
    qInfo() << "Current buffer size:" << (mSink ? mSink->bufferSize() : 0) << "bytes";
    qInfo() << "Profile buffer size:" << mCurrentProfile.bufferSize << "bytes";
    qInfo() << "Buffer fill level:" << mBufferFillPercent.load() << "%";
    qInfo() << "Current Resampler:" << (mResampler ? src_get_name(mConverterType) : "none");
    qInfo() << "Current SRC ratio:" << ratio;
    qInfo() << "DRC Enabled:" << mCurrentProfile.drcEnabled;
    // Takes the speed out of the last ratio to show the rate control's share alone: a base of 1.5
    // at speed 1 and a last ratio of 1.4925 give -0.5 percent. Without a core rate the base is 0
    // and the division is skipped.
    if (mCurrentProfile.drcEnabled && base > 0.0)
        qInfo() << "DRC adjustment:" << 100.0 * (ratio / (base / mSpeedMultiplier) - 1.0)
                << "% (negative means faster playback)";
    qInfo() << "Speed multiplier:" << mSpeedMultiplier;
    qInfo() << "----------------------";
}

void AudioDevice::startRewind(double rewindSpeed)
{
    if (repost([this, rewindSpeed] { startRewind(rewindSpeed); }))
        return;
    QMutexLocker lock(&mMutex);
    mRewindSound.start(rewindSpeed);
}

void AudioDevice::stopRewind()
{
    if (repost([this] { stopRewind(); }))
        return;
    QMutexLocker lock(&mMutex);
    mRewindSound.stop();
}

// Acts at once on the calling thread, as do the capping and reset calls below; the mutex is enough
// because they touch only the recorder and not the sink.
void AudioDevice::stateRewind()
{
    QMutexLocker lock(&mMutex);
    mRewindSound.stateStep();
}

void AudioDevice::rewindBufferCapped()
{
    QMutexLocker lock(&mMutex);
    mRewindSound.cap();
}

void AudioDevice::resetRewindBuffer()
{
    QMutexLocker lock(&mMutex);
    mRewindSound.reset();
}

// Counts single samples, not frames: one second of 48000 Hz stereo is 96000.
size_t AudioDevice::recordedRewindSamples()
{
    QMutexLocker lock(&mMutex);
    return mRewindSound.recordedSamples();
}

bool AudioDevice::isRewinding()
{
    QMutexLocker lock(&mMutex);
    return mRewindSound.isRewinding();
}
