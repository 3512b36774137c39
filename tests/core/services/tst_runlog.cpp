// test-labels: unit
// test-timeout: 180
// test-env: VISTREL_ASAN_OPTIONS=handle_segv=0:handle_abort=0
#include "services/LogMessageHandler.h"
#include "services/LogRotation.h"
#include "services/LogTail.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"
#include "services/util.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <QThread>
#include <sys/resource.h>

#include <atomic>
#include <vector>

namespace {

// The parent sets these variables in TestRunLog::runChild and the free runChild reads them in the
// child process. main looks only at whether the first one is set, not at its value.
const char* const childScenarioVariable = "VISTREL_RUNLOG_CHILD";
const char* const childFolderVariable = "VISTREL_RUNLOG_FOLDER";
const char* const childMessageVariable = "VISTREL_RUNLOG_MESSAGE";

// Previous handler of the re-entrancy scenario: it logs while the run log handler is still on the stack.
void nestingHandler(QtMsgType, const QMessageLogContext&, const QString& message)
{
    if (message == QLatin1String("outer message")) {
        qInfo("nested message");
    }
}

// Child side of the tests: installs the handler, plays the one scenario named in the environment
// and returns 0. main calls it before any QCoreApplication exists. An unknown scenario name also
// ends with 0, so a misspelt one shows only through missing log lines.
int runChild(int argc, char** argv)
{
    const QByteArray scenario = qgetenv(childScenarioVariable);
    const QString folder = QString::fromLocal8Bit(qgetenv(childFolderVariable));
    qSetMessagePattern(QString::fromLatin1(logMessagePattern));
    if (scenario == "reentrant") {
        // Must come before installLogMessageHandler: qInstallMessageHandler replaces the current
        // handler, so installing this one later would push out the handler under test.
        qInstallMessageHandler(nestingHandler);
    }
    installLogMessageHandler(folder, hasVerboseArgument(argc, argv));

    if (scenario == "messages") {
        qDebug("debug message");
        qInfo("info message");
        // The text itself holds "unknown - ", and quietRunWritesPatternAndDropsDebug expects that
        // piece to be missing from the written line: "text with inside".
        qInfo("text with unknown - inside");
        QMessageLogger(nullptr, 0, nullptr).info("message without function");
    } else if (scenario == "reentrant") {
        qInfo("outer message");
        qInfo("after nesting");
    } else if (scenario == "threads") {
        // Eight threads times 500 messages make the 4000 lines that threadsWriteWholeLines counts.
        // The threads are created first and started together so that their writes overlap, and the
        // padding stands before "end" so that a cut or mixed line fails the match.
        std::vector<QThread*> threads;
        for (int t = 0; t < 8; ++t) {
            threads.push_back(QThread::create([t] {
                const QString padding(200, QLatin1Char('x'));
                for (int i = 0; i < 500; ++i) {
                    qInfo().noquote() << QStringLiteral("thread %1 message %2 %3 end").arg(t).arg(i).arg(padding);
                }
            }));
        }
        for (QThread* thread : threads) {
            thread->start();
        }
        for (QThread* thread : threads) {
            // Waiting comes first because destroying a QThread that still runs aborts the program.
            // It also means that every message is logged before the child returns.
            thread->wait();
            delete thread;
        }
    } else if (scenario == "fatal") {
        // qFatal ends the process once the handler has run, so the return below is not reached and
        // the parent sees a crash.
        qFatal("fatal message");
    } else if (scenario == "one-message") {
        // The message arrives percent-encoded, so control characters cross the environment as
        // plain ASCII: a tab travels as %09. noquote() keeps QDebug from adding quotes and escapes
        // of its own, which would hide what the handler does.
        qInfo().noquote() << QString::fromUtf8(QByteArray::fromPercentEncoding(qgetenv(childMessageVariable)));
    } else if (scenario == "unreadable-setting") {
        // As qMain does before anything reads a setting.
        util::setApplicationIdentity();
        SettingsStore* store = SettingsStore::instance();
        // Two reads of one unreadable key: the parent expects the fallback from both but only one
        // warning in the log.
        const QString first = store->getString(QStringLiteral("unreadable"), QStringLiteral("fallback"));
        const QString second = store->getString(QStringLiteral("unreadable"), QStringLiteral("fallback"));
        qInfo().noquote() << "read" << first << second;
    }
    return 0;
}

struct ChildResult
{
    // -1 stays when the child did not start or did not finish in time, -2 stands for a crash, and
    // otherwise this is the child's own exit code.
    int exitCode = -1;
    QByteArray standardError;
    QString runLogPath;
    QStringList runLogLines;
};

} // namespace

