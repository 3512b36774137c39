// test-labels: gui integration
// test-timeout: 600
// test-env: VISTREL_TESTCORE=${VISTREL_TESTCORE_PATH}
#include "emulation/CoreWatchdog.h"
#include "emulation/RetroCore.h"
#include "platform/common/Emulator.h"
#include "platform/desktop/app/QMain.h"
#include "platform/desktop/app/VistrelApp.h"
#include "platform/desktop/pages/CartDetailsWidget.h"
#include "platform/desktop/pages/StartControllerButton.h"
#include "platform/desktop/pages/StartControllerWidget.h"
#include "platform/desktop/window/TermsOfServiceWindow.h"
#include "platform/desktop/window/ViewRouter.h"
#include "platform/desktop/window/Window.h"
#include "romgen/RomGenerator.h"
#include "services/NotificationService.h"
#include "services/SettingsKeys.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <memory>

#include <sys/stat.h>

namespace {

const char* scenarioVariable = "VISTREL_CORELOAD_SCENARIO";

void report(const QString& line)
{
    std::fprintf(stdout, "scenario: %s\n", qPrintable(QString(line).replace(QLatin1Char('\n'), QLatin1Char(' '))));
    std::fflush(stdout);
}

// Inside the real program: "play" presses START once the core is loaded and reports when frames run; "alert" presses
// START once the host gave up loading a core and reports the box the user is shown. Notifications are reported in
// every scenario.
void driveProgram()
{
    const QString scenario = QString::fromLocal8Bit(qgetenv(scenarioVariable));
    auto* timer = new QTimer(QCoreApplication::instance());
    auto step = std::make_shared<int>(0);
    auto frames = std::make_shared<int>(0);
    QObject::connect(NotificationService::instance(), &NotificationService::notificationAdded, timer,
                     [](const Notification& notification) {
                         report(QStringLiteral("notified %1: %2").arg(notification.title, notification.message));
                     });
    QObject::connect(RetroCore::instance(), &RetroCore::onFrame, timer, [frames] { ++*frames; });
    QObject::connect(timer, &QTimer::timeout, timer, [=] {
        // Only the test core's faulty start runs under "watch": a short limit keeps the run short.
        if (scenario == QLatin1String("watch")) {
            if (CoreWatchdog* watchdog = RetroCore::instance()->getWatchdog())
                watchdog->setLimits(CoreWatchdog::CallLimitMs, 3000);
            return;
        }
        auto* app = qobject_cast<VistrelApp*>(QCoreApplication::instance());
        Window* window = app ? app->getWindow() : nullptr;
        if (!window)
            return;
        RetroCore* core = RetroCore::instance();
        StartControllerButton* start =
            window->getRouter()->getCartDetailsWidget()->getStartControllerWidget()->getStartButton();
        const bool onLauncher = window->getRouter()->currentIndex() == int(ViewRouter::GameLauncher);
        switch (*step) {
        case 0:
            if (!onLauncher)
                return;
            if (scenario == QLatin1String("play") && core->isCoreLoaded()) {
                ++*step;
                *frames = 0;
                start->click();
            } else if (scenario == QLatin1String("alert") && !core->coreLoadFailure().isEmpty()) {
                ++*step;
                // The box is modal: it runs in the press, so the press is posted and this timer keeps ticking.
                QTimer::singleShot(0, start, [start] { start->click(); });
            }
            return;
        case 1:
            if (scenario == QLatin1String("play")) {
                if (!window->getEmulator()->isRunning() || *frames < 60)
                    return;
                report(QStringLiteral("playing"));
            } else {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (!box)
                    return;
                report(QStringLiteral("alert %1: %2").arg(box->text(), box->informativeText()));
                box->accept();
            }
            ++*step;
            return;
        default:
            return;
        }
    });
    timer->start(100);
}

} // namespace

// The whole program on a fresh profile, and with a broken core or cores folder: the demo plays on the built-in core,
// and where no core can be used the user is told why. SIGTERM ends every run that did not crash by design.
class TestCoreLoad : public QObject
{
    Q_OBJECT

    QTemporaryDir m_root;
    QString m_output;

    QString configPath() const { return QDir(m_root.path()).filePath(QStringLiteral("config")); }
    QString dataPath() const { return QDir(m_root.path()).filePath(QStringLiteral("data/Corvane/Vistrel")); }
    QString coresPath() const { return QDir(dataPath()).filePath(QStringLiteral("cores")); }
    QString installedCore() const { return QDir(coresPath()).filePath(QStringLiteral("mgba.linux.so")); }
    QString romPath() const { return QDir(m_root.path()).filePath(QStringLiteral("roms/demo.gb")); }

