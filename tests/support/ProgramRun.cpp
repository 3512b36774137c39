/*
 * Runs a program as a child process on a throwaway profile and lets a test follow it through its
 * standard output, its run log files and the way it ends. start() ends an earlier child, builds
 * the environment from the profile's folders and launches; the two line and log waits then go
 * through poll(), which keeps the event loop turning. When the child finishes, reportEnd() decides
 * whether its standard error belongs in the test's own. m_fatalSignal ties the methods that kill
 * the child to that decision, so it is set before the signal goes out.
 */
#include "support/ProgramRun.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTest>

#include <csignal>
#include <cstdio>
#include <utility>

void ProgramRun::report(const QString& line)
{
    // waitForLine() searches for this same prefix, so the two texts have to agree. A line break
    // inside the text becomes a space, which keeps one report on one line.
    std::fprintf(stdout, "scenario: %s\n", qPrintable(QString(line).replace(QLatin1Char('\n'), QLatin1Char(' '))));
    // Standard output into a pipe is buffered in blocks; without the flush the waiting test could
    // see the line only when the child ends.
    std::fflush(stdout);
}

ProgramRun::ProgramRun(const QString& name) : m_name(name)
{
    QObject::connect(&m_process, &QProcess::finished, &m_process,
                     [this](int exitCode, QProcess::ExitStatus status) { reportEnd(exitCode, status); });
}

qsizetype ProgramRun::sanitizerReportStart(const QByteArray& errors)
{
    static const char* const markers[] = {
        "AddressSanitizer:DEADLYSIGNAL", "ERROR: AddressSanitizer", "ERROR: LeakSanitizer",
        "UndefinedBehaviorSanitizer:DEADLYSIGNAL", "ERROR: UndefinedBehaviorSanitizer", ": runtime error: ",
        // The leak checker's own fault, which ends the process with the leak check undone.
        "Tracer caught signal", "LeakSanitizer has encountered a fatal error"};
    // The earliest hit of any marker counts, since one report can hold several: hits at 500 and
    // 120 give 120.
    qsizetype first = -1;
    for (const char* marker : markers) {
        const qsizetype at = errors.indexOf(marker);
        if (at >= 0 && (first < 0 || at < first))
            first = at;
    }
    if (first < 0)
        return -1;
    // Steps back to the start of the marker's line. Without a line break before it lastIndexOf()
    // gives -1, and the sum is 0, the start of the text.
    qsizetype start = errors.lastIndexOf('\n', first) + 1;
    // AddressSanitizer opens its report with a rule of '=' on the line before.
    if (start >= 2) {
        // start - 1 is the break that ends the previous line, so the search begins one before it.
        // With ten '=' and a break in front, start is 11, previous becomes 0 and the line is the
        // ten characters. The guard above keeps the search position from going negative, which
        // would count from the end.
        const qsizetype previous = errors.lastIndexOf('\n', start - 2) + 1;
        const QByteArray line = errors.mid(previous, start - 1 - previous);
        if (line.size() >= 10 && line.count('=') == line.size())
            start = previous;
    }
    return start;
}

