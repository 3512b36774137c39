#include "emulation/AudioDevice.h"

#include <QDebug>
#include <QThread>

bool AudioDevice::sThreadedAudio = false;
bool AudioDevice::sAudioInitialized = false;
QThread* AudioDevice::sAudioThread = nullptr;

AudioDevice* AudioDevice::instance()
{
    static AudioDevice device;
    return &device;
}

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

void AudioDevice::setupAudioThread()
{
    if (sAudioInitialized) {
        qDebug() << "Audio thread already initialized, skipping";
        return;
    }
    instance();
    // Until the output exists there is nothing to run on a thread of its own: the instance stays inline.
    sThreadedAudio = false;
    sAudioThread = QThread::currentThread();
    sAudioInitialized = true;
}

void AudioDevice::moveToThread(QThread* thread)
{
    QObject::moveToThread(thread);
}

void AudioDevice::configureDevice(QAudioDevice, bool)
{
}

size_t AudioDevice::write(const int16_t* data, size_t frames)
{
    return data ? frames : 0;
}

void AudioDevice::processSamples(const int16_t*, size_t)
{
}
void AudioDevice::setVolume(int)
{
}
void AudioDevice::setCoreFormat(QAudioFormat)
{
}

void AudioDevice::setSpeedMultiplier(double multiplier)
{
    mSpeedMultiplier = multiplier;
}

void AudioDevice::setCoreSampleRate(int)
{
}
void AudioDevice::setCoreFps(double)
{
}
void AudioDevice::setTargetFps(double)
{
}

void AudioDevice::setCoreName(QString coreName)
{
    mCoreName = coreName;
}

void AudioDevice::startAudio()
{
}
void AudioDevice::pauseAudio()
{
}
void AudioDevice::resumeAudio()
{
}
void AudioDevice::startRewind(double)
{
}
void AudioDevice::stopRewind()
{
}
void AudioDevice::stateRewind()
{
}
void AudioDevice::rewindBufferCapped()
{
}
void AudioDevice::resetRewindBuffer()
{
}
void AudioDevice::deviceChanged()
{
}
