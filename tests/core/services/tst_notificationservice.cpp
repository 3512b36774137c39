// test-labels: unit
#include "services/NotificationService.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"

#include <QCoreApplication>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QUuid>

class NotificationServiceTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void showToastStaysOutOfCentre();
    void addNotificationPutsNewestFirstAndCountsUnread();
    void addNotificationWithToastSharesIdAndDuration();
    void dismissToastRemovesOnlyThatToast();
    void dismissAllToastsEmitsOldestFirst();
    void dismissedKeyStaysDismissedAfterRestart();
    void repostWithSameKeyReplacesWithoutMarkingDismissed();
    void storedReadFlagArrivesRead();
    void markAsReadStoresReadFlag();
    void markAllAsReadWithNothingUnreadEmitsNothing();
    void clearNotificationsStoresNothing();
    void removeNotificationsWithKeyPrefixStoresNothing();
    void clearStoredNotificationStateForgetsOnlyThatFamily_data();
    void clearStoredNotificationStateForgetsOnlyThatFamily();
};

void NotificationServiceTest::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Corvane"));
    QCoreApplication::setApplicationName(QStringLiteral("Vistrel"));
}

void NotificationServiceTest::init()
{
    SettingsStore::instance()->clear();
    SettingsStore::instance()->sync();
}

void NotificationServiceTest::showToastStaysOutOfCentre()
{
    NotificationService service;
    QSignalSpy toasts(&service, &NotificationService::toastAdded);
    QSignalSpy unread(&service, &NotificationService::unreadCountChanged);
    QSignalSpy added(&service, &NotificationService::notificationAdded);

    const QString id = service.showToast(QStringLiteral("Saved"), QStringLiteral("Backup written"), {}, 3000);

    QVERIFY(!QUuid::fromString(id).isNull());
    QVERIFY(!id.contains(QLatin1Char('{')));
    QCOMPARE(toasts.count(), 1);
    const auto toast = toasts.first().first().value<Notification>();
    QCOMPARE(toast.id, id);
    QCOMPARE(toast.durationMs, 3000);
    QVERIFY(!toast.persistent);
    QVERIFY(toast.timestamp.isValid());
    QVERIFY(service.getNotifications().isEmpty());
    QCOMPARE(added.count(), 0);
    QCOMPARE(unread.count(), 0);
    QCOMPARE(service.getUnreadCount(), 0);
}

void NotificationServiceTest::addNotificationPutsNewestFirstAndCountsUnread()
{
    NotificationService service;
    QSignalSpy unread(&service, &NotificationService::unreadCountChanged);
    QSignalSpy toasts(&service, &NotificationService::toastAdded);

    const QString first = service.addNotification(QStringLiteral("One"), {}, {}, {}, false, 0);
    const QString second = service.addNotification(QStringLiteral("Two"), {}, {}, QStringLiteral("k2"), false, 0);

    const QList<Notification> centre = service.getNotifications();
    QCOMPARE(centre.size(), 2);
    QCOMPARE(centre.at(0).id, second);
    QCOMPARE(centre.at(1).id, first);
    QCOMPARE(centre.at(0).key, QStringLiteral("k2"));
    QVERIFY(centre.at(0).persistent);
    QCOMPARE(unread.count(), 2);
    QCOMPARE(unread.last().first().toInt(), 2);
    QVERIFY(service.hasUnread());
    QCOMPARE(toasts.count(), 0);
}

void NotificationServiceTest::addNotificationWithToastSharesIdAndDuration()
{
    NotificationService service;
    QSignalSpy toasts(&service, &NotificationService::toastAdded);

    const QString id = service.addNotification(QStringLiteral("Update"), QStringLiteral("1.9.1"), {}, {}, true, 0);

    QCOMPARE(toasts.count(), 1);
    const auto toast = toasts.first().first().value<Notification>();
    QCOMPARE(toast.id, id);
    QCOMPARE(toast.durationMs, 0);
    QCOMPARE(service.getNotifications().first().id, id);
    QCOMPARE(service.getToasts().size(), 1);
}

void NotificationServiceTest::dismissToastRemovesOnlyThatToast()
{
    NotificationService service;
    const QString a = service.showToast(QStringLiteral("a"), {}, {}, 3000);
    const QString b = service.showToast(QStringLiteral("b"), {}, {}, 3000);
    QSignalSpy dismissed(&service, &NotificationService::toastDismissed);

    service.dismissToast(QStringLiteral("absent"));
    QCOMPARE(dismissed.count(), 0);

    service.dismissToast(a);
    QCOMPARE(dismissed.count(), 1);
    QCOMPARE(dismissed.first().first().toString(), a);
    QCOMPARE(service.getToasts().size(), 1);
    QCOMPARE(service.getToasts().first().id, b);
}

