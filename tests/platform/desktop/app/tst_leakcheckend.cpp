// test-labels: gui integration
// test-timeout: 300
// test-env: VISTREL_TESTCORE=${VISTREL_TESTCORE_PATH}
#include "MockReaderProgram.h"
#include "emulation/AudioDevice.h"
#include "emulation/RetroCore.h"
#include "platform/common/Emulator.h"
#include "platform/desktop/app/QMain.h"
#include "platform/desktop/app/VistrelApp.h"
#include "platform/desktop/pages/CartDetailsWidget.h"
#include "platform/desktop/pages/StartControllerButton.h"
#include "platform/desktop/pages/StartControllerWidget.h"
#include "platform/desktop/window/ViewRouter.h"
#include "platform/desktop/window/Window.h"
#include "romgen/RomGenerator.h"
#include "services/leakcheck.h"
#include "support/ProgramRun.h"

#include <QAudioSink>
#include <QCoreApplication>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <csignal>
#include <memory>

namespace {

const char* driveVariable = "VISTREL_LEAKCHECKEND_DRIVE";
// The size of the block the test core loses at game load: one no other allocation of the program has.
constexpr int leakSize = 4242;

// Plays the game inside the real program as a user would and says so once the audio output plays it.
void drivePlay()
{
    auto* timer = new QTimer(QCoreApplication::instance());
    auto step = std::make_shared<int>(0);
    // The output is read on its own thread: the answer comes back through this flag.
    auto audioPlays = std::make_shared<std::atomic<bool>>(false);
    QObject::connect(timer, &QTimer::timeout, timer, [=] {
        auto* app = qobject_cast<VistrelApp*>(QCoreApplication::instance());
        Window* window = app ? app->getWindow() : nullptr;
        if (!window)
            return;
        switch (*step) {
        case 0:
            if (window->getRouter()->currentIndex() != int(ViewRouter::GameLauncher) ||
                !RetroCore::instance()->isCoreLoaded())
                return;
            window->getRouter()->getCartDetailsWidget()->getStartControllerWidget()->getStartButton()->click();
            ++*step;
            return;
        case 1: {
            if (!window->getEmulator()->isRunning())
                return;
            if (*audioPlays) {
                ProgramRun::report(QStringLiteral("playing"));
                ++*step;
                return;
            }
            AudioDevice* audio = AudioDevice::instance();
            QMetaObject::invokeMethod(
                audio,
                [audio, audioPlays] {
                    const QAudioSink* sink = audio->getInterface();
                    *audioPlays = sink && (sink->state() == QAudio::ActiveState || sink->state() == QAudio::IdleState);
                },
                Qt::QueuedConnection);
            return;
        }
        default:
            return;
        }
    });
    timer->start(100);
}

} // namespace

// A build with the leak checker checks for leaks at the normal end of the program, after the game played with sound
// and the program ended as a quit signal ends it: a block the game's core lost is reported, and nothing is reported
// when none was lost.
class TestLeakCheckEnd : public QObject
{
    Q_OBJECT

    ProgramRun m_run{QStringLiteral("VistrelTestLeakCheckEnd")};

    QString romPath() const { return m_run.path(QStringLiteral("roms/demo.gb")); }

private slots:
    void initTestCase()
    {
        if constexpr (!leakcheck::atExit)
            QSKIP("This build has no leak checker (make sanitize builds one)");
        QVERIFY(m_run.isValid());
        QVERIFY2(QFile::exists(QString::fromLocal8Bit(qgetenv("VISTREL_TESTCORE"))), "no test core");
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("No X display: the game view needs the Xvfb display of scripts/run-tests.sh");
        if (qEnvironmentVariableIsEmpty("PULSE_SERVER"))
            QSKIP("No PulseAudio server on this machine (scripts/run-tests.sh starts one)");
    }

    void init()
    {
        m_run.clear();
        QVERIFY(m_run.writeFile(romPath(), RomGenerator::generate(RomGenerator::Kind::GameBoyBatteryRam)));
        m_run.seedSettings(
            MockReaderProgram::serviceAddressesWithOwnCore(QString::fromLocal8Bit(qgetenv("VISTREL_TESTCORE"))));
    }

    void cleanup() { m_run.stop(); }

    void normalEndAfterPlayWithSoundReportsTheLostBlock_data()
    {
        QTest::addColumn<int>("lost");
        QTest::newRow("a block lost") << leakSize;
        QTest::newRow("nothing lost") << 0;
    }

    void normalEndAfterPlayWithSoundReportsTheLostBlock()
    {
        QFETCH(int, lost);
        QVERIFY(m_run.start(QCoreApplication::applicationFilePath(), MockReaderProgram::arguments(romPath()),
                            {{QString::fromLatin1(driveVariable), QStringLiteral("play")},
                             {QStringLiteral("VISTREL_TESTCORE_LEAK"), QString::number(lost)}}));
        QVERIFY2(m_run.waitForLine(QStringLiteral("playing"), 120000),
                 qPrintable(m_run.output() + m_run.runLog().right(3000)));
        QProcess& process = m_run.process();
        // A process that already ended has no id: kill(0) would reach this test's own process group.
        const qint64 pid = process.processId();
        QVERIFY2(pid > 0, qPrintable(m_run.endDescription()));
        QVERIFY(::kill(pid_t(pid), SIGTERM) == 0);
        QVERIFY2(process.waitForFinished(60000), "the program did not end within 60 s");
        const QString errors = QString::fromLocal8Bit(process.readAllStandardError());
        const QString leakLine = QStringLiteral("Direct leak of %1 byte(s) in 1 object(s)").arg(leakSize);
        if (lost) {
            QVERIFY2(errors.contains(QLatin1String("ERROR: LeakSanitizer: detected memory leaks")) &&
                         errors.contains(leakLine),
                     qPrintable(m_run.endDescription() + QLatin1Char('\n') + errors.right(5000)));
            QCOMPARE(process.exitStatus(), QProcess::NormalExit);
            QVERIFY2(process.exitCode() != 0, "a leak was reported, yet the program ended with status 0");
        } else {
            QVERIFY2(!errors.contains(QLatin1String("LeakSanitizer")), qPrintable(errors.right(5000)));
            QVERIFY2(process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0,
                     qPrintable(m_run.endDescription() + QLatin1Char('\n') + errors.right(5000)));
        }
    }
};

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsEmpty(driveVariable)) {
        qAddPreRoutine(drivePlay);
        return qMain(argc, argv);
    }
    QCoreApplication app(argc, argv);
    TestLeakCheckEnd test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_leakcheckend.moc"
