/*
 * Makes the audio output follow the host and the rewind history through signal connections alone.
 * A start signal carries a frame period, which the pacer turns into the speed the output plays at;
 * the rewind signals start and stop its rewind mode and tend its buffer.
 */
#include "emulation/HostAudioLink.h"

#include "emulation/AudioDevice.h"
#include "emulation/FramePacer.h"
#include "emulation/RetroCore.h"
#include "emulation/RewindManager.h"

void HostAudioLink::connect(RetroCore* host, const FramePacer* pacer)
{
    AudioDevice* audio = AudioDevice::instance();
    RewindManager* rewind = RewindManager::instance();
    QObject::connect(host, &RetroCore::onPause, audio, &AudioDevice::pauseAudio);
    QObject::connect(host, &RetroCore::onResume, audio, &AudioDevice::resumeAudio);
    // The lambda holds pacer as a bare pointer, so the pacer must outlive this connection.
    QObject::connect(host, &RetroCore::onStart, audio,
                     [audio, pacer](double nanoseconds) { audio->setSpeedMultiplier(pacer->audioSpeed(nanoseconds)); });
    QObject::connect(rewind, &RewindManager::onStartRewind, audio, &AudioDevice::startRewind, Qt::QueuedConnection);
    QObject::connect(rewind, &RewindManager::onStopRewind, audio, &AudioDevice::stopRewind, Qt::QueuedConnection);
    QObject::connect(rewind, &RewindManager::onBufferCapped, audio, &AudioDevice::rewindBufferCapped,
                     Qt::QueuedConnection);
    QObject::connect(rewind, &RewindManager::onBufferEmpty, audio, &AudioDevice::resetRewindBuffer);
    QObject::connect(rewind, &RewindManager::onStateRewind, audio, &AudioDevice::stateRewind);
}