// Tests the run log at two levels. Rotation, the tail and the argument check are called directly
// in this process. The message handler is tested in a child, because it is process-wide and one
// scenario kills its process: runChild starts this same executable again, main diverts it into the
// scenario, and the test then inspects the exit code, standard error and the log file left in the
// folder.
class TestRunLog : public QObject
{
    Q_OBJECT

private:
    // Parent side: starts the child, waits for it and gathers what it left behind. The folder is
    // not created here, so a test can pass a missing one on purpose. If it holds several run logs,
    // the last one listed wins, so give each child a fresh folder.
    ChildResult runChild(const QString& scenario, const QString& folder, const QStringList& arguments = {},
                         const QMap<QString, QString>& extraEnvironment = {}, int timeoutMs = 120000)
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (auto it = extraEnvironment.cbegin(); it != extraEnvironment.cend(); ++it) {
            environment.insert(it.key(), it.value());
        }
        environment.insert(QString::fromLatin1(childScenarioVariable), scenario);
        environment.insert(QString::fromLatin1(childFolderVariable), folder);
        process.setProcessEnvironment(environment);
        // Crashes here are on purpose: no core files.
        process.setChildProcessModifier([] {
            // Runs in the child between fork and exec, where only async-signal-safe calls are
            // allowed. The limit survives exec and does not touch the test process.
            const rlimit noCore{0, 0};
            ::setrlimit(RLIMIT_CORE, &noCore);
        });
        process.start(QCoreApplication::applicationFilePath(), arguments);
        ChildResult result;
        // False on a timeout and also when the program could not start. The second wait lets the
        // killed process really end before QProcess is destroyed.
        if (!process.waitForFinished(timeoutMs)) {
            process.kill();
            process.waitForFinished();
            return result;
        }
        result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
        result.standardError = process.readAllStandardError();
        const QStringList logs = QDir(folder).entryList({QStringLiteral("runtime_*.txt")}, QDir::Files);
        for (const QString& name : logs) {
            if (name != QLatin1String("runtime_tail.txt")) {
                result.runLogPath = QDir(folder).filePath(name);
            }
        }
        QFile file(result.runLogPath);
        if (!result.runLogPath.isEmpty() && file.open(QIODevice::ReadOnly)) {
            // A line feed at the end of the file leaves an empty last part, which is skipped.
            // Blank lines in the log would vanish the same way and not be counted.
            result.runLogLines = QString::fromLocal8Bit(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        }
        return result;
    }

    // An empty value removes the option. sync() is needed because the child is another process and
    // can see the option only once it is on disk.
    static void setVerboseOption(const QString& value)
    {
        SettingsStore* store = SettingsStore::instance();
        if (value.isEmpty()) {
            store->remove(SettingsKeys::TESSIK_VERBOSE_DEBUG_LOGS);
        } else {
            store->setValue(SettingsKeys::TESSIK_VERBOSE_DEBUG_LOGS, value);
        }
        store->sync();
    }

    static void touch(const QDir& dir, const QString& name)
    {
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("x\n");
    }

private slots:
    void initTestCase()
    {
        QCoreApplication::setOrganizationName(QStringLiteral("Corvane"));
        QCoreApplication::setApplicationName(QStringLiteral("Vistrel"));
    }

