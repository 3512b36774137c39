// test-labels: integration
// test-env: PULSE_SERVER=unix:/nonexistent/vistrel/pulse/native
#include "emulation/AudioDevice.h"
#include "support/ConnectionWarnings.h"

#include <QMediaDevices>
#include <QTest>

#include <atomic>
#include <vector>

namespace {

// Atomic because Qt may call the message handler from whichever thread logs, not only the test's
// own.
std::atomic<int> failureLines{0};
QtMessageHandler previousHandler = nullptr;

// Counts exact matches only and passes every message on, the counted ones too, so the handler
// installed before still sees the whole log.
void countFailures(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message == QLatin1String("Failed to create QAudioSink"))
        ++failureLines;
    previousHandler(type, context, message);
}

} // namespace

// Without a sound server there is no default output: the game goes on silently and says so once.
class TstAudioDeviceNoServer : public QObject
{
    Q_OBJECT

private slots:
    void init() { failOnConnectionWarnings(); }
    void runsSilentlyAndLogsOnce();
};

void TstAudioDeviceNoServer::runsSilentlyAndLogsOnce()
{
    QVERIFY(QMediaDevices::defaultAudioOutput().isNull());
    // Installed ahead of the setup, so that a failure line logged while the output is first built
    // counts towards the single one allowed.
    previousHandler = qInstallMessageHandler(countFailures);
    AudioDevice::setThreadedAudio(false);
    AudioDevice::setupAudioThread();
    AudioDevice* audio = AudioDevice::instance();
    QVERIFY(!audio->getInterface());
    audio->setCoreName(QStringLiteral("mGBA"));
    audio->setCoreSampleRate(32768);
    audio->startAudio();
    audio->deviceChanged();
    // 546 stereo frames are 1092 samples; 60 such blocks make 32760 frames, about one second at
    // 32768 Hz. Each write must still report its whole block as taken.
    const std::vector<int16_t> block(2 * 546, 100);
    for (int i = 0; i < 60; ++i)
        QCOMPARE(audio->write(block.data(), 546), size_t(546));
    audio->pauseAudio();
    audio->resumeAudio();
    audio->setVolume(40);
    QVERIFY(!audio->getInterface());
    QCOMPARE(audio->getBufferFillPercent(), 0);
    QCOMPARE(failureLines.load(), 1);
    qInstallMessageHandler(previousHandler);
}

QTEST_GUILESS_MAIN(TstAudioDeviceNoServer)
#include "tst_audiodevicenoserver.moc"
