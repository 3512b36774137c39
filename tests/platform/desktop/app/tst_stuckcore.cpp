// test-labels: gui integration
// test-timeout: 300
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
#include "platform/desktop/play/EmulatorControls.h"
#include "platform/desktop/window/ViewRouter.h"
#include "platform/desktop/window/Window.h"
#include "romgen/RomGenerator.h"
#include "services/NotificationService.h"
#include "services/Paths.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"
#include "support/ProgramRun.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QSettings>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <csignal>
#include <memory>

namespace {

// Checks that a core hanging inside one call cannot cost the user a file or keep the program from
// ending. The same executable is both sides: main() runs the test, or, with the scenario variable
// set, the real program with driveStuckGame() playing in it. The child talks to the test through
// report lines, and the test answers by creating the trigger file. The order matters: the child
// reports the written slot, the test takes its snapshot of the user's files, and only then is the
// hang armed. After the end the test compares the files, the log, the temporary folder and the
// stored settings.
const char* scenarioVariable = "VISTREL_STUCK_SCENARIO";
const char* triggerVariable = "VISTREL_TESTCORE_HANG_TRIGGER";
// A window width no start-up stores.
constexpr int windowWidthAtEnd = 1111;

// Empty until a slot 1 state is on disk, which lets the caller poll it.
QString firstStateFile()
{
    const QDir folder(Paths::getSavestatesPath());
    const QStringList states = folder.entryList({QStringLiteral("*.state1")}, QDir::Files);
    return states.isEmpty() ? QString() : folder.filePath(states.first());
}

// Plays the game inside the real program as a user would, then waits for the test to arm the core's hang: a savestate
// before it, and for a hang in serialisation the savestate request that meets it. "close" in the scenario ends the
// program by closing the main window once the user has been told. As the event loop ends the window's width changes
// in the store, as a resize stores it: only the end itself can write that back.
void driveStuckGame()
{
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit,
                     [] { SettingsStore::instance()->setValue(SettingsKeys::WINDOW_WIDTH, windowWidthAtEnd); });
    const QString scenario = QString::fromLocal8Bit(qgetenv(scenarioVariable));
    const QString trigger = QString::fromLocal8Bit(qgetenv(triggerVariable));
    // The application owns the timer, and the timer is the context of both connections below, so
    // neither can fire after it is gone.
    auto* timer = new QTimer(QCoreApplication::instance());
    // Shared pointers, because the lambdas outlive this function and capture by value: the copies
    // must still change one counter and one flag.
    auto step = std::make_shared<int>(0);
    auto notified = std::make_shared<bool>(false);
    QObject::connect(NotificationService::instance(), &NotificationService::notificationAdded, timer,
                     [notified](const Notification& notification) {
                         ProgramRun::report(QStringLiteral("notified %1").arg(notification.title));
                         if (notification.title == QLatin1String("Game Stopped Responding"))
                             *notified = true;
                     });
    QObject::connect(timer, &QTimer::timeout, timer, [=] {
        auto* app = qobject_cast<VistrelApp*>(QCoreApplication::instance());
        Window* window = app ? app->getWindow() : nullptr;
        // The first ticks can come before the program has built its window; they just wait for the
        // next one.
        if (!window)
            return;
        Emulator* emulator = window->getEmulator();
        RetroCore* core = RetroCore::instance();
        switch (*step) {
        case 0:
            // The click needs both the launcher page and a loaded core, so until both are there
            // the step stays at 0 and is tried again 100 ms later.
            if (window->getRouter()->currentIndex() != int(ViewRouter::GameLauncher) || !core->isCoreLoaded())
                return;
            window->getRouter()->getCartDetailsWidget()->getStartControllerWidget()->getStartButton()->click();
            ++*step;
            return;
        case 1:
            if (!emulator->isRunning())
                return;
            // As the controls bar asks, slot 1 chosen and then "Save State": the play view's picture goes with it.
            if (auto* controls = window->findChild<EmulatorControls*>()) {
                // Slot 1 is what gives the file the ".state1" ending that firstStateFile() looks
                // for.
                emit controls->onSavestateSlotSelected(1);
                emit controls->onSaveStateRequest();
            } else {
                // Without the controls nothing was asked for, so the step must not advance.
                return;
            }
            ++*step;
            return;
        case 2:
            // The host writes the slot's picture after the state itself.
            if (firstStateFile().isEmpty() || !QFile::exists(firstStateFile() + QStringLiteral(".png")))
                return;
            // The test takes its snapshot on this line. Reported before the picture was there, the
            // late picture would look like a file written from the stuck core.
            ProgramRun::report(QStringLiteral("slot-written"));
            ++*step;
            return;
        case 3:
            if (!QFile::exists(trigger))
                return;
            // The core hangs in its next call: a short limit keeps each run short.
            if (CoreWatchdog* watchdog = core->getWatchdog())
                watchdog->setLimits(2000, CoreWatchdog::SlowCallLimitMs);
            // Holds for "serialize" and "serialize-close". The "run" scenarios need no request, as
            // the running game keeps asking for frames. The call is queued to the core object's
            // own thread, so this tick does not make it itself.
            if (scenario.startsWith(QLatin1String("serialize")))
                QMetaObject::invokeMethod(
                    core, [core] { core->saveStateToSlot(1); }, Qt::QueuedConnection);
            ++*step;
            return;
        case 4:
            // Both must hold: the user has been told, and the emulator no longer counts as
            // running.
            if (!*notified || emulator->isRunning())
                return;
            ProgramRun::report(QStringLiteral("stopped"));
            // Advanced before close(), so that a tick arriving while the window closes falls
            // through to the default case.
            ++*step;
            if (scenario.endsWith(QLatin1String("close"))) {
                ProgramRun::report(QStringLiteral("closing"));
                window->close();
            }
            return;
        default:
            return;
        }
    });
    timer->start(100);
}

} // namespace