    void verboseArgumentIsTheExactWord_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("verbose");
        QTest::newRow("absent") << QStringList{"vistrel", "--tos"} << false;
        QTest::newRow("last") << QStringList{"vistrel", "--tos", "--verbose"} << true;
        // Even the first element counts: the list is searched from index 0, with no program name
        // skipped.
        QTest::newRow("first") << QStringList{"--verbose"} << true;
        QTest::newRow("with value") << QStringList{"vistrel", "--verbose=1"} << false;
        QTest::newRow("other case") << QStringList{"vistrel", "--Verbose"} << false;
        QTest::newRow("single dash") << QStringList{"vistrel", "-verbose"} << false;
    }

    void verboseArgumentIsTheExactWord()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, verbose);
        std::vector<QByteArray> storage;
        std::vector<char*> argv;
        for (const QString& argument : arguments) {
            storage.push_back(argument.toLocal8Bit());
        }
        // Pointers are taken in a second loop, once storage no longer grows. argv only borrows the
        // bytes, so storage has to outlive the call.
        for (QByteArray& argument : storage) {
            argv.push_back(argument.data());
        }
        QCOMPARE(hasVerboseArgument(int(argv.size()), argv.data()), verbose);
    }

    void rotationKeepsNewestTwentyOfTheLastWeek()
    {
        QTemporaryDir temp;
        QVERIFY(temp.isValid());
        const QDir dir(temp.path());
        const qint64 now = QDateTime::currentSecsSinceEpoch();
        // Read as a time, 100 is far too old. "tail" and "abc" are not numbers and the last name
        // does not fit in 64 bits, so those three files must be left alone. runtime.txt has no
        // number either, yet it is expected to go.
        touch(dir, QStringLiteral("runtime_100.txt"));
        touch(dir, QStringLiteral("runtime_tail.txt"));
        touch(dir, QStringLiteral("runtime_abc.txt"));
        touch(dir, QStringLiteral("runtime.txt"));
        touch(dir, QStringLiteral("runtime_99999999999999999999999.txt"));
        // i = 0 is the newest, one hour old; i = 24 is 3600 + 24 * 60 = 5040 seconds old. All are
        // well inside seven days, so only the limit of 20 can remove any, and it must take i = 20
        // to 24. The files kept for having no usable number do not use up places.
        for (int i = 0; i < 25; ++i) {
            touch(dir, QStringLiteral("runtime_%1.txt").arg(now - 3600 - i * 60));
        }

        rotateLogs(dir.path(), 7, 20);

        QVERIFY(!dir.exists(QStringLiteral("runtime_100.txt")));
        QVERIFY(!dir.exists(QStringLiteral("runtime.txt")));
        QVERIFY(dir.exists(QStringLiteral("runtime_tail.txt")));
        QVERIFY(dir.exists(QStringLiteral("runtime_abc.txt")));
        QVERIFY(dir.exists(QStringLiteral("runtime_99999999999999999999999.txt")));
        for (int i = 0; i < 25; ++i) {
            const QString name = QStringLiteral("runtime_%1.txt").arg(now - 3600 - i * 60);
            QCOMPARE(dir.exists(name), i < 20);
        }
    }

    void rotationKeepsTheCutoffSecondItself()
    {
        QTemporaryDir temp;
        const QDir dir(temp.path());
        // A little margin for the clock moving on between here and the rotation.
        const qint64 cutoff = QDateTime::currentSecsSinceEpoch() - 7 * 86400;
        // Two files are far below the limit of 20 and both were created just now, so only the time
        // in the name can decide. cutoff - 1 is already too old and only gets older.
        touch(dir, QStringLiteral("runtime_%1.txt").arg(cutoff + 30));
        touch(dir, QStringLiteral("runtime_%1.txt").arg(cutoff - 1));

        rotateLogs(dir.path(), 7, 20);

        QVERIFY(dir.exists(QStringLiteral("runtime_%1.txt").arg(cutoff + 30)));
        QVERIFY(!dir.exists(QStringLiteral("runtime_%1.txt").arg(cutoff - 1)));
    }

    void tailIsRewrittenEveryTenthLineWithTheLastFifty()
    {
        QTemporaryDir temp;
        const QString path = QDir(temp.path()).filePath(QStringLiteral("runtime_tail.txt"));
        LogTail tail(path);
        for (int i = 1; i <= 9; ++i) {
            tail.append(QStringLiteral("line %1").arg(i));
        }
        // The file is written on every tenth append, so nine lines leave no file at all.
        QVERIFY(!QFile::exists(path));
        tail.append(QStringLiteral("line 10"));
        QVERIFY(QFile::exists(path));

        for (int i = 11; i <= 60; ++i) {
            tail.append(QStringLiteral("line %1 \u00e9").arg(i));
        }
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 50);
        QCOMPARE(lines.first(), QStringLiteral("line 11 \u00e9"));
        QCOMPARE(lines.last(), QStringLiteral("line 60 \u00e9"));

        tail.append(QStringLiteral("line 61"));
        QCOMPARE(tail.lines().size(), 50);
        QCOMPARE(tail.lines().last(), QStringLiteral("line 61"));
    }

    // A crash report copies the tail file at any moment, from any thread: it must never catch it emptied or half
    // written by a rewrite.
    void tailFileIsNeverSeenHalfWritten()
    {
        QTemporaryDir temp;
        const QString path = QDir(temp.path()).filePath(QStringLiteral("runtime_tail.txt"));
        LogTail tail(path);
        const QString padding(100, QLatin1Char('x'));
        // Fills the tail before the reader starts. From then on a complete file has exactly
        // maxLines line feeds, so another count means that a rewrite was caught halfway. This
        // needs maxLines to be a multiple of ten, or the file would still be short here.
        for (int i = 0; i < LogTail::maxLines; ++i) {
            tail.append(QStringLiteral("line %1 %2").arg(i).arg(padding));
        }
        std::atomic<bool> done{false};
        // Only this thread touches tail while it runs; the main thread looks at the file alone.
        // 5000 appends give 500 rewrites to collide with.
        QThread* writer = QThread::create([&] {
            for (int i = 0; i < 5000; ++i) {
                tail.append(QStringLiteral("line %1 %2").arg(i).arg(padding));
            }
            done.store(true);
        });
        writer->start();
        int shortReads = 0;
        while (!done.load()) {
            QFile file(path);
            if (file.open(QIODevice::ReadOnly) && file.readAll().count('\n') != LogTail::maxLines) {
                ++shortReads;
            }
        }
        writer->wait();
        delete writer;
        QCOMPARE(shortReads, 0);
    }

    void tailWithoutPathKeepsLinesOnly()
    {
        LogTail tail;
        for (int i = 0; i < 20; ++i) {
            tail.append(QStringLiteral("line"));
        }
        QCOMPARE(tail.lines().size(), 20);
    }

    void quietRunWritesPatternAndDropsDebug()
    {
        setVerboseOption(QString());
        QTemporaryDir temp;
        // The log's name carries a time in seconds, which must lie between two clock readings
        // taken around the child, both ends included.
        const qint64 before = QDateTime::currentSecsSinceEpoch();
        const ChildResult result = runChild(QStringLiteral("messages"), temp.path());
        const qint64 after = QDateTime::currentSecsSinceEpoch();
        QCOMPARE(result.exitCode, 0);

        const QRegularExpressionMatch name =
            QRegularExpression(QStringLiteral("runtime_(\\d+)\\.txt$")).match(result.runLogPath);
        QVERIFY2(name.hasMatch(), qPrintable(result.runLogPath));
        QVERIFY(name.captured(1).toLongLong() >= before && name.captured(1).toLongLong() <= after);

        QCOMPARE(result.runLogLines.size(), 3);
        const QRegularExpression pattern(
            QStringLiteral("^\\[ *\\d+\\.\\d{3}\\]\\[info\\]\\[0x[0-9a-f]+\\] \\S+ - info message$"));
        QVERIFY2(pattern.match(result.runLogLines.at(0)).hasMatch(), qPrintable(result.runLogLines.at(0)));
        QVERIFY2(result.runLogLines.at(1).endsWith(QLatin1String(" - text with inside")),
                 qPrintable(result.runLogLines.at(1)));
        QVERIFY2(QRegularExpression(QStringLiteral("^\\[ *\\d+\\.\\d{3}\\]\\[info\\]\\[0x[0-9a-f]+\\] "
                                                   "message without function$"))
                     .match(result.runLogLines.at(2))
                     .hasMatch(),
                 qPrintable(result.runLogLines.at(2)));
        QVERIFY(!result.standardError.contains("debug message"));
        QVERIFY(result.standardError.contains("info message"));
    }

    void verboseArgumentWritesDebug()
    {
        setVerboseOption(QString());
        QTemporaryDir temp;
        // The option is removed above, so only the argument can switch debug on. QTest sees
        // neither argument, as main hands over to the scenario first.
        const ChildResult result =
            runChild(QStringLiteral("messages"), temp.path(), {QStringLiteral("-silent"), QStringLiteral("--verbose")});
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(result.runLogLines.size(), 4);
        QVERIFY(result.runLogLines.at(0).contains(QLatin1String("[debug]")));
        QVERIFY(result.runLogLines.at(0).endsWith(QLatin1String("debug message")));
    }

    void verboseOptionWritesDebug_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("lines");
        QTest::newRow("ON") << QStringLiteral("ON") << 4;
        QTest::newRow("OFF") << QStringLiteral("OFF") << 3;
        QTest::newRow("lower case on") << QStringLiteral("on") << 3;
    }

    void verboseOptionWritesDebug()
    {
        QFETCH(QString, value);
        QFETCH(int, lines);
        setVerboseOption(value);
        QTemporaryDir temp;
        const ChildResult result = runChild(QStringLiteral("messages"), temp.path());
        // Cleared before the checks, because a failing QCOMPARE returns at once and would leave
        // the option stored for the tests that follow.
        setVerboseOption(QString());
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(result.runLogLines.size(), lines);
    }

    void messageRaisedInsideTheHandlerGoesToStandardError()
    {
        QTemporaryDir temp;
        const ChildResult result = runChild(QStringLiteral("reentrant"), temp.path());
        QCOMPARE(result.exitCode, 0);
        // Only the two outer messages reach the file. The second one shows that the handler works
        // normally again once the nested call is over.
        QCOMPARE(result.runLogLines.size(), 2);
        QVERIFY(result.runLogLines.at(0).endsWith(QLatin1String("outer message")));
        QVERIFY(result.runLogLines.at(1).endsWith(QLatin1String("after nesting")));
        QVERIFY2(result.standardError.contains("nested message"), result.standardError.constData());
    }

    // QSettings warns while the store holds its lock; a handler that read the verbose option then would wait on it.
    void unreadableSettingNeitherHangsNorRepeats()
    {
        QTemporaryDir temp;
        // QSettings looks under XDG_CONFIG_HOME on Linux, so the child reads this prepared file
        // and not the user's settings.
        const QString config = QDir(temp.path()).filePath(QStringLiteral("config"));
        QVERIFY(QDir().mkpath(config + QStringLiteral("/Corvane")));
        QFile settingsFile(config + QStringLiteral("/Corvane/Vistrel.conf"));
        QVERIFY(settingsFile.open(QIODevice::WriteOnly));
        // The doubled backslashes put the escapes into the file as text, for QSettings to parse.
        // Keys under [General] are top-level keys, so the child asks for plain "unreadable".
        settingsFile.write("[General]\nunreadable=@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\x4\\x46oo\\0\\0\\0\\0\\x5)\n");
        settingsFile.close();
        const QString logs = QDir(temp.path()).filePath(QStringLiteral("logs"));
        QVERIFY(QDir().mkpath(logs));

        // A shorter limit than usual: a hang ends after 30 seconds with exit code -1.
        const ChildResult result = runChild(QStringLiteral("unreadable-setting"), logs, {},
                                            {{QStringLiteral("XDG_CONFIG_HOME"), config}}, 30000);
        QCOMPARE(result.exitCode, 0);
        QVERIFY2(result.runLogLines.filter(QStringLiteral("Settings value cannot be read")).size() == 1,
                 qPrintable(result.runLogLines.join(QLatin1Char('\n'))));
        QVERIFY(result.runLogLines.last().endsWith(QLatin1String("read fallback fallback")));
    }

    void controlCharactersNeverStartALine_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("written");
        // Left raw, the line feed would split this message in two, and the second half would read
        // as a critical record of its own.
        QTest::newRow("line feed") << QStringLiteral("name\n[0.000][critical][0x1] forged")
                                   << QStringLiteral("name\\n[0.000][critical][0x1] forged");
        QTest::newRow("carriage return") << QStringLiteral("a\r\nb") << QStringLiteral("a\\r\\nb");
        QTest::newRow("tab and escape") << QStringLiteral("a\tb\x1b[2Jc") << QStringLiteral("a\\tb\\u001b[2Jc");
        QTest::newRow("line separator") << QString::fromUtf16(u"a\u2028b\u0085c")
                                        << QStringLiteral("a\\u2028b\\u0085c");
        // Backslashes in ordinary text are not doubled, so a path stays readable; a written \n can
        // therefore stand for a line feed or for those two characters.
        QTest::newRow("plain text") << QStringLiteral("path C:\\saves\\game") << QStringLiteral("path C:\\saves\\game");
    }

    void controlCharactersNeverStartALine()
    {
        QFETCH(QString, message);
        QFETCH(QString, written);
        QTemporaryDir temp;
        const ChildResult result = runChild(
            QStringLiteral("one-message"), temp.path(), {},
            {{QString::fromLatin1(childMessageVariable), QString::fromLatin1(message.toUtf8().toPercentEncoding())}});
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(result.runLogLines.size(), 1);
        QVERIFY2(result.runLogLines.first().endsWith(QStringLiteral(" - ") + written),
                 qPrintable(result.runLogLines.first()));
    }

    void threadsWriteWholeLines()
    {
        QTemporaryDir temp;
        const ChildResult result = runChild(QStringLiteral("threads"), temp.path());
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(result.runLogLines.size(), 8 * 500);
        const QRegularExpression line(QStringLiteral(
            "^\\[ *\\d+\\.\\d{3}\\]\\[info\\]\\[0x[0-9a-f]+\\] \\S.* - thread [0-7] message \\d+ x{200} end$"));
        for (const QString& text : result.runLogLines) {
            QVERIFY2(line.match(text).hasMatch(), qPrintable(text));
        }
        // 4000 is a multiple of ten, so the last message triggered a rewrite and the tail file
        // holds its full 50 lines.
        QFile tail(QDir(temp.path()).filePath(QStringLiteral("runtime_tail.txt")));
        QVERIFY(tail.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(tail.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts).size(), 50);
    }

    void fatalMessageReachesTheRunLog()
    {
        QTemporaryDir temp;
        const ChildResult result = runChild(QStringLiteral("fatal"), temp.path());
        // runChild turns the abort into -2. The single line shows that the record was written
        // before the process died.
        QVERIFY(result.exitCode != 0);
        QCOMPARE(result.runLogLines.size(), 1);
        QVERIFY(result.runLogLines.at(0).contains(QLatin1String("[fatal]")));
        QVERIFY(result.runLogLines.at(0).endsWith(QLatin1String("fatal message")));
    }

    void missingFolderStillKeepsTheTail()
    {
        QTemporaryDir temp;
        const QString missing = QDir(temp.path()).filePath(QStringLiteral("not/there"));
        const ChildResult result = runChild(QStringLiteral("messages"), missing);
        QCOMPARE(result.exitCode, 0);
        // No run log can be found in a folder that does not exist, yet the child must end normally
        // and still print to standard error.
        QVERIFY(result.runLogPath.isEmpty());
        QVERIFY(result.standardError.contains("info message"));
    }
};

int main(int argc, char** argv)
{
    // Decided before QCoreApplication and QTest are set up, so QTest never parses the child's
    // arguments or runs the tests again inside it.
    if (qEnvironmentVariableIsSet(childScenarioVariable)) {
        return runChild(argc, argv);
    }
    QCoreApplication app(argc, argv);
    TestRunLog test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_runlog.moc"
