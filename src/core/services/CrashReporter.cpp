/*
 * Wraps the C interface of the crash reporter so that callers deal only in Qt types: text crosses
 * over as UTF-8 and maps become reporter objects. initialize() stores the upload address in a
 * file-level variable that uploadPendingReports() reads later, so an upload requested before it
 * does nothing. Breadcrumbs, contexts and the user are each built up as a value first and handed
 * over in one last call.
 */
#include "services/CrashReporter.h"

#include "services/BuildInfo.h"
#include "services/CrashReportApi.h"
#include "services/CrashReportUploader.h"
#include "services/LogTail.h"
#include "services/Paths.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"
#include "services/util.h"

#include <QDir>

namespace {

const char* levelText(CrashReporter::Level level)
{
    switch (level) {
    case CrashReporter::Debug:
        return "debug";
    case CrashReporter::Info:
        return "info";
    case CrashReporter::Warning:
        return "warning";
    case CrashReporter::Error:
        return "error";
    }
    // Reached only when a number outside the enum was cast to Level.
    return "info";
}

// Booleans, signed integers and floating-point numbers keep their type. Other types, unsigned
// integers included, take the default branch and become text, so a quint64 of 5 arrives as "5"; a
// type that toString() cannot convert becomes an empty string.
sentry_value_t contextValue(const QVariant& value)
{
    switch (value.metaType().id()) {
    case QMetaType::Bool:
        return sentry_value_new_bool(value.toBool());
    case QMetaType::Int:
    case QMetaType::LongLong:
        // Only the low 32 bits of a 64-bit value survive, as a signed number.
        return sentry_value_new_int32(static_cast<int32_t>(static_cast<quint32>(value.toLongLong())));
    case QMetaType::Double:
    case QMetaType::Float:
        return sentry_value_new_double(value.toDouble());
    default:
        return sentry_value_new_string(value.toString().toUtf8().constData());
    }
}

QString uploadAddress;

} // namespace

namespace CrashReporter {

// The reporter's options and the uploader both take the folder from here, so the two agree on
// where the reports lie.
QString databasePath()
{
    return QDir(Paths::getAppDataPath()).filePath(QStringLiteral("sentry-db"));
}

QString releaseName()
{
    return QStringLiteral("%1@%2+%3")
        .arg(QLatin1String(buildinfo::productName), util::getAppVersion(), QLatin1String(buildinfo::buildNumber));
}

void initialize()
{
    // The upload address is a setting, empty unless the user sets one: by default no report leaves the machine.
    uploadAddress =
        SettingsStore::instance()
            ->getString(SettingsKeys::CRASH_REPORT_UPLOAD_URL, SettingsKeys::DEFAULT_CRASH_REPORT_UPLOAD_URL)
            .trimmed();

    sentry_options_t* options = sentry_options_new();
    // Each toUtf8() result is a temporary that lives until the end of its own statement, so the
    // constData() pointer must not be kept for a later line.
    sentry_options_set_dsn(options, uploadAddress.toUtf8().constData());
    sentry_options_set_database_path(options, databasePath().toUtf8().constData());
    sentry_options_set_release(options, releaseName().toUtf8().constData());
    sentry_options_set_environment(options, util::getReleaseChannel().toUtf8().constData());
    const QString tailPath = getLogTailPath();
    // An empty tail path means that no log is attached; the rest of the setup goes on all the
    // same.
    if (!tailPath.isEmpty()) {
        sentry_options_add_attachment(options, tailPath.toUtf8().constData());
    }

    // Failure is only logged: the function returns nothing, so the caller carries on without
    // knowing.
    if (sentry_init(options) != 0) {
        qCritical() << "Failed to initialize crashpad";
    } else {
        qDebug() << "Crashpad initialized succesfully";
    }
    sentry_start_session();
}

void shutdown()
{
    // The session has to end while the reporter is still open, hence before the close.
    sentry_end_session();
    sentry_close();
}

// The address is empty both when none is set and when initialize() has not run; either way no
// uploader is created. No pointer to the uploader is kept here, so its lifetime rests on parent
// and on the uploader itself.
void uploadPendingReports(QObject* parent)
{
    if (uploadAddress.isEmpty()) {
        return;
    }
    auto* uploader = new CrashReportUploader(databasePath(), QUrl(uploadAddress), parent);
    uploader->start();
}

// Data values are all turned into text, so a count of 3 is stored as "3", unlike in setContext(),
// which keeps it a number. QVariantMap iterates in key order, so the entries are added sorted by
// key.
void addBreadcrumb(Level level, const QString& category, const QString& message, const QVariantMap& data)
{
    sentry_value_t breadcrumb = sentry_value_new_breadcrumb(levelText(level), message.toUtf8().constData());
    sentry_value_set_by_key(breadcrumb, "category", sentry_value_new_string(category.toUtf8().constData()));
    if (!data.isEmpty()) {
        sentry_value_t object = sentry_value_new_object();
        for (auto it = data.cbegin(); it != data.cend(); ++it) {
            sentry_value_set_by_key(object, it.key().toUtf8().constData(),
                                    sentry_value_new_string(it.value().toString().toUtf8().constData()));
        }
        sentry_value_set_by_key(breadcrumb, "data", object);
    }
    sentry_add_breadcrumb(breadcrumb);
}

void addInfoBreadcrumb(const QString& category, const QString& message, const QVariantMap& data)
{
    addBreadcrumb(Info, category, message, data);
}

void addWarningBreadcrumb(const QString& category, const QString& message, const QVariantMap& data)
{
    addBreadcrumb(Warning, category, message, data);
}

void addErrorBreadcrumb(const QString& category, const QString& message, const QVariantMap& data)
{
    addBreadcrumb(Error, category, message, data);
}

// An empty map still sets the context, as an object without members.
void setContext(const QString& name, const QVariantMap& values)
{
    sentry_value_t object = sentry_value_new_object();
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        sentry_value_set_by_key(object, it.key().toUtf8().constData(), contextValue(it.value()));
    }
    sentry_set_context(name.toUtf8().constData(), object);
}

void removeContext(const QString& name)
{
    sentry_remove_context(name.toUtf8().constData());
}

void setTag(const QString& key, const QString& value)
{
    sentry_set_tag(key.toUtf8().constData(), value.toUtf8().constData());
}

void removeTag(const QString& key)
{
    sentry_remove_tag(key.toUtf8().constData());
}

// Both members are set on each call, even when a string is empty.
void setUser(const QString& username, const QString& ipAddress)
{
    sentry_value_t user = sentry_value_new_object();
    sentry_value_set_by_key(user, "username", sentry_value_new_string(username.toUtf8().constData()));
    sentry_value_set_by_key(user, "ip_address", sentry_value_new_string(ipAddress.toUtf8().constData()));
    sentry_set_user(user);
}

void removeUser()
{
    sentry_remove_user();
}

} // namespace CrashReporter
