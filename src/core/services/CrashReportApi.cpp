/*
 * Implements the crash-report functions on top of reference-counted value nodes, the in-memory
 * scope and the crash-signal handler. A value is a handle: copying it shares the node, so
 * functions that take a value by copy still change the caller's data. Options are collected first
 * and consumed by sentry_init, which prepares the folder, installs the handler and then sets the
 * release. Tags, contexts, user and breadcrumbs may be set before that; the scope keeps them and
 * publishes them once the handler is installed.
 */
#include "services/CrashReportApi.h"

#include "services/CrashReportScope.h"
#include "services/CrashSignalHandler.h"
#include "services/CrashValueNode.h"
#include "services/Paths.h"

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QString>
#include <QStringList>
#include <QUuid>

// Holds copies of the caller's strings, so those may be freed as soon as a setter returns. An
// instance ends in either sentry_options_free or sentry_init.
struct sentry_options_s
{
    QByteArray dsn;
    QByteArray databasePath;
    QByteArray release;
    QByteArray environment;
    QList<QByteArray> attachments;
};

namespace {

// Makes a new node on each call, even for a null value. A default sentry_value_t has no node at
// all; the readers below treat both as null, which is why they test the node first.
sentry_value_t newValue(sentry_value_type_t type)
{
    auto node = std::make_shared<CrashValueNode>();
    node->type = type;
    return sentry_value_t{std::move(node)};
}

QByteArray textOf(const char* text)
{
    return text ? QByteArray(text) : QByteArray();
}

} // namespace

sentry_value_t sentry_value_new_null()
{
    return newValue(SENTRY_VALUE_TYPE_NULL);
}

sentry_value_t sentry_value_new_bool(int value)
{
    sentry_value_t result = newValue(SENTRY_VALUE_TYPE_BOOL);
    result.node->boolValue = value != 0;
    return result;
}

sentry_value_t sentry_value_new_int32(int32_t value)
{
    sentry_value_t result = newValue(SENTRY_VALUE_TYPE_INT32);
    result.node->intValue = value;
    return result;
}

sentry_value_t sentry_value_new_double(double value)
{
    sentry_value_t result = newValue(SENTRY_VALUE_TYPE_DOUBLE);
    result.node->doubleValue = value;
    return result;
}

// A null pointer gives an empty string value, not a null value, so sentry_value_is_null answers 0
// for it.
sentry_value_t sentry_value_new_string(const char* value)
{
    sentry_value_t result = newValue(SENTRY_VALUE_TYPE_STRING);
    result.node->stringValue = textOf(value);
    return result;
}

sentry_value_t sentry_value_new_list()
{
    return newValue(SENTRY_VALUE_TYPE_LIST);
}

sentry_value_t sentry_value_new_object()
{
    return newValue(SENTRY_VALUE_TYPE_OBJECT);
}

// A null type or message leaves that member out instead of storing an empty text. The time is
// taken here, in UTC with milliseconds, not when the breadcrumb reaches the scope.
sentry_value_t sentry_value_new_breadcrumb(const char* type, const char* message)
{
    sentry_value_t result = sentry_value_new_object();
    const QByteArray timestamp = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toUtf8();
    sentry_value_set_by_key(result, "timestamp", sentry_value_new_string(timestamp.constData()));
    if (type) {
        sentry_value_set_by_key(result, "type", sentry_value_new_string(type));
    }
    if (message) {
        sentry_value_set_by_key(result, "message", sentry_value_new_string(message));
    }
    return result;
}

// Returns 0 on success and 1 when the value is not an object or the key is null. The member is
// stored as a shared handle, so changing it later also changes what the object holds.
int sentry_value_set_by_key(sentry_value_t value, const char* key, sentry_value_t member)
{
    if (!value.node || value.node->type != SENTRY_VALUE_TYPE_OBJECT || !key) {
        return 1;
    }
    const QByteArray name(key);
    // Replacing in place keeps keys unique and in the order of first insertion: setting a, b and
    // then a again leaves a before b, with the new value.
    for (auto& [existingKey, existing] : value.node->members) {
        if (existingKey == name) {
            existing = std::move(member);
            return 0;
        }
    }
    value.node->members.emplace_back(name, std::move(member));
    return 0;
}

