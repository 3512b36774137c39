#pragma once

#include <QAudioDevice>
#include <QAudioFormat>
#include <QObject>
#include <QString>

#include <cstddef>
#include <cstdint>

class QAudioSink;
class QThread;

// Plays the core's sound. This form only records the chosen thread mode and accepts every call; the sink, the
// resampling and the rewind sound are not built yet.
class AudioDevice : public QObject
{
    Q_OBJECT

public:
    static AudioDevice* instance();
    static void setAdaptiveAudioMode();
    static void setThreadedAudio(bool threaded);
    static bool isThreadedAudio();
    static void setupAudioThread();

    void moveToThread(QThread* thread);
    QString getCoreName() const { return mCoreName; }
    int getBufferFillPercent() const { return 0; }
    bool isUnderrunLikely() const { return false; }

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
    QAudioSink* getInterface() { return nullptr; }
    void rewindBufferCapped();
    void resetRewindBuffer();
    void deviceChanged();

private:
    AudioDevice() = default;

    static bool sThreadedAudio;
    static bool sAudioInitialized;
    static QThread* sAudioThread;

    QString mCoreName;
    double mSpeedMultiplier = 1.0;
};
