// test-labels: integration
// test-timeout: 120
// test-lock: pulseaudio
#include "device/TemporaryRomFiles.h"
#include "emulation/AudioDevice.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"
#include "services/util.h"

#include <QAudioSink>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

const char* const childVariable = "VISTREL_AUDIO_EXIT_CHILD";
const char* const markerVariable = "VISTREL_AUDIO_EXIT_MARKER";
const char* const copyVariable = "VISTREL_AUDIO_EXIT_IMAGE_COPY";
constexpr int childStatus = 3;
// A window width no start-up stores.
constexpr int windowWidthAtEnd = 1111;

// Stands for the libraries' exit handlers made before the output started, Qt's PulseAudio engines among them.
void writeMarker()
{
    if (FILE* marker = std::fopen(qgetenv(markerVariable).constData(), "w"))
        std::fclose(marker);
}

// The child: registers its exit handler, sets the audio output up and starts it as asked, plays a little and leaves
// through the ordinary exit with its own status, a game image's temporary copy left and a setting changed since the
// store was last written.
int runChild(int argc, char** argv)
{
    util::setApplicationIdentity();
    QCoreApplication app(argc, argv);
    std::atexit(writeMarker);
    const QByteArray child = qgetenv(childVariable);
    const auto leave = [] {
        TemporaryRomFiles::track(QString::fromLocal8Bit(qgetenv(copyVariable)));
        SettingsStore::instance()->setValue(SettingsKeys::WINDOW_WIDTH, windowWidthAtEnd);
        std::exit(childStatus);
    };
    if (child == "none")
        leave();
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
    leave();
}

} // namespace

// How a process with the audio output ends: Qt's PulseAudio engines disconnect at exit without their main loops' locks,
// so the exit ends the process before their teardown, keeping its status, through the last steps every end of the
// program takes (the settings written back, the game images' temporary copies removed); a process without audio
// exits as usual.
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
        const QString copy = dir.filePath(QStringLiteral(".image.gb"));
        QFile copyFile(copy);
        QVERIFY(copyFile.open(QIODevice::WriteOnly));
        copyFile.close();
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(childVariable), child);
        environment.insert(QString::fromLatin1(markerVariable), marker);
        environment.insert(QString::fromLatin1(copyVariable), copy);
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(process.waitForFinished(60000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), childStatus);
        QCOMPARE(QFile::exists(marker), teardownRuns);
        const QSettings stored(dir.filePath(QStringLiteral("config/Corvane/Vistrel.conf")), QSettings::IniFormat);
        QCOMPARE(stored.value(SettingsKeys::WINDOW_WIDTH).toInt(), windowWidthAtEnd);
        // Nothing but the program's own end removes the copies it tracked.
        if (!teardownRuns)
            QVERIFY(!QFile::exists(copy));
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
