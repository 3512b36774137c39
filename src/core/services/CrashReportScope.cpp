/*
 * Collects the data that accompanies a crash and turns it into JSON. Each change takes the mutex,
 * edits one part and passes a full new snapshot to the crash-signal handler before unlocking, so
 * snapshots arrive in the same order as the changes. The functions ending in Locked expect the
 * mutex to be held already. It is not recursive, so a public method must not call another one
 * while holding it.
 */
#include "services/CrashReportScope.h"

#include "services/CrashSignalHandler.h"
#include "services/CrashValueNode.h"

#include <QMutexLocker>

// C++ makes the first call thread-safe, so threads may race to create the scope.
CrashReportScope& CrashReportScope::instance()
{
    static CrashReportScope scope;
    return scope;
}

void CrashReportScope::setRelease(const QByteArray& release, const QByteArray& environment)
{
    QMutexLocker locker(&m_mutex);
    m_release = release;
    m_environment = environment;
    publishLocked();
}

void CrashReportScope::setTag(const QByteArray& key, const QByteArray& value)
{
    QMutexLocker locker(&m_mutex);
    m_tags[key] = value;
    publishLocked();
}

// Removing an unknown key changes nothing but still publishes.
void CrashReportScope::removeTag(const QByteArray& key)
{
    QMutexLocker locker(&m_mutex);
    m_tags.erase(key);
    publishLocked();
}

void CrashReportScope::setContext(const QByteArray& key, const sentry_value_t& value)
{
    QMutexLocker locker(&m_mutex);
    m_contexts[key] = value;
    publishLocked();
}

void CrashReportScope::removeContext(const QByteArray& key)
{
    QMutexLocker locker(&m_mutex);
    m_contexts.erase(key);
    publishLocked();
}

void CrashReportScope::setUser(const sentry_value_t& user)
{
    QMutexLocker locker(&m_mutex);
    m_user = user;
    publishLocked();
}

// An empty handle, unlike a null value with a node, makes toJsonLocked leave the user out.
void CrashReportScope::removeUser()
{
    QMutexLocker locker(&m_mutex);
    m_user = sentry_value_t{};
    publishLocked();
}

void CrashReportScope::addBreadcrumb(const sentry_value_t& breadcrumb)
{
    QMutexLocker locker(&m_mutex);
    m_breadcrumbs.push_back(breadcrumb);
    // Drops the oldest entries first: the 101st breadcrumb pushes out the first, leaving 100.
    while (m_breadcrumbs.size() > maxBreadcrumbs) {
        m_breadcrumbs.pop_front();
    }
    publishLocked();
}

// Release and environment stay, as they describe the build and not the session's data.
void CrashReportScope::clear()
{
    QMutexLocker locker(&m_mutex);
    m_tags.clear();
    m_contexts.clear();
    m_user = sentry_value_t{};
    m_breadcrumbs.clear();
    publishLocked();
}

QByteArray CrashReportScope::toJson() const
{
    QMutexLocker locker(&m_mutex);
    return toJsonLocked();
}

void CrashReportScope::publish()
{
    QMutexLocker locker(&m_mutex);
    publishLocked();
}

// Writes the JSON by hand. The first flag puts a comma before each entry but the first, so an
// empty group becomes {} or [] and two tags become {"a":"1","b":"2"}. Tags and contexts come out
// sorted by key because they are kept in maps.
QByteArray CrashReportScope::toJsonLocked() const
{
    QByteArray out = "{\"release\":";
    CrashValueNode::appendJsonString(out, m_release);
    out += ",\"environment\":";
    CrashValueNode::appendJsonString(out, m_environment);
    out += ",\"tags\":{";
    bool first = true;
    for (const auto& [key, value] : m_tags) {
        if (!first) {
            out += ',';
        }
        first = false;
        CrashValueNode::appendJsonString(out, key);
        out += ':';
        CrashValueNode::appendJsonString(out, value);
    }
    out += "},\"contexts\":{";
    first = true;
    for (const auto& [key, value] : m_contexts) {
        if (!first) {
            out += ',';
        }
        first = false;
        CrashValueNode::appendJsonString(out, key);
        out += ':';
        out += CrashValueNode::toJson(value);
    }
    out += '}';
    // Without a user the whole member is missing, so its comma is written here together with the
    // name.
    if (m_user.node) {
        out += ",\"user\":";
        out += CrashValueNode::toJson(m_user);
    }
    out += ",\"breadcrumbs\":[";
    first = true;
    for (const sentry_value_t& breadcrumb : m_breadcrumbs) {
        if (!first) {
            out += ',';
        }
        first = false;
        out += CrashValueNode::toJson(breadcrumb);
    }
    out += "]}";
    return out;
}

// Without a handler the serialising is skipped; the data stays in the members and goes out with
// the first publish after installation.
void CrashReportScope::publishLocked()
{
    if (CrashSignalHandler::isInstalled()) {
        CrashSignalHandler::publishScope(toJsonLocked());
    }
}
