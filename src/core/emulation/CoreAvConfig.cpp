/*
 * Asks the core for its system and timing description and passes the results on to everything that
 * runs at the game's pace. The frame rate goes to the callbacks, the frame pacer and the audio
 * output, the sample rate to the audio output alone. The library name labels the audio output and,
 * together with the ROM's hash, the savestates. The audio output is started only after its format
 * and rates are set.
 */
#include "emulation/CoreAvConfig.h"

#include "emulation/AudioDevice.h"
#include "emulation/CoreOptionsCopy.h"
#include "emulation/FramePacer.h"
#include "emulation/RetroCoreCallbacks.h"
#include "emulation/RetroCoreFunctions.h"
#include "emulation/SavestateManager.h"

#include <QAudioFormat>
#include <QDebug>

CoreAvConfig::CoreAvConfig(RetroCoreFunctions* functions, RetroCoreCallbacks* callbacks, FramePacer* pacer)
    : mFunctions(functions), mCallbacks(callbacks), mPacer(pacer)
{
}

void CoreAvConfig::configure(const Cartridge::ConstPtr& cartridge)
{
    // Cleared first, so a field the core leaves unset reads as zero or null and not as the
    // previous game's value.
    mSystemInfo = retro_system_info{};
    mAvInfo = retro_system_av_info{};
    mFunctions->callFunction<RetroCoreFunctions::GetSystemInfo, void>(&mSystemInfo);
    mFunctions->callFunction<RetroCoreFunctions::GetSystemAudioVideoInfo, void>(&mAvInfo);
    mFps = mAvInfo.timing.fps;
    mSampleRate = mAvInfo.timing.sample_rate;
    mCallbacks->setFps(mFps);

    const QString libraryName = QString::fromUtf8(CoreOptionsCopy::boundedText(mSystemInfo.library_name));
    const QByteArray libraryVersion = CoreOptionsCopy::boundedText(mSystemInfo.library_version);
    const QByteArray extensions = CoreOptionsCopy::boundedText(mSystemInfo.valid_extensions);
    qInfo("Core loaded: %s %s", libraryName.toUtf8().constData(), libraryVersion.constData());
    qInfo("Retro API version: %d", mFunctions->callFunction<RetroCoreFunctions::GetApiVersion, int>());
    qInfo("Accepted extensions: (%s)", extensions.constData());
    qInfo("Nominal video dimensions: %dx%d", static_cast<int>(mAvInfo.geometry.base_width),
          static_cast<int>(mAvInfo.geometry.base_height));
    qInfo("Aspect ratio: %f", static_cast<double>(mAvInfo.geometry.aspect_ratio));
    qInfo("Target FPS: %f, Sample Rate: %f", mAvInfo.timing.fps, mAvInfo.timing.sample_rate);
    mPacer->setFrameRate(mAvInfo.timing.fps);

    QAudioFormat format;
    format.setChannelCount(2);
    format.setSampleFormat(QAudioFormat::Int16);
    format.setSampleRate(static_cast<int>(mSampleRate));
    AudioDevice* audio = AudioDevice::instance();
    audio->setCoreName(libraryName);
    audio->setCoreFormat(format);
    if (mSampleRate <= 0) {
        qWarning() << "Invalid core sample rate detected:" << mSampleRate << ", using default 44100Hz";
        mSampleRate = 44100;
    }
    qDebug() << "Setting core sample rate to:" << static_cast<int>(mSampleRate) << "Hz";
    // The fraction is dropped: a core reporting 32040.5 Hz is set to 32040.
    audio->setCoreSampleRate(static_cast<int>(mSampleRate));
    audio->setCoreFps(mFps);
    // The target starts equal to the core's own rate, which means normal speed.
    audio->setTargetFps(mFps);
    audio->startAudio();

    // Without a cartridge both identifiers stay as they were.
    if (cartridge) {
        SavestateManager::instance()->setCoreIdentifier(libraryName);
        SavestateManager::instance()->setGameIdentifier(cartridge->romHashMD5);
    }
}
