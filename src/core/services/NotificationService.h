#pragma once

#include "services/Notification.h"
#include "services/NotificationAction.h"

#include <QList>
#include <QObject>
#include <QString>

// The one source of toasts and notification-centre entries. GUI thread only: it has no lock of its own.
class NotificationService : public QObject
{
    Q_OBJECT

public:
    static NotificationService* instance();

    // Public for tests that need a fresh service over the same settings, as after a restart.
    explicit NotificationService(QObject* parent = nullptr);

    Notification createNotification(const QString& title, const QString& message,
                                    const QList<NotificationAction>& actions) const;
    QString showToast(const QString& title, const QString& message, const QList<NotificationAction>& actions,
                      int durationMs);
    QString addNotification(const QString& title, const QString& message, const QList<NotificationAction>& actions,
                            const QString& key, bool showToast, int toastDurationMs);

    void dismissToast(const QString& id);
    void dismissAllToasts();
    void dismissNotification(const QString& id);
    void dismissNotificationByKey(const QString& key);
    // The producer takes its entry back: unlike the user's dismissal nothing is stored, so the key stays postable.
    void withdrawNotification(const QString& id);
    void removeNotificationsWithKeyPrefix(const QString& prefix);
    void clearNotifications();
    void clearStoredNotificationState(const QString& keyPrefix);

    void markAsRead(const QString& id);
    void markAllAsRead();

    int getUnreadCount() const;
    bool hasUnread() const;
    QList<Notification> getNotifications() const;
    QList<Notification> getToasts() const;

signals:
    void toastAdded(Notification notification);
    void toastDismissed(QString id);
    void notificationAdded(Notification notification);
    void notificationDismissed(QString id);
    void unreadCountChanged(int count);
    void notificationsCleared();

private:
    // -1 when no centre entry carries the key.
    qsizetype indexOfKey(const QString& key) const;
    void removeCentreEntryAt(qsizetype index, bool rememberDismissal);

    QList<Notification> m_toasts;        // oldest first
    QList<Notification> m_notifications; // newest first
};
