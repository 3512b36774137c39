// test-labels: integration
// test-timeout: 600
// test-lock: pulseaudio
// test-alone: the tests beside it would starve the sound's path through much of each play, and a stream starved
// dry stays silent past the waits the kernel reports; the tone is judged while the suite leaves the machine to it.
#include "emulation/AudioDevice.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"
#include "support/AudioMonitor.h"
#include "support/ConnectionWarnings.h"

#include <QAudioSink>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QMediaDevices>
#include <QPointer>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTimer>

#include <QTest>

#include <atomic>
#include <chrono>
#include <vector>

#include <dlfcn.h>
#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

// Inline mode: the instance works on the test's own thread, so every call here is direct.
class TstAudioDevice : public QObject
{
    Q_OBJECT

private slots:
    void init() { failOnConnectionWarnings(); }
    void initTestCase();
    void modeIsFixedAfterSetup();
    void resampleRatio_data();
    void resampleRatio();
    void invalidSpeedKeepsRatio_data();
    void invalidSpeedKeepsRatio();
    void profileSetsSinkBufferSize_data();
    void profileSetsSinkBufferSize();
    void writeIgnoresEmptyBlocks();
    void playsToneOnNullSink_data();
    void playsToneOnNullSink();
    void floatSinkReceivesWholeBlocks();
    void longBlockIsPlayedInChunks();
    void volumeIsStoredAndApplied();
    void rewindReplaysRecordedSoundBackwards();
    void latencyRaisesBufferOnly();
    void defaultOutputChangeRebuildsSink();
    void quitAsTheStreamRunsDryOutlivesTheServersAnswer();

private:
    enum Stall
    {
        NoStall,
        IdleStall,
        SpinningStall,
    };
    AudioDevice* audio = nullptr;
};

void TstAudioDevice::initTestCase()
{
    failOnConnectionWarnings();
    if (qEnvironmentVariableIsEmpty("PULSE_SERVER"))
        QSKIP("no PulseAudio server on this machine (scripts/run-tests.sh starts one)");
    QVERIFY2(!QMediaDevices::defaultAudioOutput().isNull(), "the PulseAudio null sink is not visible");
    AudioDevice::setThreadedAudio(false);
    AudioDevice::setupAudioThread();
    audio = AudioDevice::instance();
    QVERIFY(audio->getInterface());
    QCOMPARE(audio->getInterface()->state(), QAudio::StoppedState);
}

void TstAudioDevice::modeIsFixedAfterSetup()
{
    QTest::ignoreMessage(QtWarningMsg, "Cannot change audio thread mode after initialization");
    AudioDevice::setThreadedAudio(true);
    QTest::ignoreMessage(QtWarningMsg, "Cannot change audio thread mode after initialization");
    AudioDevice::setAdaptiveAudioMode();
    QVERIFY(!AudioDevice::isThreadedAudio());
    QTest::ignoreMessage(QtDebugMsg, "Audio thread already initialized, skipping");
    AudioDevice::setupAudioThread();
}

void TstAudioDevice::resampleRatio_data()
{
    QTest::addColumn<double>("speed");
    QTest::addColumn<bool>("drc");
    QTest::addColumn<qint64>("freeBytes");
    QTest::addColumn<double>("expected");
    QTest::newRow("half full") << 1.0 << true << qint64(16384) << 1.46484375;
    QTest::newRow("double speed") << 2.0 << true << qint64(16384) << 0.732421875;
    QTest::newRow("empty sink") << 1.0 << true << qint64(32768) << 1.46484375 * 1.005;
    QTest::newRow("full sink") << 1.0 << true << qint64(0) << 1.46484375 * 0.995;
    QTest::newRow("no rate control") << 1.0 << false << qint64(0) << 1.46484375;
}

void TstAudioDevice::resampleRatio()
{
    QFETCH(double, speed);
    QFETCH(bool, drc);
    QFETCH(qint64, freeBytes);
    QFETCH(double, expected);
    QCOMPARE(AudioDevice::resampleRatio(48000, 32768, speed, drc, freeBytes, 32768), expected);
}

