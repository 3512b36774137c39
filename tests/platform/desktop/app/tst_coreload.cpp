// test-labels: gui integration
// test-timeout: 600
// test-env: VISTREL_TESTCORE=${VISTREL_TESTCORE_PATH}
#include "MockReaderProgram.h"
#include "emulation/CoreWatchdog.h"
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
#include "services/NotificationService.h"
#include "support/ProgramRun.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <memory>

#include <sys/stat.h>

namespace {

// The executable plays two parts. Run as a test it is the parent: it prepares a profile on disk,
// starts itself again as the program and judges the run by the lines the child reports, its run
// log and the way its process ends. The child is recognised by this variable alone, and a timer
// inside it presses START and watches for the outcome the scenario asks for. The value must
// therefore be non-empty in the child and unset where the tests are run.
const char* scenarioVariable = "VISTREL_CORELOAD_SCENARIO";

// Inside the real program: "play" presses START once the core is loaded and reports when frames run; "alert" presses
// START once the host gave up loading a core and reports the box the user is shown. Notifications are reported in
// every scenario.
void driveProgram()
{
    const QString scenario = QString::fromLocal8Bit(qgetenv(scenarioVariable));
    // Pre-routines run while the application object is still being constructed, so there is no
    // window to act on yet; everything else is awaited by polling from this timer.
    auto* timer = new QTimer(QCoreApplication::instance());
    // 0 waits to press START, 1 waits for the outcome, 2 is done. The counters are shared pointers
    // because the lambdas outlive this function.
    auto step = std::make_shared<int>(0);
    auto frames = std::make_shared<int>(0);
    QObject::connect(NotificationService::instance(), &NotificationService::notificationAdded, timer,
                     [](const Notification& notification) {
                         ProgramRun::report(
                             QStringLiteral("notified %1: %2").arg(notification.title, notification.message));
                     });
    // With the timer as context the count is raised on the timer's thread, whichever thread emits
    // the frame, so a plain int is enough.
    QObject::connect(RetroCore::instance(), &RetroCore::onFrame, timer, [frames] { ++*frames; });
    QObject::connect(timer, &QTimer::timeout, timer, [=] {
        // Only the test core's faulty start runs under "watch": a short limit keeps the run short.
        if (scenario == QLatin1String("watch")) {
            // Set again on each tick, since the watchdog may not exist during the first ones.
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
                // The step moves on before the press, so that a tick arriving while the press is
                // handled cannot press START a second time.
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
                // Only frames since the press count, as the counter was reset just before it: at
                // 59 the run still waits, at 60 it is reported as playing.
                if (!window->getEmulator()->isRunning() || *frames < 60)
                    return;
                ProgramRun::report(QStringLiteral("playing"));
            } else {
                // Null while no box is open and also when another kind of modal widget is; both
                // cases wait for the next tick.
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (!box)
                    return;
                ProgramRun::report(QStringLiteral("alert %1: %2").arg(box->text(), box->informativeText()));
                // Closing the box ends its modal loop and lets the posted press return.
                box->accept();
            }
            // Step 2 falls to the default case, so the outcome is reported once although the timer
            // keeps ticking.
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

    ProgramRun m_run{QStringLiteral("VistrelTestCoreLoad")};

    QString dataPath() const { return m_run.dataPath(); }
    QString coresPath() const { return QDir(dataPath()).filePath(QStringLiteral("cores")); }
    // Where the built-in core is expected after a run; one test puts other kinds of entries here
    // first.
    QString installedCore() const { return QDir(coresPath()).filePath(QStringLiteral("mgba.linux.so")); }
    QString romPath() const { return m_run.path(QStringLiteral("roms/demo.gb")); }

    // What a new user has: no core choice at all. Only the network addresses point nowhere.
    void seedSettings(const QString& chosenCore = QString())
    {
        m_run.seedSettings(chosenCore.isEmpty() ? MockReaderProgram::serviceAddresses()
                                                : MockReaderProgram::serviceAddressesWithOwnCore(chosenCore));
    }

    // A failed QVERIFY in a helper returns from the helper only, so a caller carries on with its
    // own waits after a failed start. An empty initFault leaves the test core's variable out of
    // the changes.
    void startProgram(const QString& scenario, const QString& initFault = QString())
    {
        QMap<QString, QString> changes{{QString::fromLatin1(scenarioVariable), scenario}};
        if (!initFault.isEmpty())
            changes.insert(QStringLiteral("VISTREL_TESTCORE_INIT"), initFault);
        QVERIFY(m_run.start(QCoreApplication::applicationFilePath(), MockReaderProgram::arguments(romPath()), changes));
    }

    // SIGTERM, as a session ending or `kill` sends it: the program ends normally, at once.
    void terminate()
    {
        QVERIFY2(m_run.endsNormallyOn(SIGTERM), "the program did not end normally within 5 s of SIGTERM");
    }

    // Passes only if the child reports "playing" and then ends normally. The notice is matched as
    // the beginning of a message, so callers may leave out its end, and it is not waited for: it
    // must have been reported by the time the game plays.
    void playAndTerminate(const QString& expectedNotice = QString())
    {
        startProgram(QStringLiteral("play"));
        QVERIFY2(m_run.waitForLine(QStringLiteral("playing"), 90000),
                 qPrintable(m_run.output() + m_run.runLog().right(4000)));
        // The child judges by running frames alone, so the log is searched as well for a ROM the
        // core turned down.
        QVERIFY2(!m_run.runLog().contains(QLatin1String("Core does not support current ROM.")),
                 qPrintable(m_run.runLog().right(4000)));
        if (!expectedNotice.isEmpty())
            QVERIFY2(
                m_run.output().contains(QStringLiteral("scenario: notified Built-In Core Used: ") + expectedNotice),
                qPrintable(m_run.output()));
        terminate();
    }

private slots:
    // A skip or failure here keeps all the tests from running.
    void initTestCase()
    {
        QVERIFY(m_run.isValid());
        QVERIFY2(QFile::exists(QString::fromLocal8Bit(qgetenv("VISTREL_TESTCORE"))), "no test core");
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("No X display: the game view needs the Xvfb display of scripts/run-tests.sh");
        // The child's error output goes straight to the test's own; only its standard output is
        // captured.
        m_run.process().setProcessChannelMode(QProcess::ForwardedErrorChannel);
    }

    // Runs before each data row too. The rows depend on the fresh start: mkfifo() and
    // QFile::link() both fail on a name that is already taken.
    void init()
    {
        m_run.clear();
        QVERIFY(m_run.writeFile(romPath(), RomGenerator::generate(RomGenerator::Kind::GameBoyBatteryRam)));
        seedSettings();
    }

    // Runs after a failed test as well, so no child is left over for the next one.
    void cleanup() { m_run.stop(); }

    void builtInCorePlaysWithoutAStoredChoice_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::newRow("empty profile") << QString();
        QTest::newRow("folder in place of the installed core") << "folder";
        QTest::newRow("FIFO in place of the installed core") << "fifo";
        QTest::newRow("link in place of the installed core") << "link";
    }

    // Puts the row's entry at the core's path, plays, then checks that a regular file has taken
    // its place.
    void builtInCorePlaysWithoutAStoredChoice()
    {
        QFETCH(QString, entry);
        const QString target = m_run.path(QStringLiteral("outside.so"));
        const QByteArray targetBytes("a file outside the program's folders");
        if (!entry.isEmpty())
            QVERIFY(QDir().mkpath(coresPath()));
        if (entry == QLatin1String("folder")) {
            // The inner folder makes the entry a non-empty directory, which a plain rmdir cannot
            // remove.
            QVERIFY(QDir().mkpath(QDir(installedCore()).filePath(QStringLiteral("inner"))));
        } else if (entry == QLatin1String("fifo")) {
            // Opening a FIFO for reading normally blocks until a writer appears, so a program that
            // merely opened this entry could hang.
            QCOMPARE(::mkfifo(QFile::encodeName(installedCore()).constData(), 0600), 0);
        } else if (entry == QLatin1String("link")) {
            // The target gets known bytes, compared after the run to show that the core was not
            // written through the link.
            QVERIFY(m_run.writeFile(target, targetBytes));
            QVERIFY(QFile::link(target, installedCore()));
        }

        playAndTerminate();

        struct stat info = {};
        // lstat() does not follow links: a link left in place shows up as a link and fails the
        // S_ISREG check, where stat() would describe its target.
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
        const QString notALibrary = m_run.path(QStringLiteral("notes_libretro.so"));
        QVERIFY(m_run.writeFile(notALibrary, "just text\n"));
        // Replaces the choice-free settings that init() stored.
        seedSettings(notALibrary);
        playAndTerminate(QStringLiteral("The core %1 could not be loaded").arg(notALibrary));
    }

    void noLoadableCoreTellsTheUserWhy()
    {
        // A file where the cores folder belongs: no core can be installed, whoever runs the program.
        QVERIFY(QDir().mkpath(dataPath()));
        // Opening for writing creates the empty file; no content is needed to occupy the name.
        QFile blocker(coresPath());
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();

        startProgram(QStringLiteral("alert"));
        QVERIFY2(m_run.waitForLine(QStringLiteral("alert Core Load Failed: "), 90000),
                 qPrintable(m_run.output() + m_run.runLog().right(4000)));
        QVERIFY2(m_run.output().contains(QStringLiteral("The built-in core could not be written to")),
                 qPrintable(m_run.output()));
        terminate();
    }

    // Two runs on one profile: the first crashes in the chosen core, the second must remember that
    // and play on the built-in one. The fault is passed to the first run only, so a second run
    // that did start the chosen core would lack the expected notice and fail.
    void coreCrashingInInitIsNotStartedAgain()
    {
        seedSettings(QString::fromLocal8Bit(qgetenv("VISTREL_TESTCORE")));
        startProgram(QStringLiteral("watch"), QStringLiteral("crash"));
        QVERIFY2(m_run.process().waitForFinished(90000), "the crashing core did not end the program");
        // Death by a signal and a non-zero exit code both count as the crash; only a normal exit
        // with code 0 fails.
        QVERIFY(m_run.process().exitStatus() == QProcess::CrashExit || m_run.process().exitCode() != 0);
        playAndTerminate(QStringLiteral("The core %1 crashed or stopped responding while it was starting.")
                             .arg(QString::fromLocal8Bit(qgetenv("VISTREL_TESTCORE"))));
    }

    // Unlike the crash, a hang leaves the process alive: the watchdog, shortened to 3000 ms by the
    // "watch" scenario, has to report it, and the program must still end on SIGTERM before the
    // second run starts on the same profile.
    void coreSpinningInInitIsReportedAndNotStartedAgain()
    {
        seedSettings(QString::fromLocal8Bit(qgetenv("VISTREL_TESTCORE")));
        startProgram(QStringLiteral("watch"), QStringLiteral("spin"));
        QVERIFY2(m_run.waitForLine(QStringLiteral("notified Game Stopped Responding"), 90000),
                 qPrintable(m_run.output() + m_run.runLog().right(4000)));
        QVERIFY2(m_run.runLog().contains(QStringLiteral("The core has not returned from \"retro_init\"")),
                 qPrintable(m_run.runLog().right(4000)));
        terminate();
        playAndTerminate(QStringLiteral("The core %1 crashed or stopped responding while it was starting.")
                             .arg(QString::fromLocal8Bit(qgetenv("VISTREL_TESTCORE"))));
    }
};

// The pre-routine has to be registered before qMain() constructs the application, because that
// construction is what calls it. The parent needs no GUI, so a QCoreApplication is enough.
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
