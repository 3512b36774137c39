/*
 * Keeps two separate lists, short-lived toasts and notification-centre entries, and announces each
 * change by signal. An entry with a key also has dismissed and read flags in the settings store,
 * which outlive the entry and decide what happens when the key is posted again. Entries without a
 * key leave nothing in the store. Lists are changed before the matching signal goes out, so a slot
 * that asks the service back sees the new state.
 */
#include "services/NotificationService.h"

#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"

#include <QUuid>

NotificationService* NotificationService::instance()
{
    static NotificationService service;
    return &service;
}

NotificationService::NotificationService(QObject* parent) : QObject(parent)
{
    // Queued signal connections and QSignalSpy need the type registered to carry a Notification
    // argument.
    qRegisterMetaType<Notification>("Notification");
}

Notification NotificationService::createNotification(const QString& title, const QString& message,
                                                     const QList<NotificationAction>& actions) const
{
    Notification notification;
    notification.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    notification.title = title;
    notification.message = message;
    notification.actions = actions;
    notification.timestamp = QDateTime::currentDateTime();
    return notification;
}

// Adds to the toast list only: no centre entry, no key and no effect on the unread count. The
// returned id is what dismissToast expects.
QString NotificationService::showToast(const QString& title, const QString& message,
                                       const QList<NotificationAction>& actions, int durationMs)
{
    Notification notification = createNotification(title, message, actions);
    notification.durationMs = durationMs;
    m_toasts.append(notification);
    emit toastAdded(notification);
    return notification.id;
}

// Posts a centre entry and, on request, a toast with the same id. An empty result means that the
// user dismissed this key earlier, and neither is shown. An empty key skips the store and replaces
// nothing, so such posts pile up.
QString NotificationService::addNotification(const QString& title, const QString& message,
                                             const QList<NotificationAction>& actions, const QString& key,
                                             bool showToast, int toastDurationMs)
{
    SettingsStore* settings = SettingsStore::instance();
    bool read = false;
    if (!key.isEmpty()) {
        if (settings->getBool(SettingsKeys::notificationDismissedKey(key), false))
            return {};
        // A repost replaces the earlier entry; it is not the user's dismissal, so the key must stay postable.
        const qsizetype earlier = indexOfKey(key);
        if (earlier >= 0)
            removeCentreEntryAt(earlier, false);
        // A reposted key that was read before comes back as read and does not raise the unread
        // count.
        read = settings->getBool(SettingsKeys::notificationReadKey(key), false);
    }

    Notification notification = createNotification(title, message, actions);
    notification.key = key;
    notification.persistent = true;
    notification.read = read;
    m_notifications.prepend(notification);
    emit notificationAdded(notification);
    emit unreadCountChanged(getUnreadCount());

    if (showToast) {
        // Set after the centre list took its copy, so the centre entry keeps the default duration
        // and only the toast carries this one.
        notification.durationMs = toastDurationMs;
        m_toasts.append(notification);
        emit toastAdded(notification);
    }
    return notification.id;
}

// Leaves a centre entry with the same id in place; an unknown id does nothing and emits nothing.
void NotificationService::dismissToast(const QString& id)
{
    for (qsizetype i = 0; i < m_toasts.size(); ++i) {
        if (m_toasts.at(i).id == id) {
            m_toasts.removeAt(i);
            emit toastDismissed(id);
            return;
        }
    }
}

void NotificationService::dismissAllToasts()
{
    // Takes one toast out before announcing it and tests the list afresh each round, so a slot may
    // change the list meanwhile.
    while (!m_toasts.isEmpty()) {
        const QString id = m_toasts.takeFirst().id;
        emit toastDismissed(id);
    }
}

// The user's dismissal: for an entry with a key it is stored, and addNotification then refuses
// that key until the flag is cleared.
void NotificationService::dismissNotification(const QString& id)
{
    for (qsizetype i = 0; i < m_notifications.size(); ++i) {
        if (m_notifications.at(i).id == id) {
            removeCentreEntryAt(i, true);
            return;
        }
    }
}

void NotificationService::dismissNotificationByKey(const QString& key)
{
    // Entries posted without a key hold an empty one, so an empty search would hit the first of
    // them.
    if (key.isEmpty())
        return;
    const qsizetype index = indexOfKey(key);
    if (index >= 0)
        removeCentreEntryAt(index, true);
}