// Returns 1 and drops the item when the value is not a list. Unlike keys, equal items are all
// kept.
int sentry_value_append(sentry_value_t value, sentry_value_t item)
{
    if (!value.node || value.node->type != SENTRY_VALUE_TYPE_LIST) {
        return 1;
    }
    value.node->items.push_back(std::move(item));
    return 0;
}

// Returns the stored handle itself, so changes made through it reach the object. A missing key or
// a value that is not an object yields a null value, which lets lookups be nested without a check
// in between.
sentry_value_t sentry_value_get_by_key(sentry_value_t value, const char* key)
{
    if (value.node && value.node->type == SENTRY_VALUE_TYPE_OBJECT && key) {
        const QByteArray name(key);
        for (const auto& [existingKey, existing] : value.node->members) {
            if (existingKey == name) {
                return existing;
            }
        }
    }
    return sentry_value_new_null();
}

sentry_value_type_t sentry_value_get_type(sentry_value_t value)
{
    return value.node ? value.node->type : SENTRY_VALUE_TYPE_NULL;
}

// Counts items, members or, for a string, bytes and not characters: a two-byte UTF-8 letter counts
// as 2. Numbers, booleans and null have length 0.
size_t sentry_value_get_length(sentry_value_t value)
{
    if (!value.node) {
        return 0;
    }
    switch (value.node->type) {
    case SENTRY_VALUE_TYPE_LIST:
        return value.node->items.size();
    case SENTRY_VALUE_TYPE_OBJECT:
        return value.node->members.size();
    case SENTRY_VALUE_TYPE_STRING:
        return size_t(value.node->stringValue.size());
    default:
        return 0;
    }
}

// The text belongs to the node, so the caller must keep a handle to the value for as long as it
// uses the pointer. Other types give an empty text, never null.
const char* sentry_value_as_string(sentry_value_t value)
{
    if (value.node && value.node->type == SENTRY_VALUE_TYPE_STRING) {
        return value.node->stringValue.constData();
    }
    return "";
}

// A double loses its fraction towards zero: 2.9 gives 2 and -2.9 gives -2. Strings and booleans
// are not converted and give 0.
int32_t sentry_value_as_int32(sentry_value_t value)
{
    if (!value.node) {
        return 0;
    }
    if (value.node->type == SENTRY_VALUE_TYPE_INT32) {
        return value.node->intValue;
    }
    if (value.node->type == SENTRY_VALUE_TYPE_DOUBLE) {
        return int32_t(value.node->doubleValue);
    }
    return 0;
}

double sentry_value_as_double(sentry_value_t value)
{
    if (!value.node) {
        return 0.0;
    }
    if (value.node->type == SENTRY_VALUE_TYPE_DOUBLE) {
        return value.node->doubleValue;
    }
    if (value.node->type == SENTRY_VALUE_TYPE_INT32) {
        return value.node->intValue;
    }
    return 0.0;
}

// Strings, lists and objects count as true when they are not empty, so the string "0" is true
// while the number 0 is false.
int sentry_value_is_true(sentry_value_t value)
{
    if (!value.node) {
        return 0;
    }
    switch (value.node->type) {
    case SENTRY_VALUE_TYPE_BOOL:
        return value.node->boolValue ? 1 : 0;
    case SENTRY_VALUE_TYPE_INT32:
        return value.node->intValue != 0;
    case SENTRY_VALUE_TYPE_DOUBLE:
        return value.node->doubleValue != 0.0;
    case SENTRY_VALUE_TYPE_NULL:
        return 0;
    default:
        return sentry_value_get_length(value) > 0;
    }
}

int sentry_value_is_null(sentry_value_t value)
{
    return sentry_value_get_type(value) == SENTRY_VALUE_TYPE_NULL;
}

