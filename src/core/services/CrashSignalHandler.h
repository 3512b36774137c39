#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Writes a JSON report and copies the attachments into "<database>/reports" when the process receives SIGSEGV,
// SIGABRT, SIGBUS, SIGILL or SIGFPE. Everything the handler needs (paths, the serialised scope) is prepared before
// the crash; the handler itself uses only async-signal-safe calls.
class CrashSignalHandler
{
public:
    static bool install(const QString& databasePath, const QStringList& attachments, const QByteArray& eventId);
    static void uninstall();
    static bool isInstalled();

    // scopeJson is a JSON object; its members are written at the top level of a report.
    static void publishScope(const QByteArray& scopeJson);

    static QString reportsPath(const QString& databasePath);
};
