// test-labels: integration
// test-timeout: 120
// test-lock: pulseaudio
// test-alone: the tests beside it would starve the sound's path through much of each play, and a stream starved
// dry stays silent past the waits the kernel reports; the tone is judged while the suite leaves the machine to it.
#include "emulation/AudioDevice.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"
#include "support/AudioMonitor.h"
#include "support/ConnectionWarnings.h"
#include "support/ThreadDrain.h"
#include "support/ThreadHold.h"

#include <QAudioSink>
#include <QMediaDevices>
#include <QTest>

#include <vector>

// Threaded mode: the instance, its sink and its resampler live on "AudioThread"; the test thread plays RetroThread.
class TstAudioDeviceThreaded : public QObject
{
    Q_OBJECT

private slots:
    void init() { failOnConnectionWarnings(); }
    void initTestCase();
    void runsOnAudioThread();
    void volumeFromForeignThreadTakesEffectOnAudioThread();
    void writesNeverWaitForHeldAudioThread();
    void playsToneOnNullSink();

private:
    void drain();
    AudioDevice* audio = nullptr;
};

// Queues an empty call to the audio thread and blocks until it has run. Qt delivers posted events
// of equal priority in order, so calls this thread queued to the instance earlier are finished by
// then. Calling it while the audio thread is held, or from that thread itself, would deadlock.
void TstAudioDeviceThreaded::drain()
{
    QMetaObject::invokeMethod(
        audio, [] {}, Qt::BlockingQueuedConnection);
}

void TstAudioDeviceThreaded::initTestCase()
{
    failOnConnectionWarnings();
    if (qEnvironmentVariableIsEmpty("PULSE_SERVER"))
        QSKIP("no PulseAudio server on this machine (scripts/run-tests.sh starts one)");
    QVERIFY2(!QMediaDevices::defaultAudioOutput().isNull(), "the PulseAudio null sink is not visible");
    // The mode has to be chosen before the setup: afterwards a change is refused with a warning.
    AudioDevice::setThreadedAudio(true);
    AudioDevice::setupAudioThread();
    audio = AudioDevice::instance();
    drain();
    QVERIFY(audio->getInterface());
}

void TstAudioDeviceThreaded::runsOnAudioThread()
{
    QVERIFY(AudioDevice::isThreadedAudio());
    QCOMPARE(AudioDevice::audioThread()->objectName(), QStringLiteral("AudioThread"));
    QCOMPARE(audio->thread(), AudioDevice::audioThread());
    QCOMPARE(audio->getInterface()->thread(), AudioDevice::audioThread());
    // The expected warning is itself a check: QTest fails the test if the message never comes.
    QTest::ignoreMessage(QtWarningMsg, "Cannot change audio thread mode after initialization");
    AudioDevice::setThreadedAudio(false);
    QVERIFY(AudioDevice::isThreadedAudio());
}

void TstAudioDeviceThreaded::volumeFromForeignThreadTakesEffectOnAudioThread()
{
    // While the audio thread is held, setVolume must return and leave the stored value at 100; the
    // 50 appears only after the release and a drain. This relies on the volume being 100 at the
    // start.
    ThreadHold hold;
    QVERIFY(hold.hold(AudioDevice::audioThread()));
    audio->setVolume(50);
    QCOMPARE(SettingsStore::instance()->getInt(SettingsKeys::AUDIO_DEVICE_VOLUME, 100), 100);
    hold.release();
    drain();
    QCOMPARE(SettingsStore::instance()->getInt(SettingsKeys::AUDIO_DEVICE_VOLUME, 100), 50);
    double volume = 0;
    // The sink is read on its own thread. Capturing the local by reference is sound because the
    // call blocks until the lambda has finished.
    QMetaObject::invokeMethod(
        audio, [this, &volume] { volume = audio->getInterface()->volume(); }, Qt::BlockingQueuedConnection);
    QCOMPARE(volume, 0.5);
    audio->setVolume(100);
    drain();
}

// With the consumer held, 1000 writes fill the queue up to handoffBound and each one beyond that
// costs one dropped block. A write reports all 546 frames even then, so the loss shows only in
// droppedBlocks.
void TstAudioDeviceThreaded::writesNeverWaitForHeldAudioThread()
{
    audio->setCoreSampleRate(32768);
    audio->startAudio();
    // The start must be finished before the hold, or work still queued would wait behind it.
    drain();
    const auto block = audiotest::tone(32768, 1000.0, 546, 0);
    // The test compares the difference, so blocks dropped earlier do not matter.
    const quint64 droppedBefore = audio->droppedBlocks();
    ThreadHold hold;
    QVERIFY(hold.hold(AudioDevice::audioThread()));
    for (int i = 0; i < 1000; ++i)
        QCOMPARE(audio->write(block.data(), 546), size_t(546));
    QCOMPARE(audio->handoffBacklog(), AudioDevice::handoffBound);
    QCOMPARE(audio->droppedBlocks() - droppedBefore, quint64(1000 - AudioDevice::handoffBound));
    hold.release();
    drain();
    QCOMPARE(audio->handoffBacklog(), size_t(0));
    audio->resetRewindBuffer();
}

void TstAudioDeviceThreaded::playsToneOnNullSink()
{
    audio->setCoreName(QStringLiteral("mGBA"));
    audio->setCoreSampleRate(32768);
    audio->startAudio();
    drain();
    QCOMPARE(audiotest::ownStreamCount(), 1);
    // A write returns even while the audio thread stands still, so frames handed in would prove no
    // progress. generatedFrames is passed instead, together with the kernel id of the thread that
    // does the resampling.
    const auto play = [this] {
        return audiotest::playTone([this](const int16_t* data, size_t frames) { audio->write(data, frames); },
                                   [this] { return audio->generatedFrames(); },
                                   {audiotest::kernelThreadId(AudioDevice::audioThread())}, 32768, 6.5,
                                   QStringLiteral("ci_null.monitor"));
    };
    const audiotest::JudgedPlay played =
        audiotest::judgePlays(play, 2 * AudioMonitor::rate, 6 * AudioMonitor::rate, 1000.0);
    // A play that could not be judged is neither a pass nor a failure, so this comes before the
    // checks on length and tone.
    if (played.verdict == ToneVerdict::Unjudged)
        QSKIP(qPrintable(QStringLiteral("the tone could not be judged in three plays: ") + played.report));
    QVERIFY2(played.frames >= size_t(6 * AudioMonitor::rate), qPrintable(played.report));
    QVERIFY2(played.verdict == ToneVerdict::Holds, qPrintable(played.report));
}

QTEST_GUILESS_MAIN(TstAudioDeviceThreaded)
#include "tst_audiodevicethreaded.moc"
