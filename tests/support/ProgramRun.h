#pragma once

#include <QByteArray>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

#include <functional>

// The whole program as a child process, on a profile of its own in a temporary folder, for tests that look at it from
// outside: the lines it prints, its run log, the files it keeps and how it ends. The child is the built program or
// the test program itself running the program with a driver of its own, which prints its findings with report().
// When the child ends with a sanitizer report on its standard error, or dies of a signal this run did not send, the
// test's own standard error gets that report whole (or, without one, all the child wrote there), whatever the test
// checks afterwards; a child's standard error stays readable through process() as before.
class ProgramRun
{
public:
    // A value in environment changes that removes the variable.
    static inline const QString Unset = QStringLiteral("<unset>");

    // One line "scenario: <line>" on standard output, for the test to wait for.
    static void report(const QString& line);

    // The name tells the test's shared memory segments apart from other tests'.
    explicit ProgramRun(const QString& name);
    ~ProgramRun();
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    bool isValid() const { return m_root.isValid(); }
    QString root() const { return m_root.path(); }
    QString path(const QString& relative) const;
    QString configPath() const;
    QString dataPath() const;
    QString settingsFile() const;
    // Changes at every clear(), so that no run meets a segment an earlier one left.
    QString sharedMemoryName() const;

    // Ends a program still running and empties the folder.
    void clear();
    // Makes the folders on the way.
    bool writeFile(const QString& path, const QByteArray& data) const;
    // The stored settings become these and only these.
    void seedSettings(const QVariantMap& values) const;

    QProcess& process() { return m_process; }
    // The system's environment with the profile's folders, and the changes (Unset removes a variable).
    QProcessEnvironment environment(const QMap<QString, QString>& changes = {}) const;
    // Ends a program still running first; false when it does not start.
    bool start(const QString& program, const QStringList& arguments, const QMap<QString, QString>& changes = {});
    // Ends a program still running.
    void stop();

    // Until the child reported the line; false when it ended first or the time ran out.
    bool waitForLine(const QString& line, int timeoutMs);
    // All the child printed on standard output so far.
    QString output();
    // Until the run log holds the text; the program's ending ends the wait too.
    bool waitForLog(const QString& text, int timeoutMs = 60000);
    // Every run log the program wrote in this profile, oldest first.
    QString runLog() const;
    // True when the program ends normally with status 0 within the time.
    bool endsNormallyWithin(int withinMs);
    // Sends the signal, then as endsNormallyWithin().
    bool endsNormallyOn(int signalNumber, int withinMs = 5000);
    // Sends a signal the program is meant to die of: that death is the test's to judge and is not reported.
    bool sendFatalSignal(int signalNumber);
    // How the last run stands, for a failure message: still running, its exit code, or the signal that ended it.
    QString endDescription() const;

private:
    // Where the child's sanitizer report begins in its standard error, or -1.
    static qsizetype sanitizerReportStart(const QByteArray& errors);
    void reportEnd(int exitCode, QProcess::ExitStatus status);

    // Until done() holds; the program's ending ends the wait with one last look. Keeps this thread's events flowing,
    // so that a fake service the test serves to the child answers meanwhile.
    bool poll(const std::function<bool()>& done, int timeoutMs);

    QTemporaryDir m_root;
    QString m_name;
    int m_generation = 0;
    QProcess m_process;
    QString m_output;
    // The signal stop() or sendFatalSignal() sent the running child: a death by it is not reported.
    int m_fatalSignal = 0;
};
