// test-labels: integration
// test-timeout: 120
// test-lock: pulseaudio
#include "emulation/AudioDevice.h"

#include <QAudioSink>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

const char* const childVariable = "VISTREL_AUDIO_EXIT_CHILD";
const char* const markerVariable = "VISTREL_AUDIO_EXIT_MARKER";
constexpr int childStatus = 3;

// Stands for the libraries' exit handlers made before the output started, Qt's PulseAudio engines among them.
void writeMarker()
{
    if (FILE* marker = std::fopen(qgetenv(markerVariable).constData(), "w"))
        std::fclose(marker);
}

// The child: registers its exit handler, sets the audio output up and starts it as asked, plays a little and leaves
// through the ordinary exit with its own status.
int runChild(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::atexit(writeMarker);
    const QByteArray child = qgetenv(childVariable);
    if (child == "none")
        std::exit(childStatus);
    AudioDevice::setThreadedAudio(false);
    AudioDevice::setupAudioThread();
    AudioDevice* audio = AudioDevice::instance();
    if (child == "started") {
        audio->setCoreSampleRate(48000);
        audio->startAudio();
        const std::vector<int16_t> silence(2 * 800, 0);
        for (int block = 0; block < 10; ++block)
            audio->write(silence.data(), 800);
        if (!audio->getInterface() || audio->getInterface()->state() == QAudio::StoppedState)
            return 1;
    }
    std::exit(childStatus);
}

} // namespace

// How a process with the audio output ends: Qt's PulseAudio engines disconnect at exit without their main loops' locks,
// so the exit ends the process before their teardown, keeping its status; a process without audio exits as usual.
class TstAudioDeviceExit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("PULSE_SERVER"))
            QSKIP("no PulseAudio server on this machine (scripts/run-tests.sh starts one)");
    }

    void exitSkipsTheTeardownOnceTheOutputStarted_data()
    {
        QTest::addColumn<QString>("child");
        QTest::addColumn<bool>("teardownRuns");
        QTest::newRow("output started") << QStringLiteral("started") << false;
        QTest::newRow("output set up, never started") << QStringLiteral("set up") << false;
        QTest::newRow("no audio") << QStringLiteral("none") << true;
    }

    void exitSkipsTheTeardownOnceTheOutputStarted()
    {
        QFETCH(QString, child);
        QFETCH(bool, teardownRuns);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString marker = dir.filePath(QStringLiteral("teardown"));
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(childVariable), child);
        environment.insert(QString::fromLatin1(markerVariable), marker);
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(process.waitForFinished(60000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), childStatus);
        QCOMPARE(QFile::exists(marker), teardownRuns);
    }
};

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsEmpty(childVariable))
        return runChild(argc, argv);
    QCoreApplication app(argc, argv);
    TstAudioDeviceExit test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_audiodeviceexit.moc"