void ProgramRun::reportEnd(int exitCode, QProcess::ExitStatus status)
{
    // Peeked, not read: the test may still read the child's standard error itself.
    const QProcess::ProcessChannel channel = m_process.readChannel();
    // peek() and bytesAvailable() work on the current read channel, so it is switched for the look
    // and put back for the test.
    m_process.setReadChannel(QProcess::StandardError);
    const QByteArray errors = m_process.peek(m_process.bytesAvailable());
    m_process.setReadChannel(channel);

    const qsizetype report = sanitizerReportStart(errors);
    // For a crash QProcess gives the signal as the exit code.
    const int sent = std::exchange(m_fatalSignal, 0);
    // After stop() both numbers are SIGKILL and nothing is reported. If the child crashed with
    // signal 11 before the kill reached it, 11 differs from 9 and the death is reported.
    const bool died = status == QProcess::CrashExit && exitCode != sent;
    if (report < 0 && !died)
        return;
    // CTEST_FULL_OUTPUT in a test's output keeps CTest from cutting the output of a failed test at 300 KiB.
    const QByteArray heading =
        report >= 0 ? QByteArrayLiteral("The program under test wrote a sanitizer report (CTEST_FULL_OUTPUT):")
                    : QByteArrayLiteral("The program under test died of signal %1; all it wrote to standard error "
                                        "follows (CTEST_FULL_OUTPUT):")
                          .replace("%1", QByteArray::number(exitCode));
    // Written by length, not as a C string, because the child's output may hold zero bytes.
    const QByteArray text = report >= 0 ? errors.mid(report) : errors;
    std::fprintf(stderr, "%s\n", heading.constData());
    std::fwrite(text.constData(), 1, size_t(text.size()), stderr);
    if (!text.endsWith('\n'))
        std::fputc('\n', stderr);
    std::fprintf(stderr, "End of the program's report.\n");
    std::fflush(stderr);
}

ProgramRun::~ProgramRun()
{
    // The child has to end while the members still exist: the finished handler uses them, and the
    // temporary folder is removed after this.
    stop();
}

QString ProgramRun::path(const QString& relative) const
{
    return QDir(m_root.path()).filePath(relative);
}

QString ProgramRun::configPath() const
{
    return path(QStringLiteral("config"));
}

QString ProgramRun::dataPath() const
{
    return path(QStringLiteral("data/Corvane/Vistrel"));
}

QString ProgramRun::settingsFile() const
{
    return QDir(configPath()).filePath(QStringLiteral("Corvane/Vistrel.conf"));
}

QString ProgramRun::sharedMemoryName() const
{
    // The process id separates test programs running side by side, the generation separates runs
    // within one: after two clear() calls a run named "tray" in process 812 uses "tray_812_2".
    return QStringLiteral("%1_%2_%3").arg(m_name).arg(QCoreApplication::applicationPid()).arg(m_generation);
}

void ProgramRun::clear()
{
    // Comes first, because a running child could go on writing into the folder while it is
    // emptied.
    stop();
    ++m_generation;
    const QDir root(m_root.path());
    for (const QString& entry : root.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        const QFileInfo info(root.filePath(entry));
        // isDir() follows links, so a link to a folder is removed as a file; recursing into it
        // would delete the contents of its target.
        if (info.isDir() && !info.isSymLink())
            QDir(info.filePath()).removeRecursively();
        else
            QFile::remove(info.filePath());
    }
}

bool ProgramRun::writeFile(const QString& path, const QByteArray& data) const
{
    QFile file(path);
    // The folder has to exist before open(), which creates the file but not its path. Existing
    // content is truncated.
    return QDir().mkpath(QFileInfo(path).path()) && file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

void ProgramRun::seedSettings(const QVariantMap& values) const
{
    QDir().mkpath(QFileInfo(settingsFile()).path());
    QSettings settings(settingsFile(), QSettings::IniFormat);
    settings.clear();
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        settings.setValue(it.key(), it.value());
    settings.sync();
}

QProcessEnvironment ProgramRun::environment(const QMap<QString, QString>& changes) const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), m_root.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configPath());
    environment.insert(QStringLiteral("XDG_DATA_HOME"), path(QStringLiteral("data")));
    environment.insert(QStringLiteral("VISTREL_SHARED_MEMORY_NAME"), sharedMemoryName());
    // Applied last, so a change can replace or remove even the profile's own values such as HOME.
    for (auto it = changes.cbegin(); it != changes.cend(); ++it) {
        if (it.value() == Unset)
            environment.remove(it.key());
        else
            environment.insert(it.key(), it.value());
    }
    return environment;
}

bool ProgramRun::start(const QString& program, const QStringList& arguments, const QMap<QString, QString>& changes)
{
    // QProcess refuses to start while a child is running. The output of the earlier run is dropped
    // next, so that waits cannot match its lines.
    stop();
    m_output.clear();
    m_process.setProcessEnvironment(environment(changes));
    m_process.start(program, arguments);
    return m_process.waitForStarted(30000);
}