// Values are reference-counted by their handles; these exist so that callers can keep the usual call pattern.
void sentry_value_incref(sentry_value_t)
{
}
void sentry_value_decref(sentry_value_t)
{
}

sentry_options_t* sentry_options_new()
{
    return new sentry_options_s;
}

// Only for options that were not passed to sentry_init, which deletes them itself. Null is
// accepted.
void sentry_options_free(sentry_options_t* options)
{
    delete options;
}

void sentry_options_set_dsn(sentry_options_t* options, const char* dsn)
{
    if (options) {
        options->dsn = textOf(dsn);
    }
}

void sentry_options_set_database_path(sentry_options_t* options, const char* path)
{
    if (options) {
        options->databasePath = textOf(path);
    }
}

void sentry_options_set_release(sentry_options_t* options, const char* release)
{
    if (options) {
        options->release = textOf(release);
    }
}

void sentry_options_set_environment(sentry_options_t* options, const char* environment)
{
    if (options) {
        options->environment = textOf(environment);
    }
}

// A null path is skipped, whereas the setters above store an empty text for null. Paths keep the
// order in which they were added.
void sentry_options_add_attachment(sentry_options_t* options, const char* path)
{
    if (options && path) {
        options->attachments.append(QByteArray(path));
    }
}

// The options are gone after this call even when it returns 1, so the caller must neither use nor
// free them again.
int sentry_init(sentry_options_t* options)
{
    if (!options) {
        return 1;
    }
    const QString databasePath = QString::fromUtf8(options->databasePath);
    QStringList attachments;
    for (const QByteArray& attachment : std::as_const(options->attachments)) {
        attachments.append(QString::fromUtf8(attachment));
    }
    // What is needed later is copied out before the delete, which comes ahead of the steps that
    // can fail so that each of those exits has released the options.
    const QByteArray release = options->release;
    const QByteArray environment = options->environment;
    delete options;

    if (databasePath.isEmpty() || !Paths::makePrivateFolder(databasePath)) {
        return 1;
    }
    const QByteArray eventId = QUuid::createUuid().toString(QUuid::Id128).toLatin1();
    if (!CrashSignalHandler::install(databasePath, attachments, eventId)) {
        return 1;
    }
    // Must follow the installation: the scope publishes nothing without a handler, and this call
    // hands over the whole scope, including tags and contexts set before sentry_init.
    CrashReportScope::instance().setRelease(release, environment);
    return 0;
}

// Removes the handler but leaves the scope filled, so a later sentry_init publishes the earlier
// tags and contexts again.
int sentry_close()
{
    CrashSignalHandler::uninstall();
    return 0;
}

// Sessions are not tracked: a report is written for a crash whether or not a session runs.
void sentry_start_session()
{
}

void sentry_end_session()
{
}

void sentry_add_breadcrumb(sentry_value_t breadcrumb)
{
    CrashReportScope::instance().addBreadcrumb(breadcrumb);
}

// The scope keeps the same node and serialises it again on each later change, possibly from
// another thread. Finish building the value before passing it in; a later edit is not published by
// itself.
void sentry_set_context(const char* key, sentry_value_t value)
{
    if (key) {
        CrashReportScope::instance().setContext(QByteArray(key), value);
    }
}

void sentry_remove_context(const char* key)
{
    if (key) {
        CrashReportScope::instance().removeContext(QByteArray(key));
    }
}

// A null value stores the tag with an empty text; only sentry_remove_tag takes it away.
void sentry_set_tag(const char* key, const char* value)
{
    if (key) {
        CrashReportScope::instance().setTag(QByteArray(key), textOf(value));
    }
}

void sentry_remove_tag(const char* key)
{
    if (key) {
        CrashReportScope::instance().removeTag(QByteArray(key));
    }
}

void sentry_set_user(sentry_value_t user)
{
    CrashReportScope::instance().setUser(user);
}

void sentry_remove_user()
{
    CrashReportScope::instance().removeUser();
}