// The real program plays the test core until the core hangs in one call; the user is told, and the program still
// ends at once, with nothing written from the stuck core, and takes the last steps every end takes: the settings
// written back, the game image's temporary copy removed.
class TestStuckCore : public QObject
{
    Q_OBJECT

    ProgramRun m_run{QStringLiteral("VistrelTestStuck")};

    QString romPath() const { return m_run.path(QStringLiteral("roms/demo.gb")); }
    QString savePath() const { return m_run.path(QStringLiteral("roms/demo.sav")); }
    QString triggerPath() const { return m_run.path(QStringLiteral("hang")); }
    QString temporaryPath() const { return m_run.path(QStringLiteral("tmp")); }

    // Every file the program keeps for the user outside its logs, with its bytes.
    QMap<QString, QByteArray> userFiles() const
    {
        // Maps each path to its bytes. A file that cannot be read is kept as "?", so it still
        // counts as present, and hidden files are listed too, so a half-written leftover would
        // show as an extra key.
        QMap<QString, QByteArray> files;
        for (const QString& folder :
             {QStringLiteral("savestates"), QStringLiteral("vault"), QStringLiteral("archive")}) {
            QDirIterator it(QDir(m_run.dataPath()).filePath(folder), QDir::Files | QDir::Hidden,
                            QDirIterator::Subdirectories);
            while (it.hasNext()) {
                QFile file(it.next());
                files.insert(file.fileName(), file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("?"));
            }
        }
        QFile save(savePath());
        // The save is entered even when it is missing, so a deleted save shows as changed bytes
        // and not as a missing key.
        files.insert(savePath(), save.open(QIODevice::ReadOnly) ? save.readAll() : QByteArray());
        return files;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_run.isValid());
        QVERIFY2(QFile::exists(QString::fromLocal8Bit(qgetenv("VISTREL_TESTCORE"))), "no test core");
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("No X display: the game view needs the Xvfb display of scripts/run-tests.sh");
    }

    void init()
    {
        m_run.clear();
        QVERIFY(m_run.writeFile(romPath(), RomGenerator::generate(RomGenerator::Kind::GameBoyBatteryRam)));
        QByteArray save(8192, '\0');
        // Neighbouring bytes differ: i = 0 gives 1, i = 1 gives 12, and i = 24 gives 265 & 0xFF =
        // 9. A save overwritten with one repeated value could not pass for the original.
        for (int i = 0; i < save.size(); ++i)
            save[i] = char((i * 11 + 1) & 0xFF);
        QVERIFY(m_run.writeFile(savePath(), save));
        m_run.seedSettings(
            MockReaderProgram::serviceAddressesWithOwnCore(QString::fromLocal8Bit(qgetenv("VISTREL_TESTCORE"))));
    }

    // A failed check returns from the test method early, with the child still running; it is
    // stopped here.
    void cleanup() { m_run.stop(); }

    // The scenario's first part picks the call that hangs and a "close" ending picks how the
    // program ends; entryPoint is the name the log must give for the stuck call.
    void stuckCoreCallEndsTheProgramKeepingEveryFile_data()
    {
        QTest::addColumn<QString>("scenario");
        QTest::addColumn<QString>("entryPoint");
        QTest::newRow("savestate, SIGTERM") << "serialize"
                                            << "retro_serialize";
        QTest::newRow("savestate, window closed") << "serialize-close"
                                                  << "retro_serialize";
        QTest::newRow("frame, SIGTERM") << "run"
                                        << "retro_run";
        QTest::newRow("frame still sending pictures, SIGINT") << "run-video"
                                                              << "retro_run";
        QTest::newRow("frame, window closed") << "run-close"
                                              << "retro_run";
    }

    void stuckCoreCallEndsTheProgramKeepingEveryFile()
    {
        QFETCH(QString, scenario);
        QFETCH(QString, entryPoint);
        QVERIFY(QDir().mkpath(temporaryPath()));
        // The scenario variable turns the child into the played program. The hang mode is the
        // scenario without its way of ending: "serialize-close" gives "serialize", "run-close"
        // gives "run", while "run-video" stays "run-video".
        QVERIFY(m_run.start(QCoreApplication::applicationFilePath(), MockReaderProgram::arguments(romPath()),
                            {{QString::fromLatin1(scenarioVariable), scenario},
                             {QStringLiteral("TMPDIR"), temporaryPath()},
                             {QStringLiteral("VISTREL_TESTCORE_HANG"),
                              scenario.section(QLatin1Char('-'), 0, 0) + (scenario == "run-video" ? "-video" : "")},
                             {QString::fromLatin1(triggerVariable), triggerPath()}}));
        QVERIFY2(m_run.waitForLine(QStringLiteral("slot-written"), 90000),
                 qPrintable(m_run.output() + m_run.runLog().right(3000)));
        const QMap<QString, QByteArray> before = userFiles();
        // Without a savestate in the snapshot the comparison at the end would prove nothing about
        // savestates.
        QVERIFY(std::any_of(before.keyBegin(), before.keyEnd(),
                            [](const QString& path) { return path.endsWith(QLatin1String(".state1")); }));
        const QDir temporary(temporaryPath());
        const QDir::Filters anyFile = QDir::Files | QDir::Hidden;
        // The copy has to exist now, or an empty folder at the end would not show that it was
        // removed.
        QVERIFY2(!temporary.entryList({QStringLiteral("*.gb")}, anyFile).isEmpty(), "the core got no image copy");

        // An empty file is enough: the child only looks whether it exists.
        QVERIFY(m_run.writeFile(triggerPath(), QByteArray()));
        QElapsedTimer sinceHang;
        sinceHang.start();
        QVERIFY2(m_run.waitForLine(QStringLiteral("stopped"), 10000), qPrintable(m_run.output()));
        QVERIFY(sinceHang.elapsed() < 10000);
        QVERIFY(m_run.output().contains(QStringLiteral("scenario: notified Game Stopped Responding")));
        const QString critical = QStringLiteral("[critical]");
        const QString stuckLine = QStringLiteral("The core has not returned from \"%1\"").arg(entryPoint);
        QVERIFY2(m_run.runLog().contains(stuckLine), qPrintable(m_run.runLog().right(3000)));
        // Takes the text before the message and of that only what follows the last line break,
        // which is the beginning of the message's own log line. The level must stand there, not
        // just anywhere in the log.
        QVERIFY(m_run.runLog().section(stuckLine, 0, 0).section(QLatin1Char('\n'), -1).contains(critical));

        // In the "close" scenarios the child closes its own window after reporting, so no signal
        // is sent.
        if (scenario.endsWith(QLatin1String("close"))) {
            QVERIFY(m_run.waitForLine(QStringLiteral("closing"), 5000));
            QVERIFY2(m_run.endsNormallyWithin(5000), "the program did not end within 5 s");
        } else {
            QVERIFY2(m_run.endsNormallyOn(scenario == "run-video" ? SIGINT : SIGTERM),
                     "the program did not end within 5 s");
        }

        // Read again, because this line is written only while the program ends.
        const QString log = m_run.runLog();
        QVERIFY2(log.contains(QLatin1String("RetroThread is still running; ending the process")),
                 qPrintable(log.right(3000)));
        const QMap<QString, QByteArray> after = userFiles();
        // The names are compared first, so that a lost or added file is named as such before any
        // bytes are compared.
        QVERIFY2(after.keys() == before.keys(),
                 qPrintable(QStringList(after.keys()).join(QLatin1Char(' ')) + QStringLiteral(" / ") +
                            QStringList(before.keys()).join(QLatin1Char(' '))));
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            QVERIFY2(after.value(it.key()) == it.value(), qPrintable(it.key()));
        const QStringList left = temporary.entryList(anyFile);
        QVERIFY2(left.isEmpty(), qPrintable(left.join(QLatin1Char(' '))));
        const QSettings stored(m_run.settingsFile(), QSettings::IniFormat);
        // Only the aboutToQuit handler sets 1111, so finding it in the file shows that the
        // settings were still written back during the end.
        QCOMPARE(stored.value(SettingsKeys::WINDOW_WIDTH).toInt(), windowWidthAtEnd);
    }
};

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsEmpty(scenarioVariable)) {
        // Qt calls the routine while the application object is being constructed inside qMain().
        // The instance exists by then, but its windows do not, which is why the steps are polled.
        qAddPreRoutine(driveStuckGame);
        return qMain(argc, argv);
    }
    QCoreApplication app(argc, argv);
    TestStuckCore test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_stuckcore.moc"
