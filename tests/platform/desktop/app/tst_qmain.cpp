// test-labels: integration
// test-timeout: 240
// test-env: VISTREL_ASAN_OPTIONS=handle_segv=0:handle_abort=0
#include "support/ProgramRun.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

namespace {

// Starts the built program as a child process and judges it from outside: by exit status, by what
// it prints and by the files it leaves. Runs that end by themselves, such as --version, go through
// start and are waited for. Runs that stay up go through startAndWaitForStartUp, which polls the
// run log, and are then ended with a signal. One ProgramRun serves all tests and init clears it
// before each, so a test seeds its files itself, before its start.
const QString binary = QStringLiteral(VISTREL_BINARY_DIR "/src/vistrel");

} // namespace

// Runs the built program as a user would, each run with its own data and configuration folders, through ProgramRun,
// which prints a child's sanitizer report or death whole.
class TestQMain : public QObject
{
    Q_OBJECT

private:
    ProgramRun m_run{QStringLiteral("VistrelTestQMain")};

    QString dataPath() const { return m_run.dataPath(); }
    QString crashesPath() const { return QDir(dataPath()).filePath(QStringLiteral("crashes")); }

    // Forces the offscreen platform only where DISPLAY is unset or empty, so the program can start
    // without a screen. With a display the child's environment gets no changes here.
    bool start(const QStringList& arguments)
    {
        QMap<QString, QString> changes;
        if (qEnvironmentVariableIsEmpty("DISPLAY")) {
            changes.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        }
        return m_run.start(binary, arguments, changes);
    }

    // Starts the program and waits until its start-up has been written to the run log.
    bool startAndWaitForStartUp(const QStringList& arguments = {})
    {
        if (!start(arguments)) {
            return false;
        }
        QProcess& process = m_run.process();
        for (int i = 0; i < 600; ++i) {
            // Looked for before the process state, so a program that wrote the line and has
            // already ended still counts as started.
            if (runLogText().contains("SDL:")) {
                return true;
            }
            // A program that has ended will not write the line any more, so waiting out the minute
            // would gain nothing.
            if (process.state() != QProcess::Running) {
                return false;
            }
            // QTest::qWait keeps the event loop running, which QProcess needs to notice that the
            // child has ended. A plain sleep would leave state() at Running.
            QTest::qWait(100);
        }
        return false;
    }

