// test-labels: gui integration
// test-timeout: 300
// test-env: VISTREL_ASAN_OPTIONS=handle_segv=0:handle_abort=0
#include "romgen/RomGenerator.h"
#include "services/SettingsKeys.h"
#include "support/OwnXServer.h"
#include "support/ProgramRun.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTest>

#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstddef>
#include <cstring>

namespace {

// Starts the built program in surroundings that lack something and judges it by exit status,
// output, run log and the files it leaves. An Environment lists changes to the child's variables,
// with ProgramRun::Unset for one that is to be absent; m_run.start applies it. Display trouble
// comes from a number no server uses, from an X server that the test ends mid-run, or from a
// socket that accepts and stays silent. init seeds a ROM, a save and settings for each row, and
// cleanup stops what still runs. Crash reports are looked at only after the program has ended.
const QString programPath = QStringLiteral(VISTREL_BINARY_DIR "/src/vistrel");
using Environment = QMap<QString, QString>;

// xcb stays requested although both display variables are gone, so the program meets a platform
// that cannot connect instead of another one Qt might choose.
const Environment noDisplay{{QStringLiteral("DISPLAY"), ProgramRun::Unset},
                            {QStringLiteral("WAYLAND_DISPLAY"), ProgramRun::Unset},
                            {QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb")}};

// DISPLAY left in a terminal after its session ended, or over a remote shell whose forwarding is gone.
Environment staleDisplay()
{
    return {{QStringLiteral("DISPLAY"), OwnXServer::unusedDisplayName()},
            {QStringLiteral("WAYLAND_DISPLAY"), ProgramRun::Unset},
            {QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb")}};
}

// An X server that takes every connection and never answers (a frozen one, or a forwarding whose far end is gone),
// on the abstract socket of a display number no server of this machine uses, where Xlib and xcb look first.
class SilentXServer
{
public:
    // Looks for a display number whose abstract socket can be bound. m_name is set only together
    // with m_socket, so an empty name tells that no number worked.
    SilentXServer()
    {
        for (int first = 5011; first < 5111 && m_socket < 0; ++first) {
            const int number = OwnXServer::unusedDisplayName(first).mid(1).toInt();
            const QByteArray path = "/tmp/.X11-unix/X" + QByteArray::number(number);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            // The name starts at the second byte of sun_path. The first stays 0 from the
            // initialization above, which is what makes a Linux socket address abstract: no file
            // is created, and the name is gone when the socket is closed.
            std::memcpy(address.sun_path + 1, path.constData(), size_t(path.size()));
            // SOCK_NONBLOCK lets connections() return when nobody is waiting, and SOCK_CLOEXEC
            // keeps the descriptor out of the started program.
            const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
            // An abstract name is exactly as long as the length passed says. For
            // /tmp/.X11-unix/X5011 that is 2 bytes for the family, 1 for the leading zero and 20
            // for the text, 23 in all; the full size of the structure would bind a different name,
            // padded with zeros. After listen the kernel completes connections by itself, so a
            // client connects even before accept4 is called.
            if (socket >= 0 &&
                ::bind(socket, reinterpret_cast<const sockaddr*>(&address),
                       socklen_t(offsetof(sockaddr_un, sun_path) + 1 + size_t(path.size()))) == 0 &&
                ::listen(socket, 16) == 0) {
                m_socket = socket;
                m_name = QStringLiteral(":%1").arg(number);
            } else if (socket >= 0) {
                ::close(socket);
            }
            // The number just tried may be above first. Going on from it keeps a failed number
            // from being tried again: if 5011 led to 5013, the next search starts at 5014.
            first = number;
        }
    }
    ~SilentXServer()
    {
        for (const int connection : std::as_const(m_connections))
            ::close(connection);
        if (m_socket >= 0)
            ::close(m_socket);
    }
    // A copy would close the same descriptors a second time.
    SilentXServer(const SilentXServer&) = delete;
    SilentXServer& operator=(const SilentXServer&) = delete;

    // Empty when no display number was free.
    QString name() const { return m_name; }
    // Takes the connections waiting and keeps them open: how many there have been.
    int connections()
    {
        // Runs until accept4 finds nobody waiting and returns -1. The connections are kept because
        // closing one would tell the client that the server is gone, and the count covers all
        // calls so far, not only this one.
        for (int connection; (connection = ::accept4(m_socket, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;)
            m_connections.append(connection);
        return int(m_connections.size());
    }

private:
    int m_socket = -1;
    QString m_name;
    QList<int> m_connections;
};

} // namespace

// Runs the built program where a GUI platform, OpenGL or the runtime folder is missing or falls short: it answers,
// or ends with status 1 and the reason, and never crashes.
class TestStartupEnvironment : public QObject
{
    Q_OBJECT

private:
    ProgramRun m_run{QStringLiteral("VistrelTestStartup")};

    QString romPath() const { return m_run.path(QStringLiteral("roms/demo.gb")); }
    // deviceTestRunsWithoutOpenGL expects the save read from the mocked device to equal this file
    // beside the ROM.
    QString savePath() const { return m_run.path(QStringLiteral("roms/demo.sav")); }

    // Empty both when no report was written and when the folder was never made.
    QStringList crashReports() const
    {
        return QDir(QDir(m_run.dataPath()).filePath(QStringLiteral("sentry-db/reports")))
            .entryList({QStringLiteral("*.json")}, QDir::Files);
    }

    // True when the program will use the display of the test run itself. An empty map or one with
    // only MESA_GL_VERSION_OVERRIDE gives true; noDisplay and staleDisplay() name DISPLAY
    // themselves and give false, and so does the offscreen platform.
    static bool needsDisplay(const Environment& changes)
    {
        return !changes.contains(QStringLiteral("DISPLAY")) &&
               changes.value(QStringLiteral("QT_QPA_PLATFORM")) != QLatin1String("offscreen");
    }

    // Until the program ends; false, with the program killed, when it does not.
    bool waitForEnd(int timeoutMs)
    {
        if (m_run.process().waitForFinished(timeoutMs))
            return true;
        m_run.stop();
        return false;
    }

    // The ended program's status and output: the version answer is the whole standard output, anything else must be
    // in what it printed. Returns everything it printed.
    QString compareEnd(int status, const QString& output)
    {
        QProcess& process = m_run.process();
        // Reading empties the process's buffers, so a later read finds nothing. Callers use the
        // returned text instead.
        const QString standardOutput = QString::fromLocal8Bit(process.readAllStandardOutput());
        const QString everything = standardOutput + QString::fromLocal8Bit(process.readAllStandardError());
        // A failing QCOMPARE or QVERIFY2 expands to a return without a value, which this function
        // cannot have. The lambda takes it, so the text is returned after a failure too, and
        // callers ask QTest::currentTestFailed() whether to go on.
        [&] {
            QCOMPARE(process.exitStatus(), QProcess::NormalExit);
            QVERIFY2(process.exitCode() == status, qPrintable(everything.right(3000)));
            // The digit matters: "Vistrel 1.9.0" is compared whole, while "Vistrel cannot start:
            // ..." begins with the same word and is only looked for.
            if (output.startsWith(QLatin1String("Vistrel 1")))
                QCOMPARE(standardOutput, output);
            else
                QVERIFY2(everything.contains(output), qPrintable(everything.right(3000)));
        }();
        return everything;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_run.isValid());
        QVERIFY2(QFile::exists(programPath), qPrintable(programPath));
        // A crash here is the fault under test: no core files.
        m_run.process().setChildProcessModifier([] {
            const rlimit noCore{0, 0};
            ::setrlimit(RLIMIT_CORE, &noCore);
        });
    }

    void init()
    {
        m_run.clear();
        QVERIFY(m_run.writeFile(romPath(), RomGenerator::generate(RomGenerator::Kind::GameBoyBatteryRam)));
        QByteArray save(8192, '\0');
        // The bytes run 1, 6, 11 and so on, reach 0 at index 51 (256 & 0xFF) and repeat only after
        // 256 steps. A save read back blank or shifted by less than 256 bytes therefore differs
        // from this one.
        for (int i = 0; i < save.size(); ++i)
            save[i] = static_cast<char>((i * 5 + 1) & 0xFF);
        QVERIFY(m_run.writeFile(savePath(), save));
        // Nothing in a test run talks to the maker's service.
        m_run.seedSettings({{SettingsKeys::ANNOUNCEMENTS_URL, QStringLiteral("http://127.0.0.1:9/")}});
    }

    // Runs after each row even when a check has left the test early, so no program is left over
    // for the next one.
    void cleanup() { m_run.stop(); }

    void startEndsWithAnswerOrReason_data()
    {
        QTest::addColumn<Environment>("environment");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("output");
        QTest::addColumn<bool>("terminate");

        QTest::newRow("version without a display")
            << noDisplay << QStringList{"--version"} << 0 << QStringLiteral("Vistrel 1.9.0\n") << false;
        QTest::newRow("help without a display")
            << noDisplay << QStringList{"--help"} << 0 << QStringLiteral("--read-save") << false;
        QTest::newRow("unknown option without a display")
            << noDisplay << QStringList{"--bogus"} << 1 << QStringLiteral("Unknown option 'bogus'.") << false;
        QTest::newRow("start without a display")
            << noDisplay << QStringList{"--skip-tos"} << 1
            << QStringLiteral("Vistrel cannot start: no display is available") << false;
        QTest::newRow("version with a display nobody serves")
            << staleDisplay() << QStringList{"--version"} << 0 << QStringLiteral("Vistrel 1.9.0\n") << false;
        QTest::newRow("help with a display nobody serves")
            << staleDisplay() << QStringList{"--help"} << 0 << QStringLiteral("--read-save") << false;
        // staleDisplay() is called twice here, for the environment and for the expected text, and
        // both calls have to name the same display.
        QTest::newRow("start with a display nobody serves")
            << staleDisplay() << QStringList{"--skip-tos"} << 1
            << QStringLiteral("Vistrel cannot start: cannot open the display ") +
                   staleDisplay().value(QStringLiteral("DISPLAY"))
            << false;
        QTest::newRow("start on the offscreen platform")
            << Environment{{QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen")}}
            << QStringList{"--skip-tos"} << 1
            << QStringLiteral("OpenGL is not available for the game view: the \"offscreen\" platform shows no OpenGL "
                              "windows")
            << false;
        // The graphics alert waits for the user; a quit request ends it, and the refused start ends with status 1.
        QTest::newRow("start with OpenGL 2.0")
            << Environment{{QStringLiteral("MESA_GL_VERSION_OVERRIDE"), QStringLiteral("2.0")}}
            << QStringList{"--skip-tos"} << 1 << QStringLiteral("Incompatible OpenGL version: 2.0") << true;
        // Mesa reports the version given in MESA_GL_VERSION_OVERRIDE instead of its own. DISPLAY
        // is left alone, so needsDisplay is true and the row is skipped where there is none.
        QTest::newRow("start with OpenGL 1.1")
            << Environment{{QStringLiteral("MESA_GL_VERSION_OVERRIDE"), QStringLiteral("1.1")}}
            << QStringList{"--skip-tos"} << 1 << QStringLiteral("Incompatible OpenGL version: 1.1") << true;
    }

    void startEndsWithAnswerOrReason()
    {
        QFETCH(Environment, environment);
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, output);
        QFETCH(bool, terminate);
        // Only rows that use the surrounding display are skipped; the others bring their own
        // display setting or need none.
        if (needsDisplay(environment) && qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("needs an X display with Mesa (scripts/run-tests.sh starts Xvfb)");

        QVERIFY(m_run.start(programPath, QStringList{"--verbose"} + arguments, environment));
        if (terminate) {
            // The signal may only go out once the refusal has been logged: an earlier one would
            // end a start that had not got as far as the OpenGL check.
            QVERIFY2(m_run.waitForLog(output), qPrintable(m_run.runLog().right(3000)));
            // A process that already ended has no id: kill(0) would hit this test's own process group.
            const pid_t pid = pid_t(m_run.process().processId());
            if (pid > 0)
                ::kill(pid, SIGTERM);
        }
        QVERIFY2(waitForEnd(60000), "the program did not end");
        const QString everything = compareEnd(status, output);
        // A failure inside compareEnd does not leave this function, so it is asked for here.
        if (QTest::currentTestFailed())
            return;
        // The reason has to be printed exactly once on both channels together. A version answer
        // has already been compared whole.
        if (!output.startsWith(QLatin1String("Vistrel 1")))
            QCOMPARE(everything.count(output), 1);
        QVERIFY2(!everything.contains(QLatin1String("Painter not active")), qPrintable(everything.right(3000)));
        // The host's thread has stopped before the program ends, whatever ended it.
        for (const QLatin1String left : {QLatin1String("did not stop"), QLatin1String("leaving its objects in place"),
                                         QLatin1String("RetroThread is still running")})
            QVERIFY2(!everything.contains(left), qPrintable(everything.right(3000)));
        QCOMPARE(crashReports(), QStringList());
    }

    void deviceTestRunsWithoutOpenGL_data()
    {
        QTest::addColumn<Environment>("environment");
        QTest::newRow("offscreen platform")
            << Environment{{QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen")}};
        QTest::newRow("offscreen platform without a display")
            << Environment{{QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen")},
                           {QStringLiteral("DISPLAY"), ProgramRun::Unset}};
        QTest::newRow("no display") << noDisplay;
        QTest::newRow("display nobody serves") << staleDisplay();
    }

    // Runs a read of the save from a mocked device. It needs no window, so it has to succeed in
    // each of the four environments and leave a file equal to the seeded save.
    void deviceTestRunsWithoutOpenGL()
    {
        QFETCH(Environment, environment);
        const QString saved = m_run.path(QStringLiteral("read.sav"));
        // --skip-tos gets past the terms, which nobody could accept here, and --delay 0 replaces
        // the default wait of 5000 ms between iterations.
        QVERIFY(m_run.start(programPath,
                            {"--verbose", "--skip-tos", "--mock-mode", "--device", "gb-tessik", "--rom-path", romPath(),
                             "--read-save", "--test-file-path", saved, "--delay", "0"},
                            environment));
        QVERIFY2(waitForEnd(120000), "the device test did not end");
        const QProcess& process = m_run.process();
        const QString log = m_run.runLog();
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QVERIFY2(process.exitCode() == 0, qPrintable(log.right(3000)));
        QVERIFY(log.contains(QLatin1String("Save data read successfully")));
        QVERIFY(!log.contains(QLatin1String("Showing the main window")));
        QFile produced(saved);
        QVERIFY(produced.open(QIODevice::ReadOnly));
        QFile original(savePath());
        QVERIFY(original.open(QIODevice::ReadOnly));
        QCOMPARE(produced.readAll(), original.readAll());
        QCOMPARE(crashReports(), QStringList());
    }

    void runLogTailEndsWithTheRunLog_data()
    {
        QTest::addColumn<Environment>("environment");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::newRow("version") << Environment{} << QStringList{"--version"} << 0;
        // "<rom>" is replaced by the path in the test body. This is also the only row that plays
        // on until it gets a signal, which the body recognizes by --mock-mode.
        QTest::newRow("quit signal during play")
            << Environment{} << QStringList{"--skip-tos", "--skip-app-tour", "--mock-mode", "--device",
                                            "gb-tessik",  "--rom-path",      "<rom>"}
            << 0;
        QTest::newRow("start without a display") << noDisplay << QStringList{"--skip-tos"} << 1;
    }

    // The tail beside the run logs is what a crash report carries and what a user sends: after any end it holds the
    // run's last lines.
    void runLogTailEndsWithTheRunLog()
    {
        QFETCH(Environment, environment);
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        if (needsDisplay(environment) && qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("needs an X display with Mesa (scripts/run-tests.sh starts Xvfb)");
        arguments.replaceInStrings(QStringLiteral("<rom>"), romPath());
        QVERIFY(m_run.start(programPath, QStringList{"--verbose"} + arguments, environment));
        if (arguments.contains(QLatin1String("--mock-mode"))) {
            QVERIFY2(m_run.waitForLog(QStringLiteral("Showing the main window")),
                     qPrintable(m_run.runLog().right(3000)));
            QVERIFY2(m_run.endsNormallyOn(SIGTERM, 20000), qPrintable(m_run.endDescription()));
        } else {
            QVERIFY2(waitForEnd(60000), "the program did not end");
        }
        QCOMPARE(m_run.process().exitStatus(), QProcess::NormalExit);
        QCOMPARE(m_run.process().exitCode(), status);

        const QDir crashes(QDir(m_run.dataPath()).filePath(QStringLiteral("crashes")));
        // [0-9] keeps runtime_tail.txt out of the list. One log is expected, as init cleared the
        // folders and only one run was started.
        const QStringList logs = crashes.entryList({QStringLiteral("runtime_[0-9]*.txt")}, QDir::Files);
        QCOMPARE(logs.size(), 1);
        QFile log(crashes.filePath(logs.constFirst()));
        QFile tail(crashes.filePath(QStringLiteral("runtime_tail.txt")));
        QVERIFY(log.open(QIODevice::ReadOnly | QIODevice::Text));
        QVERIFY(tail.open(QIODevice::ReadOnly | QIODevice::Text));
        const QStringList logLines = QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        const QStringList tailLines = QString::fromUtf8(tail.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // With an empty tail the loop below would check nothing and pass. At most 10 lines are
        // compared, and no more than the tail holds: 40 log lines and a tail of 6 give mid(34),
        // the last 6.
        QVERIFY(!tailLines.isEmpty());
        // Two threads' lines may reach the two files in either order: the log's last lines are looked for, not matched
        // in place.
        for (const QString& line : logLines.mid(logLines.size() - std::min<qsizetype>(10, tailLines.size())))
            QVERIFY2(tailLines.contains(line), qPrintable(line));
    }

    void deviceTestWithoutAcceptedTermsEndsAtOnce_data()
    {
        QTest::addColumn<Environment>("environment");
        QTest::newRow("no display") << noDisplay;
        QTest::newRow("offscreen platform")
            << Environment{{QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen")}};
    }

    // A script's device test on a profile that never accepted the terms: no window can be seen to accept them in.
    void deviceTestWithoutAcceptedTermsEndsAtOnce()
    {
        QFETCH(Environment, environment);
        // Without --skip-tos, and on a profile init has just cleared, the terms are still to be
        // accepted.
        QVERIFY(m_run.start(programPath,
                            {"--mock-mode", "--device", "gb-tessik", "--rom-path", romPath(), "--read-save",
                             "--test-file-path", m_run.path(QStringLiteral("read.sav")), "--delay", "0"},
                            environment));
        QVERIFY2(waitForEnd(60000), "the device test waited for the terms");
        QProcess& process = m_run.process();
        const QString errors = QString::fromLocal8Bit(process.readAllStandardError());
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QVERIFY2(process.exitCode() == 1, qPrintable(errors.right(3000)));
        QVERIFY2(errors.contains(QLatin1String("accept them in a window once, or pass --skip-tos")),
                 qPrintable(errors.right(3000)));
        // The device must not have been read before the terms stopped the run.
        QVERIFY(!QFile::exists(m_run.path(QStringLiteral("read.sav"))));
        QCOMPARE(crashReports(), QStringList());
    }

    void lostDisplayEndsTheProgramWhateverTheLoggingRules_data()
    {
        QTest::addColumn<QString>("rules");
        // The test body removes QT_LOGGING_RULES from the child when the text is empty, so rules
        // set around the test do not count.
        QTest::newRow("no rules") << QString();
        // This rule hides the warnings of every category, the next row's only those of the default
        // one, to which plain qWarning() calls belong.
        QTest::newRow("every warning off") << QStringLiteral("*.warning=false");
        QTest::newRow("plain warnings off") << QStringLiteral("default.warning=false");
    }

    // The X server the window is on ends (a closed session): the program's own end runs, with status 1 and no crash
    // report, even where the user's logging rules hide the warning that tells of it.
    void lostDisplayEndsTheProgramWhateverTheLoggingRules()
    {
        QFETCH(QString, rules);
        // DISPLAY only serves as a sign that the test run provides Xvfb; the program gets the
        // server started below.
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("needs Xvfb with Mesa (scripts/run-tests.sh provides it)");
        OwnXServer display;
        QVERIFY2(display.start(), "Xvfb did not start");
        QVERIFY(m_run.start(programPath,
                            {"--verbose", "--skip-tos", "--skip-app-tour", "--mock-mode", "--device", "gb-tessik",
                             "--rom-path", romPath()},
                            {{QStringLiteral("DISPLAY"), display.name()},
                             {QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb")},
                             {QStringLiteral("QT_LOGGING_RULES"), rules.isEmpty() ? ProgramRun::Unset : rules}}));
        // The window has to be up first. Ending the server earlier would test a failed start
        // instead of a lost display.
        QVERIFY2(m_run.waitForLog(QStringLiteral("Showing the main window")), qPrintable(m_run.runLog().right(3000)));

        QVERIFY(display.terminate());
        QVERIFY2(waitForEnd(60000), "the program did not end");
        QProcess& process = m_run.process();
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QVERIFY2(process.exitCode() == 1, qPrintable(m_run.endDescription() + '\n' + m_run.runLog().right(3000)));
        QVERIFY2(m_run.runLog().contains(QLatin1String("The display was lost")),
                 qPrintable(m_run.runLog().right(3000)));
        QCOMPARE(crashReports(), QStringList());
    }

    void silentDisplayEndsTheStart_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("quitSignal");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("output");
        // Whether the program has to have connected to the display: version and help must answer
        // without a connection.
        QTest::addColumn<bool>("connects");
        QTest::newRow("version") << QStringList{"--version"} << 0 << 0 << QStringLiteral("Vistrel 1.9.0\n") << false;
        QTest::newRow("help") << QStringList{"--help"} << 0 << 0 << QStringLiteral("--read-save") << false;
        // The text ends with a space, and the test adds the display's name, known only once the
        // server exists.
        QTest::newRow("start") << QStringList{"--skip-tos"} << 0 << 1
                               << QStringLiteral("Vistrel cannot start: cannot open the display ") << true;
        QTest::newRow("start ended by SIGTERM")
            << QStringList{"--skip-tos"} << int(SIGTERM) << 0
            << QStringLiteral("Quit requested while waiting for the display") << true;
        QTest::newRow("start ended by SIGINT")
            << QStringList{"--skip-tos"} << int(SIGINT) << 0
            << QStringLiteral("Quit requested while waiting for the display") << true;
    }

    // DISPLAY names an X server that takes the connection and never answers: help and the version are answered
    // without it, a start gives up on it with the reason, and a quit signal meanwhile ends the program.
    void silentDisplayEndsTheStart()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, quitSignal);
        QFETCH(int, status);
        QFETCH(QString, output);
        QFETCH(bool, connects);
        SilentXServer display;
        QVERIFY2(!display.name().isEmpty(), "no display number was free");
        // Only the "start" row matches. "Quit requested while waiting for the display" has no
        // space at its end and stays as it is.
        if (output.endsWith(QLatin1String("display ")))
            output += display.name();
        QVERIFY(m_run.start(programPath, QStringList{"--verbose"} + arguments,
                            {{QStringLiteral("DISPLAY"), display.name()},
                             {QStringLiteral("WAYLAND_DISPLAY"), ProgramRun::Unset},
                             {QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb")}}));
        QProcess& process = m_run.process();
        if (quitSignal != 0) {
            // The program waits in its check of the display once the server has its connection.
            QTRY_VERIFY_WITH_TIMEOUT(display.connections() > 0 || process.state() == QProcess::NotRunning, 60000);
            // The wait above also ends when the program does, and a program that has ended has no
            // id to send the signal to.
            QVERIFY2(process.state() == QProcess::Running, qPrintable(m_run.endDescription()));
            ::kill(pid_t(process.processId()), quitSignal);
        }
        QVERIFY2(waitForEnd(60000), "the program did not end");
        compareEnd(status, output);
        if (QTest::currentTestFailed())
            return;
        // Counted after the end: a connection still waiting in the socket's queue is taken now,
        // even though the client is gone.
        QCOMPARE(display.connections() > 0, connects);
        QCOMPARE(crashReports(), QStringList());
    }

    void unwritableRuntimeFolderEndsWithTheReason()
    {
        // Permission bits do not stop root; sysfs refuses new files to everyone.
        QString runtime = QStringLiteral("/sys");
        if (::geteuid() != 0) {
            runtime = m_run.path(QStringLiteral("runtime"));
            QVERIFY(QDir().mkpath(runtime));
            // The owner may list and enter the folder but not create anything in it, so the lock
            // file cannot be opened.
            QVERIFY(QFile::setPermissions(runtime, QFile::ReadOwner | QFile::ExeOwner));
        }
        QVERIFY(m_run.start(programPath, {"--skip-tos"}, {{QStringLiteral("XDG_RUNTIME_DIR"), runtime}}));
        const bool finished = waitForEnd(60000);
        // Write permission comes back before the checks that could leave the function, so no
        // locked folder is left for the clean-up. /sys was not changed and needs nothing.
        if (runtime != QLatin1String("/sys"))
            QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY2(finished, "the program did not end");
        QProcess& process = m_run.process();
        const QString errors = QString::fromLocal8Bit(process.readAllStandardError());
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QVERIFY2(process.exitCode() == 1, qPrintable(errors.right(3000)));
        QVERIFY2(errors.contains(QStringLiteral("Vistrel cannot start: cannot open %1/").arg(runtime)),
                 qPrintable(errors.right(3000)));
        QVERIFY(errors.contains(QLatin1String(".lock: Permission denied")));
        QVERIFY(!errors.contains(QLatin1String("delete")));
        QCOMPARE(crashReports(), QStringList());
    }
};

// QCoreApplication is enough for the test itself, so it starts even where no display exists and
// can skip the rows that need one.
QTEST_GUILESS_MAIN(TestStartupEnvironment)
#include "tst_startupenvironment.moc"