void NotificationServiceTest::dismissAllToastsEmitsOldestFirst()
{
    NotificationService service;
    const QString a = service.showToast(QStringLiteral("a"), {}, {}, 3000);
    const QString b = service.addNotification(QStringLiteral("b"), {}, {}, {}, true, 5000);
    QSignalSpy dismissed(&service, &NotificationService::toastDismissed);

    service.dismissAllToasts();

    QCOMPARE(dismissed.count(), 2);
    QCOMPARE(dismissed.at(0).first().toString(), a);
    QCOMPARE(dismissed.at(1).first().toString(), b);
    QVERIFY(service.getToasts().isEmpty());
    QCOMPARE(service.getNotifications().size(), 1);
}

void NotificationServiceTest::dismissedKeyStaysDismissedAfterRestart()
{
    const QString key = QStringLiteral("device-update:gb-tessik:123:");
    {
        NotificationService service;
        const QString id = service.addNotification(QStringLiteral("Firmware"), {}, {}, key, true, 0);
        QVERIFY(!id.isEmpty());
        QSignalSpy dismissed(&service, &NotificationService::notificationDismissed);
        service.dismissNotification(id);
        QCOMPARE(dismissed.count(), 1);
        QVERIFY(service.getNotifications().isEmpty());
    }
    SettingsStore::instance()->sync();
    QCOMPARE(QSettings().value(SettingsKeys::notificationDismissedKey(key)).toBool(), true);

    NotificationService restarted;
    QSignalSpy added(&restarted, &NotificationService::notificationAdded);
    QSignalSpy toasts(&restarted, &NotificationService::toastAdded);
    QSignalSpy unread(&restarted, &NotificationService::unreadCountChanged);

    QVERIFY(restarted.addNotification(QStringLiteral("Firmware"), {}, {}, key, true, 0).isEmpty());
    QCOMPARE(added.count(), 0);
    QCOMPARE(toasts.count(), 0);
    QCOMPARE(unread.count(), 0);
    QVERIFY(restarted.getNotifications().isEmpty());
}

void NotificationServiceTest::repostWithSameKeyReplacesWithoutMarkingDismissed()
{
    const QString key = QStringLiteral("news-7");
    NotificationService service;
    const QString first = service.addNotification(QStringLiteral("Old text"), {}, {}, key, false, 0);
    QSignalSpy dismissed(&service, &NotificationService::notificationDismissed);

    const QString second = service.addNotification(QStringLiteral("New text"), {}, {}, key, false, 0);

    QVERIFY(!second.isEmpty());
    QCOMPARE(dismissed.count(), 1);
    QCOMPARE(dismissed.first().first().toString(), first);
    QCOMPARE(service.getNotifications().size(), 1);
    QCOMPARE(service.getNotifications().first().title, QStringLiteral("New text"));
    QVERIFY(!SettingsStore::instance()->contains(SettingsKeys::notificationDismissedKey(key)));

    const QString third = service.addNotification(QStringLiteral("Third"), {}, {}, key, false, 0);
    QVERIFY(!third.isEmpty());
    QCOMPARE(service.getNotifications().size(), 1);

    NotificationService restarted;
    QVERIFY(!restarted.addNotification(QStringLiteral("Again"), {}, {}, key, false, 0).isEmpty());
}

void NotificationServiceTest::storedReadFlagArrivesRead()
{
    SettingsStore::instance()->setValue(SettingsKeys::notificationReadKey(QStringLiteral("seen")), true);
    NotificationService service;
    QSignalSpy unread(&service, &NotificationService::unreadCountChanged);

    QVERIFY(!service.addNotification(QStringLiteral("Seen"), {}, {}, QStringLiteral("seen"), false, 0).isEmpty());

    QVERIFY(service.getNotifications().first().read);
    QCOMPARE(service.getUnreadCount(), 0);
    QCOMPARE(unread.count(), 1);
    QCOMPARE(unread.first().first().toInt(), 0);
}

void NotificationServiceTest::markAsReadStoresReadFlag()
{
    NotificationService service;
    const QString keyed = service.addNotification(QStringLiteral("Keyed"), {}, {}, QStringLiteral("r1"), false, 0);
    service.addNotification(QStringLiteral("Plain"), {}, {}, {}, false, 0);
    QSignalSpy unread(&service, &NotificationService::unreadCountChanged);

    service.markAsRead(keyed);
    QCOMPARE(unread.count(), 1);
    QCOMPARE(unread.first().first().toInt(), 1);
    QVERIFY(SettingsStore::instance()->getBool(SettingsKeys::notificationReadKey(QStringLiteral("r1")), false));

    service.markAsRead(keyed);
    QCOMPARE(unread.count(), 1);

    service.markAllAsRead();
    QCOMPARE(unread.count(), 2);
    QCOMPARE(unread.last().first().toInt(), 0);
    QVERIFY(!service.hasUnread());
}