void TstAudioDevice::invalidSpeedKeepsRatio_data()
{
    QTest::addColumn<double>("speed");
    QTest::newRow("zero") << 0.0;
    QTest::newRow("negative") << -1.0;
    QTest::newRow("infinite") << std::numeric_limits<double>::infinity();
    QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN();
}

void TstAudioDevice::invalidSpeedKeepsRatio()
{
    QFETCH(double, speed);
    audio->setSpeedMultiplier(1.5);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Ignoring invalid audio speed multiplier"));
    audio->setSpeedMultiplier(speed);
    QCOMPARE(audio->speedMultiplier(), 1.5);
    audio->setSpeedMultiplier(1.0);
}

void TstAudioDevice::profileSetsSinkBufferSize_data()
{
    QTest::addColumn<QString>("core");
    QTest::addColumn<qint64>("bufferSize");
    QTest::addColumn<QString>("message");
    QTest::newRow("bsnes") << "bsnes" << qint64(49152) << "Applied audio profile for core: \"bsnes\"";
    QTest::newRow("Mupen64Plus-Next") << "Mupen64Plus-Next" << qint64(524288)
                                      << "Applied audio profile for core: \"Mupen64Plus-Next\"";
    QTest::newRow("unknown") << "bsnes-mercury" << qint64(32768)
                             << "Using default audio profile for core: \"bsnes-mercury\"";
    QTest::newRow("case-sensitive") << "MGBA" << qint64(32768) << "Using default audio profile for core: \"MGBA\"";
}

void TstAudioDevice::profileSetsSinkBufferSize()
{
    QFETCH(QString, core);
    QFETCH(qint64, bufferSize);
    QFETCH(QString, message);
    QTest::ignoreMessage(message.startsWith("Using") ? QtDebugMsg : QtInfoMsg, message.toUtf8().constData());
    audio->setCoreName(core);
    QCOMPARE(audio->getCoreName(), core);
    QCOMPARE(audio->currentProfile().bufferSize, bufferSize);
    QVERIFY(audio->getInterface());
    QCOMPARE(audio->getInterface()->bufferSize(), bufferSize);
}

void TstAudioDevice::writeIgnoresEmptyBlocks()
{
    const std::vector<int16_t> block(1600, 0);
    const quint64 before = audio->generatedFrames();
    QCOMPARE(audio->write(nullptr, 800), size_t(0));
    QCOMPARE(audio->write(block.data(), 0), size_t(0));
    QCOMPARE(audio->write(block.data(), 800), size_t(800));
    QCOMPARE(audio->generatedFrames(), before);
}

void TstAudioDevice::playsToneOnNullSink_data()
{
    QTest::addColumn<double>("frequency");
    QTest::addColumn<int>("declaredRate");
    QTest::addColumn<double>("soundingPart");
    QTest::addColumn<int>("silenced");
    QTest::addColumn<int>("stall");
    QTest::addColumn<int>("stallMs");
    QTest::addColumn<bool>("heard");
    const int both = int(audiotest::Silenced::BothChannels);
    QTest::newRow("1 kHz") << 1000.0 << 32768 << 1.0 << both << int(NoStall) << 0 << true;
    // The same check refuses what a broken output would play.
    QTest::newRow("other tone") << 1500.0 << 32768 << 1.0 << both << int(NoStall) << 0 << false;
    QTest::newRow("silence") << 0.0 << 32768 << 1.0 << both << int(NoStall) << 0 << false;
    QTest::newRow("wrong resampling ratio") << 1000.0 << 44100 << 1.0 << both << int(NoStall) << 0 << false;
    // Delivered on time, silent 95 % of each second: what an underrun sounds like whatever its cause.
    QTest::newRow("gaps while the writer keeps pace") << 1000.0 << 32768 << 0.05 << both << int(NoStall) << 0 << false;
    // 20 ms of digital silence a second, delivered on time: a click a listener hears, whatever waited near it.
    QTest::newRow("20 ms of zeros a second while the writer keeps pace")
        << 1000.0 << 32768 << 0.98 << both << int(NoStall) << 0 << false;
    // The same dropout in one channel only.
    QTest::newRow("20 ms dropout a second in the right channel")
        << 1000.0 << 32768 << 0.98 << int(audiotest::Silenced::RightChannel) << int(NoStall) << 0 << false;
    // A writer held once a second, as behind a blocked emulation thread or a lock: a dropout every second once the
    // hold outlasts the 40 ms the sink holds (a 30 ms hold leaves a break of under a millisecond here).
    QTest::newRow("writer held 50 ms a second") << 1000.0 << 32768 << 1.0 << both << int(IdleStall) << 50 << false;
    QTest::newRow("writer held 100 ms a second") << 1000.0 << 32768 << 1.0 << both << int(IdleStall) << 100 << false;
    // The same hold while the program's own threads take the processors: the program starved its sound itself.
    QTest::newRow("writer held while the program spins")
        << 1000.0 << 32768 << 1.0 << both << int(SpinningStall) << 100 << false;
}

