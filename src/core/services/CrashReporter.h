#pragma once

#include <QString>
#include <QVariantMap>

class QObject;

// The program's voice towards the crash reporter: Qt values in, reporter values out. Callable from any thread,
// before or after initialize() (without it nothing is ever written).
namespace CrashReporter {

enum Level
{
    Debug = 0,
    Info = 1,
    Warning = 2,
    Error = 3
};

// Options, init ("Failed to initialize crashpad" / "Crashpad initialized succesfully") and the session start.
// Needs the application's organisation and name set, and the log tail path fixed.
void initialize();
// Ends the session and closes the reporter.
void shutdown();
// Sends the reports left by earlier crashes when an upload address is set; needs a running application.
void uploadPendingReports(QObject* parent);

QString databasePath();
QString releaseName();

void addBreadcrumb(Level level, const QString& category, const QString& message, const QVariantMap& data = {});
void addInfoBreadcrumb(const QString& category, const QString& message, const QVariantMap& data = {});
void addWarningBreadcrumb(const QString& category, const QString& message, const QVariantMap& data = {});
void addErrorBreadcrumb(const QString& category, const QString& message, const QVariantMap& data = {});
void setContext(const QString& name, const QVariantMap& values);
void removeContext(const QString& name);
void setTag(const QString& key, const QString& value);
void removeTag(const QString& key);
void setUser(const QString& username, const QString& ipAddress);
void removeUser();

} // namespace CrashReporter