void NotificationServiceTest::markAllAsReadWithNothingUnreadEmitsNothing()
{
    NotificationService service;
    QSignalSpy unread(&service, &NotificationService::unreadCountChanged);
    service.markAllAsRead();
    QCOMPARE(unread.count(), 0);
}

void NotificationServiceTest::clearNotificationsStoresNothing()
{
    NotificationService service;
    service.addNotification(QStringLiteral("a"), {}, {}, QStringLiteral("keep-a"), false, 0);
    QSignalSpy cleared(&service, &NotificationService::notificationsCleared);
    QSignalSpy unread(&service, &NotificationService::unreadCountChanged);

    service.clearNotifications();

    QCOMPARE(cleared.count(), 1);
    QCOMPARE(unread.count(), 1);
    QCOMPARE(unread.first().first().toInt(), 0);
    QVERIFY(service.getNotifications().isEmpty());
    QVERIFY(!service.addNotification(QStringLiteral("a"), {}, {}, QStringLiteral("keep-a"), false, 0).isEmpty());
}

void NotificationServiceTest::removeNotificationsWithKeyPrefixStoresNothing()
{
    NotificationService service;
    const QString older =
        service.addNotification(QStringLiteral("1"), {}, {}, QStringLiteral("device-update:a"), false, 0);
    const QString other = service.addNotification(QStringLiteral("2"), {}, {}, QStringLiteral("news"), false, 0);
    const QString newer =
        service.addNotification(QStringLiteral("3"), {}, {}, QStringLiteral("device-update:b"), false, 0);
    QSignalSpy dismissed(&service, &NotificationService::notificationDismissed);
    QSignalSpy unread(&service, &NotificationService::unreadCountChanged);

    service.removeNotificationsWithKeyPrefix(QStringLiteral("device-update:"));

    QCOMPARE(dismissed.count(), 2);
    QCOMPARE(dismissed.at(0).first().toString(), older);
    QCOMPARE(dismissed.at(1).first().toString(), newer);
    QCOMPARE(unread.count(), 1);
    QCOMPARE(service.getNotifications().size(), 1);
    QCOMPARE(service.getNotifications().first().id, other);
    QVERIFY(!SettingsStore::instance()->contains(
        SettingsKeys::notificationDismissedKey(QStringLiteral("device-update:a"))));

    service.removeNotificationsWithKeyPrefix(QStringLiteral("nothing-matches"));
    QCOMPARE(unread.count(), 2);
}

void NotificationServiceTest::clearStoredNotificationStateForgetsOnlyThatFamily_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QStringList>("family");
    QTest::addColumn<QStringList>("others");

    QTest::newRow("device updates")
        << QStringLiteral("device-update:")
        << QStringList{SettingsKeys::notificationDismissedKey(QStringLiteral("device-update:gb:1:hw2")),
                       SettingsKeys::notificationReadKey(QStringLiteral("device-update:sn:9:hw1"))}
        << QStringList{SettingsKeys::notificationDismissedKey(QStringLiteral("news-1")),
                       SettingsKeys::notificationReadKey(QStringLiteral("Device-update:x")),
                       QStringLiteral("device-update:not-a-notification")};
    // Keys are stored escaped; a prefix holding a slash or a percent sign must find them all the same.
    QTest::newRow("prefix with slash and percent")
        << QStringLiteral("news/50%/")
        << QStringList{SettingsKeys::notificationDismissedKey(QStringLiteral("news/50%/a")),
                       SettingsKeys::notificationReadKey(QStringLiteral("news/50%/b/c"))}
        << QStringList{SettingsKeys::notificationDismissedKey(QStringLiteral("news%2F50%25%2Fa")),
                       SettingsKeys::notificationReadKey(QStringLiteral("news/50/a")),
                       SettingsKeys::notificationReadKey(QStringLiteral("news-50%-a"))};
}

void NotificationServiceTest::clearStoredNotificationStateForgetsOnlyThatFamily()
{
    QFETCH(QString, prefix);
    QFETCH(QStringList, family);
    QFETCH(QStringList, others);

    SettingsStore* settings = SettingsStore::instance();
    for (const QString& key : family + others)
        settings->setValue(key, true);

    NotificationService service;
    service.clearStoredNotificationState(prefix);

    for (const QString& key : family)
        QVERIFY2(!settings->contains(key), qPrintable(key));
    for (const QString& key : others)
        QVERIFY2(settings->contains(key), qPrintable(key));
}

QTEST_GUILESS_MAIN(NotificationServiceTest)
#include "tst_notificationservice.moc"