void TstAudioDevice::playsToneOnNullSink()
{
    QFETCH(double, frequency);
    QFETCH(int, declaredRate);
    QFETCH(double, soundingPart);
    QFETCH(int, silenced);
    QFETCH(int, stall);
    QFETCH(int, stallMs);
    QFETCH(bool, heard);
    audio->setCoreName(QStringLiteral("mGBA"));
    audio->setCoreSampleRate(declaredRate);
    audio->startAudio();
    QVERIFY(audio->getInterface()->state() != QAudio::StoppedState);
    QCOMPARE(audiotest::ownStreamCount(), 1);
    const auto play = [&] {
        QElapsedTimer sinceStall;
        sinceStall.start();
        // Frames the writer has handed to the output: a sink that takes nothing while a starved server plays nothing
        // is no pause of the writer.
        std::atomic<quint64> offered{0};
        const auto write = [&](const int16_t* data, size_t frames) {
            if (stall != NoStall && sinceStall.elapsed() >= 1000) {
                audiotest::stall(std::chrono::milliseconds(stallMs), stall == SpinningStall);
                sinceStall.restart();
            }
            audio->write(data, frames);
            offered += frames;
        };
        return audiotest::playTone(
            write, [&offered] { return offered.load(); }, {}, 32768, 6.5, QStringLiteral("ci_null.monitor"), frequency,
            soundingPart, audiotest::Silenced(silenced));
    };
    const audiotest::JudgedPlay played =
        audiotest::judgePlays(play, 2 * AudioMonitor::rate, 6 * AudioMonitor::rate, 1000.0);
    audio->resetRewindBuffer();
    if (played.verdict == ToneVerdict::Unjudged)
        QSKIP(qPrintable(QStringLiteral("the tone could not be judged in three plays: ") + played.report));
    QVERIFY2(played.frames >= size_t(6 * AudioMonitor::rate), qPrintable(played.report));
    QVERIFY2((played.verdict == ToneVerdict::Holds) == heard, qPrintable(played.report));
}

void TstAudioDevice::floatSinkReceivesWholeBlocks()
{
    QCOMPARE(audio->getInterface()->format().sampleFormat(), QAudioFormat::Float);
    audio->startAudio();
    audio->setCoreSampleRate(32768);
    // A busy server may not yet have taken what the play before left in the stream.
    QTRY_VERIFY_WITH_TIMEOUT(audio->getInterface()->bytesFree() > 0, 5000);
    // Blocks far faster than real time fill the sink; every generated frame must still fit into what it takes.
    const auto block = audiotest::tone(32768, 1000.0, 546, 0);
    const quint64 generated = audio->generatedFrames();
    const quint64 written = audio->writtenFrames();
    for (int i = 0; i < 200; ++i)
        audio->write(block.data(), 546);
    QVERIFY(audio->generatedFrames() > generated);
    QCOMPARE(audio->writtenFrames() - written, audio->generatedFrames() - generated);
    QVERIFY(audio->getBufferFillPercent() > 50);
    QVERIFY(!audio->isUnderrunLikely());
    audio->resetRewindBuffer();
}

