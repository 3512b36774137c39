#pragma once

#include "emulation/AudioProfile.h"
#include "emulation/AudioRewindSound.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QElapsedTimer>
#include <QMap>
#include <QMediaDevices>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QVector>

#include <samplerate.h>

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

class QAudioSink;
class QIODevice;
class QThread;

// Plays the core's sound: resampled to the default output's rate and format, pushed into a QAudioSink, either on
// "AudioThread" (threaded mode) or inside the core's callback on "RetroThread" (inline mode).
class AudioDevice : public QObject
{
    Q_OBJECT

public:
    static constexpr size_t maxBlockFrames = 65536;
    static constexpr qsizetype maxBufferBytes = 524288;
    static constexpr size_t handoffBound = 4;
    static constexpr int rewindRingSeconds = 60;

    static AudioDevice* instance();
    static void setAdaptiveAudioMode();
    static void setThreadedAudio(bool threaded);
    static bool isThreadedAudio();
    static void setupAudioThread();
    static QThread* audioThread() { return sAudioThread; }

    // Resampling ratio for one block: the rate ratio over the speed, steered by the sink's fill level when the
    // dynamic rate control is on (0.995 with a full sink, 1.005 with an empty one).
    static double resampleRatio(int hostRate, int coreRate, double speed, bool drc, qint64 freeBytes,
                                qint64 bufferSize);

    ~AudioDevice() override;

    // Moves the device with its output, which QObject::moveToThread would leave behind.
    void moveWithOutputToThread(QThread* thread);
    QString getCoreName() const { return mCoreName; }
    int getBufferFillPercent() const { return mBufferFillPercent.load(); }
    bool isUnderrunLikely() const { return mUnderrunLikely.load(); }
    bool setAudioLatency(unsigned int ms);
    void checkBufferHealth();
    void dumpAudioStats() const;

    AudioProfile currentProfile() const { return mCurrentProfile; }
    double speedMultiplier() const { return mSpeedMultiplier; }
    double lastRatio() const { return mSrcData.src_ratio; }
    size_t handoffBacklog();
    quint64 droppedBlocks() const { return mDroppedBlocks.load(); }
    quint64 writtenFrames() const { return mWrittenFrames.load(); }
    quint64 generatedFrames() const { return mGeneratedFrames.load(); }
    size_t recordedRewindSamples();
    bool isRewinding();

public slots:
    void configureDevice(QAudioDevice device, bool autoStart = false);
    size_t write(const int16_t* data, size_t frames);
    void processSamples(const int16_t* data, size_t frames);
    void setVolume(int volume);
    void setCoreFormat(QAudioFormat format);
    void setSpeedMultiplier(double multiplier);
    void setCoreSampleRate(int coreSampleRate);
    void setCoreFps(double coreFps);
    void setTargetFps(double targetFps);
    void setCoreName(QString coreName);
    void startAudio();
    void pauseAudio();
    void resumeAudio();
    void startRewind(double rewindSpeed);
    void stopRewind();
    void stateRewind();
    QAudioSink* getInterface() { return mSink; }
    void rewindBufferCapped();
    void resetRewindBuffer();
    void deviceChanged();

private:
    static void closeOutputAtQuit();
    void closeOutput();
    AudioDevice();

    template <typename Function> bool repost(Function function);
    void initialize();
    void initializeProfiles();
    void applyProfileForCore(const QString& name);
    void updateResampler(int converterType);
    void processChunk(const int16_t* data, size_t frames);
    void processHandoff();
    void updateAudioMetrics();
    void setBufferSize(qsizetype size);
    bool isSinkRunning() const;
    void startSink();
    QAudioSink* retireSink();
    void resetResamplerState();

    static bool sThreadedAudio;
    static bool sAudioInitialized;
    static QThread* sAudioThread;

    QAudioFormat mCoreFormat;
    QAudioFormat mOutputFormat;
    QMediaDevices mMediaDevices;
    QAudioSink* mSink = nullptr;
    QIODevice* mOutput = nullptr;
    // Whether mSink has opened a stream since it was made.
    bool mSinkStarted = false;
    // The last sink taken out of use whose stream played, until a stream opened after its close is ready.
    QAudioSink* mRetiredSink = nullptr;
    double mTargetFps = 0;
    double mCoreFps = 0;
    int mHostSampleRate = 0;
    int mCoreSampleRate = 0;
    double mSpeedMultiplier = 1.0;
    int mChannelCount = 2;
    int mResamplerError = 0;
    int mConverterType = 2;
    bool mResampleErrorLogged = false;
    bool mNoOutputLogged = false;
    SRC_STATE* mResampler = nullptr;
    SRC_DATA mSrcData{};
    std::array<float, maxBlockFrames * 2> mFloatInput{};
    std::array<float, maxBlockFrames * 2> mFloatOutput{};
    std::array<int16_t, maxBlockFrames * 2> mShortOutput{};
    std::array<int32_t, maxBlockFrames * 2> mIntOutput{};
    QString mCoreName;
    QMap<QString, AudioProfile> mProfiles;
    AudioProfile mCurrentProfile;
    QThread* mOwnThread = nullptr;

    // Blocks travel to "AudioThread" as owned copies in a bounded queue; when the audio thread falls behind the
    // oldest block is dropped, so "RetroThread" never waits on it.
    QMutex mHandoffMutex;
    std::deque<std::vector<int16_t>> mHandoffQueue;
    std::vector<std::vector<int16_t>> mHandoffSpare;
    bool mHandoffPosted = false;
    std::atomic<quint64> mDroppedBlocks{0};
    quint64 mDropsLogged = 0;
    QElapsedTimer mDropLogTimer;

    std::atomic<int> mBufferFillPercent{0};
    std::atomic<bool> mUnderrunLikely{false};
    std::atomic<quint64> mWrittenFrames{0};
    std::atomic<quint64> mGeneratedFrames{0};

    QMutex mMutex;
    AudioRewindSound mRewindSound;
};