    // Joins the run logs as raw bytes. The result is empty while the folder or the logs do not
    // exist yet, which the polling in startAndWaitForStartUp counts on.
    QByteArray runLogText() const
    {
        const QStringList logs = QDir(crashesPath()).entryList({QStringLiteral("runtime_*.txt")}, QDir::Files);
        QByteArray text;
        for (const QString& name : logs) {
            // The name pattern matches runtime_tail.txt too. It is left out so that a text found
            // here comes from a run log itself and not only from the tail.
            if (name != QLatin1String("runtime_tail.txt")) {
                QFile file(QDir(crashesPath()).filePath(name));
                if (file.open(QIODevice::ReadOnly)) {
                    text += file.readAll();
                }
            }
        }
        return text;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_run.isValid());
        QVERIFY2(QFile::exists(binary), qPrintable(binary + " is missing: build the vistrel target"));
        // Crashes here are on purpose: no core files.
        m_run.process().setChildProcessModifier([] {
            // Runs in the child between fork and exec, so the limit binds the program and not this
            // test.
            const rlimit noCore{0, 0};
            ::setrlimit(RLIMIT_CORE, &noCore);
        });
    }

    void init() { m_run.clear(); }

    void commandLineEndsTheProcess_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("errorOutput");
        QTest::newRow("version") << QStringList{"--version"} << 0 << "Vistrel 1.9.0\n"
                                 << "";
        QTest::newRow("short version") << QStringList{"-v"} << 0 << "Vistrel 1.9.0\n"
                                       << "";
        QTest::newRow("help") << QStringList{"--help"} << 0 << "--binary-data-size <size=1024>"
                              << "";
        QTest::newRow("unknown option") << QStringList{"--bogus"} << 1 << ""
                                        << "Unknown option 'bogus'.";
        QTest::newRow("missing value") << QStringList{"--device"} << 1 << ""
                                       << "Missing value after '--device'.";
    }

    void commandLineEndsTheProcess()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, output);
        QFETCH(QString, errorOutput);
        QVERIFY(start(arguments));
        QProcess& process = m_run.process();
        QVERIFY(process.waitForFinished(60000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), exitCode);
        const QString standardOutput = QString::fromLocal8Bit(process.readAllStandardOutput());
        // A version answer has to be the whole output, so one extra line fails the test. The help
        // row names only a fragment, "--binary-data-size <size=1024>", which may stand anywhere in
        // the text.
        if (output.startsWith(QLatin1String("Vistrel"))) {
            QCOMPARE(standardOutput, output);
        } else {
            QVERIFY2(standardOutput.contains(output), qPrintable(standardOutput));
        }
        QVERIFY(QString::fromLocal8Bit(process.readAllStandardError()).contains(errorOutput));
    }

    // A value of a type this build does not know (a newer version, a hand edit): QSettings warns about it while the
    // store holds its lock.
    void unreadableSettingDoesNotHangStartUp()
    {
        const QString settingsFile = m_run.settingsFile();
        QDir().mkpath(QFileInfo(settingsFile).path());
        QFile file(settingsFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // %3A is the colon of the key as QSettings writes it, and @Variant(...) its form for a
        // serialized value. The doubled backslashes put single ones into the file.
        file.write("[General]\nvistrel_option%3Acrash_report_upload_url=@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\x4\\x46oo"
                   "\\0\\0\\0\\0\\x5)\n");
        file.close();

        QVERIFY(start({QStringLiteral("--version")}));
        QProcess& process = m_run.process();
        const bool finished = process.waitForFinished(30000);
        // The hung program is stopped before the check below, because a failing QVERIFY2 leaves
        // the function at once.
        if (!finished) {
            m_run.stop();
        }
        QVERIFY2(finished, "start-up hung");
        QCOMPARE(process.exitCode(), 0);
        QCOMPARE(QString::fromLocal8Bit(process.readAllStandardOutput()), QStringLiteral("Vistrel 1.9.0\n"));
    }

    void helpListsEveryOptionWithItsDescription()
    {
        QVERIFY(start({QStringLiteral("--help")}));
        QProcess& process = m_run.process();
        QVERIFY(process.waitForFinished(60000));
        // simplified() turns each run of spaces and line breaks into one space, so the padding and
        // wrapping of the help columns do not matter.
        const QString help = QString::fromLocal8Bit(process.readAllStandardOutput()).simplified();
        // Each entry is the option, its value name with the default if there is one, and the
        // description. A reworded option fails here, while a newly added one goes unnoticed until
        // it gets an entry.
        const QStringList expected{
            "--hide-debug-labels Hide UI indicators for Debug or Nightly mode, imitating Release mode.",
            "--verbose Enable verbose debug logs.",
            "--tos Force the Terms of Service dialog to be shown.",
            "--app-tour Start the application tour.",
            "--reset-settings Reset all application settings to default values.",
            "--mock-mode Enable mock mode to create a mocked device.",
            "--device <type> Specify the mocked device type: 'gb-tessik' or 'sn-tessik'.",
            "--rom-path <path> Absolute path to the ROM to be loaded.",
            "--region-lock Enable region lock mode for all connected devices.",
            "--perf-profile Enable GPU performance profiling for development and debugging purposes. Measures "
            "rendering time and logs statistics to console output.",
            "--read-game Read game data from cartridge",
            "--write-game Write data to game cartridge",
            "--binary-save-test Generate random data and attempt to write it to the save data",
            "--binary-game-test Generate random data and attempt to write it to the game data",
            "--read-save Read save data from cartridge",
            "--write-save Write save data to cartridge",
            "--read-rtc Read RTC data from cartridge",
            "--write-rtc Write RTC data to cartridge",
            "--test-file-path <path> File path to read/write data",
            "--iterations <count=1> Number of iterations to run the test",
            "--delay <ms=5000> Delay between iterations in milliseconds",
            "--binary-data-size <size=1024> Size of the binary data to be generated",
            "--skip-tos Skip the Terms of Service dialog.",
            "--skip-app-tour Skip the application tour."};
        for (const QString& line : expected) {
            QVERIFY2(help.contains(line), qPrintable(line));
        }
    }

    void startWritesRunLogAndTermEndsCleanly()
    {
        QDir().mkpath(crashesPath());
        const qint64 now = QDateTime::currentSecsSinceEpoch();
        const auto touch = [this](const QString& name) {
            QFile file(QDir(crashesPath()).filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
        };
        // With names that carry seconds since the epoch, this is by far the oldest log.
        touch(QStringLiteral("runtime_100.txt"));
        // 25 more logs, one second apart, from two hours ago (now - 7200) back to now - 7224. With
        // runtime_100.txt that makes 26 seeded files, more than the program is expected to keep.
        for (int i = 0; i < 25; ++i) {
            touch(QStringLiteral("runtime_%1.txt").arg(now - 7200 - i));
        }

        QVERIFY(startAndWaitForStartUp());
        QProcess& process = m_run.process();
        ::kill(pid_t(process.processId()), SIGTERM);
        QVERIFY(process.waitForFinished(60000));
        // QProcess reports CrashExit for a child killed by a signal. NormalExit with code 0
        // therefore means that the program caught SIGTERM and ended by itself.
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 0);

        const QStringList logs = QDir(crashesPath()).entryList({QStringLiteral("runtime_*.txt")}, QDir::Files);
        QVERIFY(!logs.contains(QStringLiteral("runtime_100.txt")));
        QVERIFY(logs.contains(QStringLiteral("runtime_tail.txt")));
        // 20 seeded logs that are kept, the log of this run and the tail make 22. Of the 26 seeded
        // files 6 have to be gone, runtime_100.txt among them.
        QCOMPARE(logs.size(), 20 + 1 + 1);

        const QString text = QString::fromLocal8Bit(runLogText());
        for (const char* expected : {"Vistrel \"1.9.0\" - \"nightly\" 2493228", "Built:", "OS:", "Platform: \"linux\"",
                                     "CPU:", "Locale:", "Qt:", "App data:", "Disk available:", "SSL:", "SDL: \"2."}) {
            QVERIFY2(text.contains(QLatin1String(expected)), expected);
        }
        QVERIFY(!text.contains(QLatin1String("[debug]")));
        QVERIFY(!text.contains(QLatin1String(" unknown - ")));
    }

    void interruptEndsCleanly_data()
    {
        QTest::addColumn<int>("signalNumber");
        QTest::newRow("interrupt") << int(SIGINT);
        QTest::newRow("hang-up") << int(SIGHUP);
    }

    // SIGINT and SIGHUP have to lead to the same end as SIGTERM does above: a normal exit with
    // code 0, not a death by signal.
    void interruptEndsCleanly()
    {
        QFETCH(int, signalNumber);
        QVERIFY(startAndWaitForStartUp());
        QProcess& process = m_run.process();
        ::kill(pid_t(process.processId()), signalNumber);
        QVERIFY(process.waitForFinished(60000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 0);
    }

    void verboseArgumentWritesDebugLines()
    {
        QVERIFY(startAndWaitForStartUp({QStringLiteral("--verbose")}));
        QProcess& process = m_run.process();
        ::kill(pid_t(process.processId()), SIGTERM);
        QVERIFY(process.waitForFinished(60000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 0);
        const QString text = QString::fromLocal8Bit(runLogText());
        QVERIFY(text.contains(QLatin1String("[debug]")));
        QVERIFY(text.contains(QLatin1String("Crashpad initialized succesfully")));
    }

    void resetSettingsEmptiesTheStore()
    {
        const QString settingsFile = m_run.settingsFile();
        QDir().mkpath(QFileInfo(settingsFile).path());
        QFile file(settingsFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[General]\nvistrel_option%3Atessik_autosave=ON\n");
        file.close();

        QVERIFY(startAndWaitForStartUp({QStringLiteral("--reset-settings")}));
        QProcess& process = m_run.process();
        // The SDL line waited for above says nothing about the reset, so its own message is
        // awaited before the signal is sent.
        QTRY_VERIFY_WITH_TIMEOUT(runLogText().contains("All application settings have been reset to defaults"), 30000);
        ::kill(pid_t(process.processId()), SIGTERM);
        QVERIFY(process.waitForFinished(60000));
        // Opened again by path, so a file that was replaced meanwhile is read in its new form. It
        // also has to exist still: a deleted file would fail here.
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(!file.readAll().contains("tessik_autosave"));
    }

    void runLogAndCrashReportFoldersArePrivate()
    {
        QVERIFY(startAndWaitForStartUp());
        QProcess& process = m_run.process();
        ::kill(pid_t(process.processId()), SIGTERM);
        QVERIFY(process.waitForFinished(60000));
        for (const QString& name :
             {QStringLiteral("crashes"), QStringLiteral("sentry-db"), QStringLiteral("sentry-db/reports")}) {
            const QString folder = QDir(dataPath()).filePath(name);
            struct stat status = {};
            QCOMPARE(::stat(QFile::encodeName(folder).constData(), &status), 0);
            // The mask drops the file type and keeps the permission bits: 040700 & 0777 is 0700
            // and passes, while 040755 gives 0755 and fails.
            QVERIFY2((status.st_mode & 0777) == 0700, qPrintable(folder));
        }
    }

    void segmentationFaultLeavesReportWithLogTail()
    {
        QVERIFY(startAndWaitForStartUp());
        QProcess& process = m_run.process();
        // The handle_segv=0 in the test environment above asks AddressSanitizer to leave this
        // signal to the program.
        QVERIFY(m_run.sendFatalSignal(SIGSEGV));
        QVERIFY(process.waitForFinished(60000));
        // The program has to die of the signal even though it writes a report: a handler that
        // ended with a normal exit would fail here.
        QCOMPARE(process.exitStatus(), QProcess::CrashExit);

        const QDir reports(QDir(dataPath()).filePath(QStringLiteral("sentry-db/reports")));
        const QStringList files = reports.entryList({QStringLiteral("*.json")}, QDir::Files);
        QCOMPARE(files.size(), 1);
        QFile report(reports.filePath(files.first()));
        QVERIFY(report.open(QIODevice::ReadOnly));
        // Unreadable JSON gives an empty object here, and the comparison of the signal name then
        // fails.
        const QJsonObject event = QJsonDocument::fromJson(report.readAll()).object();
        QCOMPARE(event.value(QStringLiteral("signal")).toObject().value(QStringLiteral("name")).toString(),
                 QStringLiteral("SIGSEGV"));
        QCOMPARE(event.value(QStringLiteral("tags")).toObject().value(QStringLiteral("os")).toString(),
                 QStringLiteral("linux"));
        QVERIFY(event.value(QStringLiteral("contexts")).toObject().contains(QStringLiteral("system")));

        // The attachments folder carries the report's name without ".json", the 5 characters
        // chopped off: abc.json leads to abc.attachments/runtime_tail.txt.
        QFile tail(reports.filePath(files.first().chopped(5) + QStringLiteral(".attachments/runtime_tail.txt")));
        QVERIFY(tail.open(QIODevice::ReadOnly));
        QVERIFY(tail.readAll().contains("Vistrel \"1.9.0\""));
    }
};

// The test itself runs without a GUI application. The moc file is included below because the
// Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestQMain)
#include "tst_qmain.moc"
