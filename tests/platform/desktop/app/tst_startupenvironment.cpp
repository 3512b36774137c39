// test-labels: gui integration
// test-timeout: 300
// test-env: VISTREL_ASAN_OPTIONS=handle_segv=0:handle_abort=0
#include "romgen/RomGenerator.h"
#include "services/SettingsKeys.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

namespace {

const QString programPath = QStringLiteral(VISTREL_BINARY_DIR "/src/vistrel");
// An environment value that removes the variable.
const QString unset = QStringLiteral("<unset>");

using Environment = QMap<QString, QString>;

const Environment noDisplay{{QStringLiteral("DISPLAY"), unset},
                            {QStringLiteral("WAYLAND_DISPLAY"), unset},
                            {QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb")}};

} // namespace

// Runs the built program where a GUI platform, OpenGL or the runtime folder is missing or falls short: it answers,
// or ends with status 1 and the reason, and never crashes.
class TestStartupEnvironment : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_root;
    int m_run = 0;

    QString dataPath() const { return QDir(m_root.path()).filePath(QStringLiteral("data/Corvane/Vistrel")); }
    QString configPath() const { return QDir(m_root.path()).filePath(QStringLiteral("config")); }
    QString romPath() const { return QDir(m_root.path()).filePath(QStringLiteral("roms/demo.gb")); }
    QString savePath() const { return QDir(m_root.path()).filePath(QStringLiteral("roms/demo.sav")); }

    QStringList crashReports() const
    {
        return QDir(QDir(dataPath()).filePath(QStringLiteral("sentry-db/reports")))
            .entryList({QStringLiteral("*.json")}, QDir::Files);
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

    void prepare(QProcess& process, const Environment& changes)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), m_root.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configPath());
        environment.insert(QStringLiteral("XDG_DATA_HOME"), QDir(m_root.path()).filePath(QStringLiteral("data")));
        environment.insert(
            QStringLiteral("VISTREL_SHARED_MEMORY_NAME"),
            QStringLiteral("VistrelTestStartup_%1_%2").arg(QCoreApplication::applicationPid()).arg(m_run));
        for (auto it = changes.cbegin(); it != changes.cend(); ++it) {
            if (it.value() == unset)
                environment.remove(it.key());
            else
                environment.insert(it.key(), it.value());
        }
        process.setProcessEnvironment(environment);
        // A crash here is the fault under test: no core files.
        process.setChildProcessModifier([] {
            const rlimit noCore{0, 0};
            ::setrlimit(RLIMIT_CORE, &noCore);
        });
    }

    static bool needsDisplay(const Environment& changes)
    {
        return !changes.contains(QStringLiteral("DISPLAY")) &&
               changes.value(QStringLiteral("QT_QPA_PLATFORM")) != QLatin1String("offscreen");
    }

    // Polls the run log; the program's own ending ends the wait too.
    bool waitForLog(QProcess& process, const QString& text)
    {
        QElapsedTimer elapsed;
        elapsed.start();
        while (elapsed.elapsed() < 60000) {
            if (runLogText().contains(text))
                return true;
            if (process.state() != QProcess::Running)
                return runLogText().contains(text);
            QTest::qWait(100);
        }
        return false;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_root.isValid());
        QVERIFY2(QFile::exists(programPath), qPrintable(programPath));
    }

    void init()
    {
        ++m_run;
        const QDir root(m_root.path());
        for (const QString& entry : root.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
            const QFileInfo info(root.filePath(entry));
            if (info.isDir())
                QDir(info.filePath()).removeRecursively();
            else
                QFile::remove(info.filePath());
        }
        QVERIFY(QDir().mkpath(QFileInfo(romPath()).path()));
        QFile rom(romPath());
        QVERIFY(rom.open(QIODevice::WriteOnly));
        rom.write(RomGenerator::generate(RomGenerator::Kind::GameBoyBatteryRam));
        rom.close();
        QByteArray save(8192, '\0');
        for (int i = 0; i < save.size(); ++i)
            save[i] = static_cast<char>((i * 5 + 1) & 0xFF);
        QFile saveFile(savePath());
        QVERIFY(saveFile.open(QIODevice::WriteOnly));
        saveFile.write(save);
        saveFile.close();

        QDir().mkpath(QDir(configPath()).filePath(QStringLiteral("Corvane")));
        QSettings settings(QDir(configPath()).filePath(QStringLiteral("Corvane/Vistrel.conf")), QSettings::IniFormat);
        // Nothing in a test run talks to the maker's service.
        settings.setValue(SettingsKeys::ANNOUNCEMENTS_URL, QStringLiteral("http://127.0.0.1:9/"));
    }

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
        if (needsDisplay(environment) && qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("needs an X display with Mesa (scripts/run-tests.sh starts Xvfb)");

        QProcess process;
        prepare(process, environment);
        process.start(programPath, QStringList{"--verbose"} + arguments);
        QVERIFY(process.waitForStarted(30000));
        if (terminate) {
            QVERIFY2(waitForLog(process, output), qPrintable(runLogText().right(3000)));
            // A process that already ended has no id: kill(0) would hit this test's own process group.
            const pid_t pid = pid_t(process.processId());
            if (pid > 0)
                ::kill(pid, SIGTERM);
        }
        const bool finished = process.waitForFinished(60000);
        if (!finished) {
            process.kill();
            process.waitForFinished();
        }
        QVERIFY2(finished, "the program did not end");
        const QString standardOutput = QString::fromLocal8Bit(process.readAllStandardOutput());
        const QString everything = standardOutput + QString::fromLocal8Bit(process.readAllStandardError());
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QVERIFY2(process.exitCode() == status, qPrintable(everything.right(3000)));
        if (output.startsWith(QLatin1String("Vistrel 1")))
            QCOMPARE(standardOutput, output);
        else
            QCOMPARE(everything.count(output), 1);
        QVERIFY2(!everything.contains(QLatin1String("Painter not active")), qPrintable(everything.right(3000)));
        QCOMPARE(crashReports(), QStringList());
    }

    void deviceTestRunsWithoutOpenGL_data()
    {
        QTest::addColumn<Environment>("environment");
        QTest::newRow("offscreen platform")
            << Environment{{QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen")}};
        QTest::newRow("offscreen platform without a display") << Environment{
            {QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen")}, {QStringLiteral("DISPLAY"), unset}};
        QTest::newRow("no display") << noDisplay;
    }

    void deviceTestRunsWithoutOpenGL()
    {
        QFETCH(Environment, environment);
        const QString saved = QDir(m_root.path()).filePath(QStringLiteral("read.sav"));
        QProcess process;
        prepare(process, environment);
        process.start(programPath, {"--verbose", "--skip-tos", "--mock-mode", "--device", "gb-tessik", "--rom-path",
                                    romPath(), "--read-save", "--test-file-path", saved, "--delay", "0"});
        const bool finished = process.waitForFinished(120000);
        if (!finished) {
            process.kill();
            process.waitForFinished();
        }
        QVERIFY2(finished, "the device test did not end");
        const QString log = runLogText();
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

    void unwritableRuntimeFolderEndsWithTheReason()
    {
        // Permission bits do not stop root; sysfs refuses new files to everyone.
        QString runtime = QStringLiteral("/sys");
        if (::geteuid() != 0) {
            runtime = QDir(m_root.path()).filePath(QStringLiteral("runtime"));
            QVERIFY(QDir().mkpath(runtime));
            QVERIFY(QFile::setPermissions(runtime, QFile::ReadOwner | QFile::ExeOwner));
        }
        QProcess process;
        prepare(process, {{QStringLiteral("XDG_RUNTIME_DIR"), runtime}});
        process.start(programPath, {"--skip-tos"});
        const bool finished = process.waitForFinished(60000);
        if (!finished) {
            process.kill();
            process.waitForFinished();
        }
        if (runtime != QLatin1String("/sys"))
            QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY2(finished, "the program did not end");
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

QTEST_GUILESS_MAIN(TestStartupEnvironment)
#include "tst_startupenvironment.moc"