    // What a new user has: no core choice at all. Only the network addresses point nowhere.
    void seedSettings(const QString& chosenCore = QString())
    {
        const QString file = QDir(configPath()).filePath(QStringLiteral("Corvane/Vistrel.conf"));
        QDir().mkpath(QFileInfo(file).path());
        QSettings settings(file, QSettings::IniFormat);
        settings.clear();
        settings.setValue(SettingsKeys::ANNOUNCEMENTS_URL, QStringLiteral("http://127.0.0.1:9/"));
        settings.setValue(SettingsKeys::COVER_ART_URL, QStringLiteral("http://127.0.0.1:9"));
        settings.setValue(SettingsKeys::LEGAL_TOS_ACCEPTED, true);
        settings.setValue(SettingsKeys::LEGAL_TOS_VERSION, TermsOfServiceWindow::currentTermsVersion());
        settings.setValue(QStringLiteral("app_tour_option:completed"), true);
        if (!chosenCore.isEmpty())
            settings.setValue(SettingsKeys::activeEmulationCoreKey(VidPidPairs::GbTessik), chosenCore);
        settings.sync();
    }

    QString runLogText() const
    {
        const QDir crashes(QDir(dataPath()).filePath(QStringLiteral("crashes")));
        QString text;
        for (const QString& name : crashes.entryList({QStringLiteral("runtime_*.txt")}, QDir::Files, QDir::Name)) {
            QFile file(crashes.filePath(name));
            if (name != QLatin1String("runtime_tail.txt") && file.open(QIODevice::ReadOnly))
                text += QString::fromLocal8Bit(file.readAll());
        }
        return text;
    }

    bool waitForLine(QProcess& process, const QString& line, int timeoutMs)
    {
        QElapsedTimer elapsed;
        elapsed.start();
        while (elapsed.elapsed() < timeoutMs) {
            m_output += QString::fromLocal8Bit(process.readAllStandardOutput());
            if (m_output.contains(QStringLiteral("scenario: ") + line))
                return true;
            if (process.state() != QProcess::Running)
                return false;
            process.waitForReadyRead(100);
        }
        return false;
    }