void ProgramRun::stop()
{
    if (m_process.state() != QProcess::NotRunning) {
        // Set before the kill, because the finished signal can arrive inside waitForFinished(),
        // and reportEnd() compares against this value there.
        m_fatalSignal = SIGKILL;
        m_process.kill();
        m_process.waitForFinished();
    }
}

// Matches the text anywhere in the output collected since start(): a line printed before the call
// counts, and so does a longer line that begins with the wanted one.
bool ProgramRun::waitForLine(const QString& line, int timeoutMs)
{
    const QString wanted = QStringLiteral("scenario: ") + line;
    return poll([this, &wanted] { return output().contains(wanted); }, timeoutMs);
}

QString ProgramRun::output()
{
    // Reading drains the process's buffer, so the text is gathered in m_output and stays available
    // to later calls.
    m_output += QString::fromLocal8Bit(m_process.readAllStandardOutput());
    return m_output;
}

bool ProgramRun::waitForLog(const QString& text, int timeoutMs)
{
    return poll([this, &text] { return runLog().contains(text); }, timeoutMs);
}

bool ProgramRun::poll(const std::function<bool()>& done, int timeoutMs)
{
    QElapsedTimer elapsed;
    elapsed.start();
    while (elapsed.elapsed() < timeoutMs) {
        if (done())
            return true;
        // The child may have written its last output between the check above and its end, hence
        // one more look instead of a plain false.
        if (m_process.state() != QProcess::Running)
            return done();
        QTest::qWait(50);
    }
    return false;
}

QString ProgramRun::runLog() const
{
    const QDir crashes(QDir(dataPath()).filePath(QStringLiteral("crashes")));
    QString text;
    for (const QString& name : crashes.entryList({QStringLiteral("runtime_*.txt")}, QDir::Files, QDir::Name)) {
        QFile file(crashes.filePath(name));
        // The tail file fits the name pattern too and has to be left out by name.
        if (name != QLatin1String("runtime_tail.txt") && file.open(QIODevice::ReadOnly))
            text += QString::fromLocal8Bit(file.readAll());
    }
    return text;
}

// The sanitizers run the same work about three times slower: a bound on the program's own ending scales with it, as
// the test time-outs do.
#ifdef VISTREL_SANITIZED
constexpr int InstrumentedSlowdown = 3;
#else
constexpr int InstrumentedSlowdown = 1;
#endif

// In a sanitized build 5000 ms become 15000 ms. Call it while the child is still running:
// waitForFinished() gives false for one already known to have ended.
bool ProgramRun::endsNormallyWithin(int withinMs)
{
    return m_process.waitForFinished(withinMs * InstrumentedSlowdown) &&
           m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0;
}

// The signal is not noted in m_fatalSignal: the program is expected to handle it and exit with 0,
// and a death by it is reported like any crash.
bool ProgramRun::endsNormallyOn(int signalNumber, int withinMs)
{
    // A process that already ended has no id: kill(0) would reach this test's own process group.
    const qint64 pid = m_process.processId();
    if (pid <= 0)
        return false;
    ::kill(pid_t(pid), signalNumber);
    return endsNormallyWithin(withinMs);
}

bool ProgramRun::sendFatalSignal(int signalNumber)
{
    // A process that already ended has no id: kill(0) would reach this test's own process group.
    const qint64 pid = m_process.processId();
    if (pid <= 0)
        return false;
    m_fatalSignal = signalNumber;
    return ::kill(pid_t(pid), signalNumber) == 0;
}

QString ProgramRun::endDescription() const
{
    if (m_process.state() != QProcess::NotRunning)
        return QStringLiteral("the program is still running");
    if (m_process.exitStatus() == QProcess::CrashExit)
        return QStringLiteral("the program died of signal %1").arg(m_process.exitCode());
    return QStringLiteral("the program ended with status %1").arg(m_process.exitCode());
}