void TstAudioDevice::longBlockIsPlayedInChunks()
{
    audio->setCoreName(QStringLiteral("Mupen64Plus-Next"));
    audio->startAudio();
    QTRY_VERIFY_WITH_TIMEOUT(audio->getInterface()->bytesFree() >= 100000, 5000);
    // Eight times the host rate: all 100,000 frames fit into the sink as an eighth as many.
    audio->setCoreSampleRate(384000);
    const auto block = audiotest::tone(384000, 1000.0, 100000, 0);
    const quint64 before = audio->writtenFrames();
    QCOMPARE(audio->write(block.data(), 100000), size_t(100000));
    const quint64 played = audio->writtenFrames() - before;
    QVERIFY2(played > 12300 && played <= 12700, qPrintable(QString::number(played)));
    audio->resetRewindBuffer();
}

void TstAudioDevice::volumeIsStoredAndApplied()
{
    audio->setVolume(50);
    QCOMPARE(SettingsStore::instance()->getInt(SettingsKeys::AUDIO_DEVICE_VOLUME, 100), 50);
    QCOMPARE(audio->getInterface()->volume(), 0.5);
    audio->setVolume(100);
}

void TstAudioDevice::rewindReplaysRecordedSoundBackwards()
{
    audio->resetRewindBuffer();
    audio->setCoreSampleRate(32768);
    const auto block = audiotest::tone(32768, 1000.0, 546, 0);
    for (int i = 0; i < 120; ++i)
        audio->write(block.data(), 546);
    QCOMPARE(audio->recordedRewindSamples(), size_t(120 * 546 * 2));
    audio->startRewind(1.0);
    audio->write(block.data(), 546);
    audio->stopRewind();
    QCOMPARE(audio->recordedRewindSamples(), size_t(119 * 546 * 2));
    audio->startRewind(1.0);
    audio->resetRewindBuffer();
    QVERIFY(!audio->isRewinding());
    audio->write(block.data(), 546);
    QCOMPARE(audio->recordedRewindSamples(), size_t(546 * 2));
    audio->resetRewindBuffer();
}

void TstAudioDevice::latencyRaisesBufferOnly()
{
    audio->setCoreName(QStringLiteral("default"));
    audio->setCoreSampleRate(32768);
    audio->setCoreFps(59.7275);
    QCOMPARE(audio->setAudioLatency(0), false);
    QTest::ignoreMessage(QtWarningMsg, "Requested audio latency of 32 ms is less than profile default of 64 ms. "
                                       "Using profile default...");
    QCOMPARE(audio->setAudioLatency(32), false);
    QTest::ignoreMessage(QtWarningMsg, "Requested audio latency of 600 ms - limiting to maximum of 512 ms.");
    QCOMPARE(audio->setAudioLatency(600), true);
    QCOMPARE(audio->currentProfile().latencyMs, 512);
    QCOMPARE(audio->currentProfile().bufferSize, qint64(2 * (32768 * 512 / 1000) * 4));
    QVERIFY(audio->getInterface()->bufferSize() > 32768);
}

void TstAudioDevice::defaultOutputChangeRebuildsSink()
{
    audio->startAudio();
    QVERIFY(audio->getInterface()->state() != QAudio::StoppedState);
    QVERIFY(!audiotest::pactl({"load-module", "module-null-sink", "sink_name=ci_second"}).isEmpty());
    QAudioSink* first = audio->getInterface();
    // Qt 6.4's PulseAudio back end never emits audioOutputsChanged (neither for a new sink nor a new default), so
    // the test calls the slot that signal reaches.
    audiotest::pactl({"set-default-sink", "ci_second"});
    QTRY_COMPARE_WITH_TIMEOUT(QMediaDevices::defaultAudioOutput().id(), QByteArray("ci_second"), 10000);
    audio->deviceChanged();
    QVERIFY(audio->getInterface() != first);
    QVERIFY(audio->getInterface()->state() != QAudio::StoppedState);

    audio->pauseAudio();
    QAudioSink* second = audio->getInterface();
    audio->deviceChanged();
    QVERIFY(audio->getInterface() != second);
    QCOMPARE(audio->getInterface()->state(), QAudio::StoppedState);
    QTest::ignoreMessage(QtInfoMsg, "Restarting audio interface");
    audio->resumeAudio();
    QVERIFY(audio->getInterface()->state() != QAudio::StoppedState);
    audiotest::pactl({"set-default-sink", "ci_null"});
}