    void startProgram(QProcess& process, const QString& scenario, const QString& initFault = QString())
    {
        m_output.clear();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), m_root.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configPath());
        environment.insert(QStringLiteral("XDG_DATA_HOME"), QDir(m_root.path()).filePath(QStringLiteral("data")));
        environment.insert(QStringLiteral("VISTREL_SHARED_MEMORY_NAME"),
                           QStringLiteral("VistrelTestCoreLoad_%1").arg(QCoreApplication::applicationPid()));
        environment.insert(QString::fromLatin1(scenarioVariable), scenario);
        if (!initFault.isEmpty())
            environment.insert(QStringLiteral("VISTREL_TESTCORE_INIT"), initFault);
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(QCoreApplication::applicationFilePath(),
                      {QStringLiteral("--verbose"), QStringLiteral("--skip-tos"), QStringLiteral("--skip-app-tour"),
                       QStringLiteral("--mock-mode"), QStringLiteral("--device"), QStringLiteral("gb-tessik"),
                       QStringLiteral("--rom-path"), romPath()});
        QVERIFY(process.waitForStarted(30000));
    }

    // SIGTERM, as a session ending or `kill` sends it: the program ends normally, at once.
    void terminate(QProcess& process)
    {
        QElapsedTimer ending;
        ending.start();
        ::kill(pid_t(process.processId()), SIGTERM);
        QVERIFY2(process.waitForFinished(5000), "the program did not end within 5 s of SIGTERM");
        QVERIFY(ending.elapsed() < 5000);
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 0);
    }

    void playAndTerminate(const QString& expectedNotice = QString())
    {
        QProcess process;
        startProgram(process, QStringLiteral("play"));
        const auto stop = qScopeGuard([&process] {
            if (process.state() != QProcess::NotRunning) {
                process.kill();
                process.waitForFinished();
            }
        });
        QVERIFY2(waitForLine(process, QStringLiteral("playing"), 90000),
                 qPrintable(m_output + runLogText().right(4000)));
        QVERIFY2(!runLogText().contains(QLatin1String("Core does not support current ROM.")),
                 qPrintable(runLogText().right(4000)));
        if (!expectedNotice.isEmpty())
            QVERIFY2(m_output.contains(QStringLiteral("scenario: notified Built-In Core Used: ") + expectedNotice),
                     qPrintable(m_output));
        terminate(process);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_root.isValid());
        QVERIFY2(QFile::exists(QString::fromLocal8Bit(qgetenv("VISTREL_TESTCORE"))), "no test core");
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("No X display: the game view needs the Xvfb display of scripts/run-tests.sh");
    }

    void init()
    {
        QDir(m_root.path()).removeRecursively();
        QVERIFY(QDir().mkpath(QFileInfo(romPath()).path()));
        QFile rom(romPath());
        QVERIFY(rom.open(QIODevice::WriteOnly));
        rom.write(RomGenerator::generate(RomGenerator::Kind::GameBoyBatteryRam));
        rom.close();
        seedSettings();
    }

    void builtInCorePlaysWithoutAStoredChoice_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::newRow("empty profile") << QString();
        QTest::newRow("folder in place of the installed core") << "folder";
        QTest::newRow("FIFO in place of the installed core") << "fifo";
        QTest::newRow("link in place of the installed core") << "link";
    }

    void builtInCorePlaysWithoutAStoredChoice()
    {
        QFETCH(QString, entry);
        const QString target = QDir(m_root.path()).filePath(QStringLiteral("outside.so"));
        const QByteArray targetBytes("a file outside the program's folders");
        if (!entry.isEmpty())
            QVERIFY(QDir().mkpath(coresPath()));
        if (entry == QLatin1String("folder")) {
            QVERIFY(QDir().mkpath(QDir(installedCore()).filePath(QStringLiteral("inner"))));
        } else if (entry == QLatin1String("fifo")) {
            QCOMPARE(::mkfifo(QFile::encodeName(installedCore()).constData(), 0600), 0);
        } else if (entry == QLatin1String("link")) {
            QFile file(target);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(targetBytes);
            file.close();
            QVERIFY(QFile::link(target, installedCore()));
        }

        playAndTerminate();

        struct stat info = {};
        QCOMPARE(::lstat(QFile::encodeName(installedCore()).constData(), &info), 0);
        QVERIFY(S_ISREG(info.st_mode));
        if (entry == QLatin1String("link")) {
            QFile file(target);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), targetBytes);
        }
    }

    void chosenCoreThatIsNoLibraryFallsBackAndSaysSo()
    {
        const QString notALibrary = QDir(m_root.path()).filePath(QStringLiteral("notes_libretro.so"));
        QFile file(notALibrary);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("just text\n");
        file.close();
        seedSettings(notALibrary);
        playAndTerminate(QStringLiteral("The core %1 could not be loaded").arg(notALibrary));
    }

    void noLoadableCoreTellsTheUserWhy()
    {
        // A file where the cores folder belongs: no core can be installed, whoever runs the program.
        QVERIFY(QDir().mkpath(dataPath()));
        QFile blocker(coresPath());
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();

        QProcess process;
        startProgram(process, QStringLiteral("alert"));
        const auto stop = qScopeGuard([&process] {
            if (process.state() != QProcess::NotRunning) {
                process.kill();
                process.waitForFinished();
            }
        });
        QVERIFY2(waitForLine(process, QStringLiteral("alert Core Load Failed: "), 90000),
                 qPrintable(m_output + runLogText().right(4000)));
        QVERIFY2(m_output.contains(QStringLiteral("The built-in core could not be written to")), qPrintable(m_output));
        terminate(process);
    }

    void coreCrashingInInitIsNotStartedAgain()
    {
        seedSettings(QString::fromLocal8Bit(qgetenv("VISTREL_TESTCORE")));
        {
            QProcess process;
            startProgram(process, QStringLiteral("watch"), QStringLiteral("crash"));
            QVERIFY2(process.waitForFinished(90000), "the crashing core did not end the program");
            QVERIFY(process.exitStatus() == QProcess::CrashExit || process.exitCode() != 0);
        }
        playAndTerminate(QStringLiteral("The core %1 crashed or stopped responding while it was starting.")
                             .arg(QString::fromLocal8Bit(qgetenv("VISTREL_TESTCORE"))));
    }

    void coreSpinningInInitIsReportedAndNotStartedAgain()
    {
        seedSettings(QString::fromLocal8Bit(qgetenv("VISTREL_TESTCORE")));
        {
            QProcess process;
            startProgram(process, QStringLiteral("watch"), QStringLiteral("spin"));
            const auto stop = qScopeGuard([&process] {
                if (process.state() != QProcess::NotRunning) {
                    process.kill();
                    process.waitForFinished();
                }
            });
            QVERIFY2(waitForLine(process, QStringLiteral("notified Game Stopped Responding"), 90000),
                     qPrintable(m_output + runLogText().right(4000)));
            QVERIFY2(runLogText().contains(QStringLiteral("The core has not returned from \"retro_init\"")),
                     qPrintable(runLogText().right(4000)));
            terminate(process);
        }
        playAndTerminate(QStringLiteral("The core %1 crashed or stopped responding while it was starting.")
                             .arg(QString::fromLocal8Bit(qgetenv("VISTREL_TESTCORE"))));
    }
};

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsEmpty(scenarioVariable)) {
        qAddPreRoutine(driveProgram);
        return qMain(argc, argv);
    }
    QCoreApplication app(argc, argv);
    TestCoreLoad test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_coreload.moc"