void NotificationService::withdrawNotification(const QString& id)
{
    for (qsizetype i = 0; i < m_notifications.size(); ++i) {
        if (m_notifications.at(i).id == id) {
            removeCentreEntryAt(i, false);
            return;
        }
    }
}

qsizetype NotificationService::indexOfKey(const QString& key) const
{
    for (qsizetype i = 0; i < m_notifications.size(); ++i) {
        if (m_notifications.at(i).key == key)
            return i;
    }
    return -1;
}

// Common exit for single centre entries. The index must be valid; rememberDismissal separates the
// user's dismissal from a withdrawal or repost.
void NotificationService::removeCentreEntryAt(qsizetype index, bool rememberDismissal)
{
    // Taken out as a copy, because the key and id are still needed after the entry has left the
    // list.
    const Notification removed = m_notifications.takeAt(index);
    if (rememberDismissal && !removed.key.isEmpty())
        SettingsStore::instance()->setValue(SettingsKeys::notificationDismissedKey(removed.key), true);
    emit notificationDismissed(removed.id);
    emit unreadCountChanged(getUnreadCount());
}

void NotificationService::removeNotificationsWithKeyPrefix(const QString& prefix)
{
    if (prefix.isEmpty())
        return;
    // Runs backwards so that a removal shifts only entries already visited. The stored flags stay;
    // clearStoredNotificationState handles those.
    for (qsizetype i = m_notifications.size() - 1; i >= 0; --i) {
        if (m_notifications.at(i).key.startsWith(prefix, Qt::CaseSensitive)) {
            const QString id = m_notifications.takeAt(i).id;
            emit notificationDismissed(id);
        }
    }
    emit unreadCountChanged(getUnreadCount());
}

// Empties the centre with one signal instead of one per entry. No dismissal is stored, so the keys
// stay postable, and toasts are untouched.
void NotificationService::clearNotifications()
{
    m_notifications.clear();
    emit notificationsCleared();
    emit unreadCountChanged(0);
}

void NotificationService::clearStoredNotificationState(const QString& keyPrefix)
{
    // Every key starts with the empty prefix, so going on would wipe the flags of all
    // notifications.
    if (keyPrefix.isEmpty())
        return;
    SettingsStore* settings = SettingsStore::instance();
    // The stored keys carry the notification key escaped, so the family's prefix must be escaped the same way.
    const QString storedPrefix = SettingsKeys::NOTIFICATION_PREFIX + SettingsKeys::escapeKeyPart(keyPrefix);
    // Iterates over a list of the keys, not over the store itself, since entries are removed on
    // the way.
    const QStringList keys = settings->allKeys();
    for (const QString& key : keys) {
        if (key.startsWith(storedPrefix, Qt::CaseSensitive))
            settings->remove(key);
    }
}

void NotificationService::markAsRead(const QString& id)
{
    for (Notification& notification : m_notifications) {
        // An entry already read matches nothing here, so a second call writes no setting and emits
        // no signal.
        if (notification.id == id && !notification.read) {
            notification.read = true;
            if (!notification.key.isEmpty())
                SettingsStore::instance()->setValue(SettingsKeys::notificationReadKey(notification.key), true);
            emit unreadCountChanged(getUnreadCount());
            return;
        }
    }
}

void NotificationService::markAllAsRead()
{
    bool changed = false;
    for (Notification& notification : m_notifications) {
        if (notification.read)
            continue;
        notification.read = true;
        if (!notification.key.isEmpty())
            SettingsStore::instance()->setValue(SettingsKeys::notificationReadKey(notification.key), true);
        changed = true;
    }
    // One signal covers the whole pass; after the loop no entry is unread, so 0 needs no recount.
    if (changed)
        emit unreadCountChanged(0);
}

// Counted afresh on each call, so there is no separate counter to keep in step with the list.
int NotificationService::getUnreadCount() const
{
    int count = 0;
    for (const Notification& notification : m_notifications) {
        if (!notification.read)
            ++count;
    }
    return count;
}

bool NotificationService::hasUnread() const
{
    return getUnreadCount() > 0;
}

QList<Notification> NotificationService::getNotifications() const
{
    return m_notifications;
}

QList<Notification> NotificationService::getToasts() const
{
    return m_toasts;
}