namespace {

// libpulse's thread, held outside its lock just after Qt's PulseAudio sink asked the server to drain a stream that
// ran dry, so that the server's answer waits unread while the program quits. The sink tells in its own debug log (a
// rule anyone can set) that it is about to ask; the thread is held at its next wait for the server, where it has
// let go of the lock the quit needs.
std::atomic<pid_t> pulseThread{0};
std::atomic<bool> holdPulse{false};
std::atomic<bool> pulseHeld{false};
std::atomic<bool> drainAnswered{false};
QtMessageHandler previousHandler = nullptr;

void releasePulse()
{
    holdPulse = false;
    holdPulse.notify_all();
}

void watchTheDrain(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (qstrcmp(context.category, "qt.multimedia.pulseaudio.output") != 0) {
        previousHandler(type, context, message);
        return;
    }
    if (message.startsWith(QLatin1String("Draining stream")) && pulseThread == 0) {
        pulseThread = pid_t(syscall(SYS_gettid));
        holdPulse = true;
    } else if (message.startsWith(QLatin1String("Stream drained:"))) {
        drainAnswered = true;
    }
}

} // namespace

// Every wait of the process for its files goes through here; only libpulse's thread, once asked, is held.
extern "C" int poll(struct pollfd* fds, nfds_t count, int timeout)
{
    using Poll = int (*)(struct pollfd*, nfds_t, int);
    static const Poll next = reinterpret_cast<Poll>(dlsym(RTLD_NEXT, "poll"));
    if (holdPulse && pulseThread == pid_t(syscall(SYS_gettid))) {
        pulseHeld = true;
        holdPulse.wait(true);
        pulseHeld = false;
    }
    return next(fds, count, timeout);
}

void TstAudioDevice::quitAsTheStreamRunsDryOutlivesTheServersAnswer()
{
    QLoggingCategory::setFilterRules(QStringLiteral("qt.multimedia.pulseaudio.output.debug=true"));
    previousHandler = qInstallMessageHandler(watchTheDrain);
    const auto restore = qScopeGuard([] {
        releasePulse();
        qInstallMessageHandler(previousHandler);
        QLoggingCategory::setFilterRules(QString());
    });

    audio->setCoreName(QStringLiteral("default"));
    audio->setCoreSampleRate(32768);
    audio->startAudio();
    // More than the sink holds, at once: the stream fills, starts and then plays out what it took.
    const auto block = audiotest::tone(32768, 1000.0, 546, 0);
    for (int i = 0; i < 20; ++i)
        audio->write(block.data(), 546);
    // Nothing more is written: the stream runs dry, the sink asks for the drain, and libpulse's thread is held.
    QTRY_VERIFY_WITH_TIMEOUT(pulseHeld, 10000);
    const QPointer<QAudioSink> asking = audio->getInterface();
    // The program's quit, as its own event loop ends.
    QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
    QCoreApplication::exec();
    QVERIFY(!audio->getInterface());
    releasePulse();
    // The answer is read now: the sink that asked must still be there to take it.
    QTRY_VERIFY_WITH_TIMEOUT(drainAnswered, 10000);
    QVERIFY2(asking, "the sink was deleted while the server's answer to it was on its way");
    // A new stream, ready only after the server has answered everything about the old one, lets it go.
    audio->startAudio();
    QVERIFY(audio->getInterface()->state() != QAudio::StoppedState);
    QTRY_VERIFY(!asking);
}

QTEST_GUILESS_MAIN(TstAudioDevice)
#include "tst_audiodevice.moc"
