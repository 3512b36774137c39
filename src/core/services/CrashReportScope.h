#pragma once

#include "services/CrashReportApi.h"

#include <QByteArray>
#include <QMutex>

#include <deque>
#include <map>

// What a crash report carries besides the crash itself. Any thread may change it; each change re-serialises the
// scope for the crash-signal handler, which cannot format anything once the process has crashed.
class CrashReportScope
{
public:
    static constexpr size_t maxBreadcrumbs = 100;

    static CrashReportScope& instance();

    void setRelease(const QByteArray& release, const QByteArray& environment);
    void setTag(const QByteArray& key, const QByteArray& value);
    void removeTag(const QByteArray& key);
    void setContext(const QByteArray& key, const sentry_value_t& value);
    void removeContext(const QByteArray& key);
    void setUser(const sentry_value_t& user);
    void removeUser();
    void addBreadcrumb(const sentry_value_t& breadcrumb);
    void clear();

    // {"release":...,"environment":...,"tags":{...},"contexts":{...},"user":{...},"breadcrumbs":[...]}
    QByteArray toJson() const;
    void publish();

private:
    QByteArray toJsonLocked() const;
    void publishLocked();

    mutable QMutex m_mutex;
    QByteArray m_release;
    QByteArray m_environment;
    std::map<QByteArray, QByteArray> m_tags;
    std::map<QByteArray, sentry_value_t> m_contexts;
    sentry_value_t m_user;
    std::deque<sentry_value_t> m_breadcrumbs;
};
