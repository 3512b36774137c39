// test-labels: integration
// test-timeout: 180
#include "services/AnnouncementService.h"
#include "services/NotificationService.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"
#include "support/LoopbackHttpServer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

using ReaderMap = QMap<QString, quint16>;

class OpenedUrls : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> urls;

public slots:
    void open(const QUrl& url) { urls.append(url); }
};

class AnnouncementServiceTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void firstRequestCarriesVersionPlatformAndHeader();
    void requestListsConnectedReaderTypes_data();
    void requestListsConnectedReaderTypes();
    void announcementsReachCentreByPriorityWithoutToast();
    void announcementSeenInEarlierPollIsNotPostedAgain();
    void idGivenTwiceInOneReplyIsPostedOnce();
    void dismissedAnnouncementStaysAwayAfterRestart();
    void actionNeedsLabelAndUrl_data();
    void actionNeedsLabelAndUrl();
    void actionOpensOnlyHttpsUrlWithHost_data();
    void actionOpensOnlyHttpsUrlWithHost();
    void serviceAddressThePolicyRefusesIsNotAsked_data();
    void serviceAddressThePolicyRefusesIsNotAsked();
    void badReplyPostsNothing_data();
    void badReplyPostsNothing();
    void silentServerIsGivenUp();
    void oversizedReplyIsRefused_data();
    void oversizedReplyIsRefused();
    void tricklingServerIsGivenUpAtTheDeadline();
    void oversizedHeadersAreRefused_data();
    void oversizedHeadersAreRefused();
    void longReplyKeepsOnlyTheNewest();
    void laterPollsAndRestartsKeepTheBound();
    void longTextsAreCutOnAWord_data();
    void longTextsAreCutOnAWord();

private:
    // The fetch's deadline in these tests; the product's is AnnouncementService::TRANSFER_TIMEOUT_MS.
    static constexpr int shortDeadlineMs = 2000;

    void serve(const QJsonArray& announcements);
    static bool fetchAndWait(AnnouncementService& service);

    LoopbackHttpServer m_server;
    OpenedUrls m_opened;
};

namespace {

QJsonObject announcement(const QString& id, int priority, const QString& title = QString())
{
    return QJsonObject{{QStringLiteral("id"), id},
                       {QStringLiteral("title"), title.isEmpty() ? QStringLiteral("Title ") + id : title},
                       {QStringLiteral("message"), QStringLiteral("Message ") + id},
                       {QStringLiteral("priority"), priority},
                       {QStringLiteral("target_devices"), QJsonArray{QStringLiteral("gb-tessik")}}};
}

// Answers every request with `head` at once and then one byte of `drip` every 200 ms, for as long as the client stays.
class TricklingServer
{
public:
    TricklingServer(const QByteArray& head, char drip) : m_head(head), m_drip(drip)
    {
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    socket->readAll();
                    if (socket->property("answered").toBool())
                        return;
                    socket->setProperty("answered", true);
                    socket->write(m_head);
                    auto* timer = new QTimer(socket);
                    QObject::connect(timer, &QTimer::timeout, socket,
                                     [this, socket] { socket->write(QByteArray(1, m_drip)); });
                    timer->start(200);
                });
            }
        });
    }

    bool start() { return m_server.listen(QHostAddress::LocalHost, 0); }
    QString baseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()); }

private:
    QTcpServer m_server;
    QByteArray m_head;
    char m_drip;
};

QStringList keysOf(const QList<Notification>& notifications)
{
    QStringList keys;
    for (const Notification& notification : notifications)
        keys << notification.key;
    return keys;
}

// `count` short entries named prefix0, prefix1, ..., newest first, of mixed priorities.
QJsonArray manyAnnouncements(const QString& prefix, int count)
{
    QJsonArray entries;
    for (int i = 0; i < count; ++i)
        entries.append(QJsonObject{{QStringLiteral("id"), prefix + QString::number(i)},
                                   {QStringLiteral("title"), QStringLiteral("t")},
                                   {QStringLiteral("priority"), i % 7}});
    return entries;
}

QSet<QString> names(const QString& prefix, int first, int count)
{
    QSet<QString> set;
    for (int i = first; i < first + count; ++i)
        set.insert(prefix + QString::number(i));
    return set;
}

QSet<QString> keySet(const NotificationService& notifications)
{
    const QStringList keys = keysOf(notifications.getNotifications());
    return QSet<QString>(keys.cbegin(), keys.cend());
}

QStringList storedDismissals()
{
    return SettingsStore::instance()->allKeys().filter(QStringLiteral("_dismissed"));
}

} // namespace

void AnnouncementServiceTest::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Corvane"));
    QCoreApplication::setApplicationName(QStringLiteral("Vistrel"));
    QVERIFY(m_server.start());
}

void AnnouncementServiceTest::cleanupTestCase()
{
}

void AnnouncementServiceTest::init()
{
    SettingsStore::instance()->clear();
    SettingsStore::instance()->setValue(SettingsKeys::ANNOUNCEMENTS_URL, m_server.baseUrl().toString());
    m_server.clearRequests();
    m_server.clearResponses();
    m_opened.urls.clear();
    serve({});
}

void AnnouncementServiceTest::serve(const QJsonArray& announcements)
{
    const QJsonObject body{{QStringLiteral("announcements"), announcements}};
    m_server.setResponse(QStringLiteral("/announcements"),
                         LoopbackHttpServer::Response::json(QJsonDocument(body).toJson(QJsonDocument::Compact)));
}

bool AnnouncementServiceTest::fetchAndWait(AnnouncementService& service)
{
    service.fetchAnnouncements();
    auto* manager = service.findChild<QNetworkAccessManager*>();
    if (!manager)
        return false;
    QSignalSpy finished(manager, &QNetworkAccessManager::finished);
    return finished.wait(15000);
}

void AnnouncementServiceTest::firstRequestCarriesVersionPlatformAndHeader()
{
    NotificationService notifications;
    AnnouncementService service(&notifications);
    service.initialize();

    QTRY_COMPARE_WITH_TIMEOUT(m_server.requestCount(), 1, 15000);
    const LoopbackHttpServer::Request request = m_server.lastRequest();
    QCOMPARE(request.method, QByteArray("GET"));
    QCOMPARE(request.target, QByteArray("/announcements?app_version=1.9.0&platform=linux"));
    QCOMPARE(request.header("Content-Type"), QByteArray("application/json"));
    QVERIFY(request.body.isEmpty());
}

void AnnouncementServiceTest::requestListsConnectedReaderTypes_data()
{
    QTest::addColumn<ReaderMap>("readers");
    QTest::addColumn<QString>("query");

    const QString base = QStringLiteral("app_version=1.9.0&platform=linux");
    QTest::newRow("none") << ReaderMap{} << base;
    QTest::newRow("GB and SN") << ReaderMap{{QStringLiteral("ttyACM0"), 0x6018}, {QStringLiteral("ttyACM1"), 0x123E}}
                               << base + QStringLiteral("&device_types=gb-tessik,sn-tessik");
    QTest::newRow("ordered by port name")
        << ReaderMap{{QStringLiteral("ttyACM1"), 0x123D}, {QStringLiteral("ttyACM0"), 0x123E}}
        << base + QStringLiteral("&device_types=sn-tessik,gb-tessik");
    QTest::newRow("two GB readers once") << ReaderMap{{QStringLiteral("ttyACM0"), 0x6018},
                                                      {QStringLiteral("ttyACM1"), 0x123D}}
                                         << base + QStringLiteral("&device_types=gb-tessik");
    QTest::newRow("64 reader alone") << ReaderMap{{QStringLiteral("ttyACM0"), 0x134D}} << base;
}

void AnnouncementServiceTest::requestListsConnectedReaderTypes()
{
    QFETCH(ReaderMap, readers);
    QFETCH(QString, query);

    NotificationService notifications;
    AnnouncementService service(&notifications);
    service.updateConnectedReaders(readers);
    QCOMPARE(service.buildQuery(), query);
    QVERIFY(fetchAndWait(service));

    QCOMPARE(m_server.requestCount(), 1);
    QCOMPARE(QString::fromUtf8(m_server.lastRequest().target), QStringLiteral("/announcements?") + query);
    QCOMPARE(m_server.lastRequest().header("Content-Type"), QByteArray("application/json"));
}

void AnnouncementServiceTest::announcementsReachCentreByPriorityWithoutToast()
{
    serve({announcement(QStringLiteral("low"), 1), announcement(QStringLiteral("high"), 5),
           announcement(QStringLiteral("mid"), 3)});
    NotificationService notifications;
    QSignalSpy added(&notifications, &NotificationService::notificationAdded);
    QSignalSpy toasts(&notifications, &NotificationService::toastAdded);
    AnnouncementService service(&notifications);

    QVERIFY(fetchAndWait(service));

    QCOMPARE(added.count(), 3);
    QStringList postedOrder;
    for (const QList<QVariant>& arguments : added)
        postedOrder << arguments.first().value<Notification>().key;
    QCOMPARE(postedOrder, QStringList({QStringLiteral("high"), QStringLiteral("mid"), QStringLiteral("low")}));
    QCOMPARE(keysOf(notifications.getNotifications()),
             QStringList({QStringLiteral("low"), QStringLiteral("mid"), QStringLiteral("high")}));
    QCOMPARE(notifications.getNotifications().first().title, QStringLiteral("Title low"));
    QCOMPARE(notifications.getNotifications().first().message, QStringLiteral("Message low"));
    QCOMPARE(toasts.count(), 0);
    QVERIFY(notifications.getToasts().isEmpty());
}

void AnnouncementServiceTest::announcementSeenInEarlierPollIsNotPostedAgain()
{
    serve({announcement(QStringLiteral("a1"), 1)});
    NotificationService notifications;
    QSignalSpy added(&notifications, &NotificationService::notificationAdded);
    AnnouncementService service(&notifications);
    QVERIFY(fetchAndWait(service));
    QCOMPARE(added.count(), 1);

    serve(
        {announcement(QStringLiteral("a1"), 1, QStringLiteral("Changed text")), announcement(QStringLiteral("a2"), 0)});
    QVERIFY(fetchAndWait(service));

    QCOMPARE(added.count(), 2);
    QCOMPARE(added.last().first().value<Notification>().key, QStringLiteral("a2"));
    QCOMPARE(notifications.getNotifications().size(), 2);
}

void AnnouncementServiceTest::idGivenTwiceInOneReplyIsPostedOnce()
{
    serve({announcement(QStringLiteral("dup"), 2), announcement(QStringLiteral("dup"), 2)});
    NotificationService notifications;
    QSignalSpy added(&notifications, &NotificationService::notificationAdded);
    QSignalSpy dismissed(&notifications, &NotificationService::notificationDismissed);
    AnnouncementService service(&notifications);

    QVERIFY(fetchAndWait(service));

    QCOMPARE(added.count(), 1);
    QCOMPARE(dismissed.count(), 0);
    QCOMPARE(notifications.getNotifications().size(), 1);
    QVERIFY(!SettingsStore::instance()->contains(SettingsKeys::notificationDismissedKey(QStringLiteral("dup"))));
}

void AnnouncementServiceTest::dismissedAnnouncementStaysAwayAfterRestart()
{
    serve({announcement(QStringLiteral("promo"), 1), announcement(QStringLiteral("other"), 0)});
    {
        NotificationService notifications;
        AnnouncementService service(&notifications);
        QVERIFY(fetchAndWait(service));
        QCOMPARE(notifications.getNotifications().size(), 2);
        const Notification promo = notifications.getNotifications().last();
        QCOMPARE(promo.key, QStringLiteral("promo"));
        notifications.dismissNotification(promo.id);
    }
    SettingsStore::instance()->sync();

    NotificationService notifications;
    QSignalSpy added(&notifications, &NotificationService::notificationAdded);
    AnnouncementService service(&notifications);
    QVERIFY(fetchAndWait(service));

    QCOMPARE(added.count(), 1);
    QCOMPARE(keysOf(notifications.getNotifications()), QStringList{QStringLiteral("other")});
}

void AnnouncementServiceTest::actionNeedsLabelAndUrl_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("hasAction");

    QTest::newRow("both") << QStringLiteral("Read more") << QStringLiteral("https://example.org/news") << true;
    QTest::newRow("label only") << QStringLiteral("Read more") << QString() << false;
    QTest::newRow("url only") << QString() << QStringLiteral("https://example.org/news") << false;
}

void AnnouncementServiceTest::actionNeedsLabelAndUrl()
{
    QFETCH(QString, label);
    QFETCH(QString, url);
    QFETCH(bool, hasAction);

    QJsonObject entry = announcement(QStringLiteral("act"), 1);
    if (!label.isEmpty())
        entry.insert(QStringLiteral("action_label"), label);
    if (!url.isEmpty())
        entry.insert(QStringLiteral("action_url"), url);
    serve({entry});
    NotificationService notifications;
    AnnouncementService service(&notifications);
    connect(&service, &AnnouncementService::onOpenUrlRequested, &m_opened, &OpenedUrls::open);
    QVERIFY(fetchAndWait(service));

    QCOMPARE(notifications.getNotifications().size(), 1);
    const QList<NotificationAction> actions = notifications.getNotifications().first().actions;
    QCOMPARE(actions.size(), hasAction ? 1 : 0);
    if (hasAction) {
        QCOMPARE(actions.first().label, label);
        actions.first().callback();
        QCOMPARE(m_opened.urls, QList<QUrl>{QUrl(url)});
    }
}

void AnnouncementServiceTest::actionOpensOnlyHttpsUrlWithHost_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("opened");

    QTest::newRow("https page") << QStringLiteral("https://example.org/news?id=4") << true;
    QTest::newRow("http page") << QStringLiteral("http://example.org/news") << false;
    QTest::newRow("local file") << QStringLiteral("file:///etc/passwd") << false;
    QTest::newRow("script") << QStringLiteral("javascript:alert(1)") << false;
    QTest::newRow("ftp") << QStringLiteral("ftp://example.org/file") << false;
    QTest::newRow("https without host") << QStringLiteral("https:///news") << false;
    QTest::newRow("bare host") << QStringLiteral("example.org/news") << false;
    QTest::newRow("https with user information") << QStringLiteral("https://user:secret@example.org/news") << false;
}

void AnnouncementServiceTest::actionOpensOnlyHttpsUrlWithHost()
{
    QFETCH(QString, url);
    QFETCH(bool, opened);

    QJsonObject entry = announcement(QStringLiteral("link"), 1);
    entry.insert(QStringLiteral("action_label"), QStringLiteral("Open"));
    entry.insert(QStringLiteral("action_url"), url);
    serve({entry});
    NotificationService notifications;
    AnnouncementService service(&notifications);
    connect(&service, &AnnouncementService::onOpenUrlRequested, &m_opened, &OpenedUrls::open);
    QVERIFY(fetchAndWait(service));
    QCOMPARE(notifications.getNotifications().size(), 1);
    const QList<NotificationAction> actions = notifications.getNotifications().first().actions;
    QCOMPARE(actions.size(), 1);

    if (!opened)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Ignored announcement link")));
    actions.first().callback();

    QCOMPARE(m_opened.urls.size(), opened ? 1 : 0);
    if (opened)
        QCOMPARE(m_opened.urls.first(), QUrl(url));
}

void AnnouncementServiceTest::serviceAddressThePolicyRefusesIsNotAsked_data()
{
    QTest::addColumn<QString>("base");

    QTest::newRow("http to another machine") << QStringLiteral("http://192.0.2.1:9");
    QTest::newRow("ftp") << QStringLiteral("ftp://127.0.0.1/");
    QTest::newRow("https with user information") << QStringLiteral("https://user:secret@192.0.2.1/");
}

void AnnouncementServiceTest::serviceAddressThePolicyRefusesIsNotAsked()
{
    QFETCH(QString, base);

    SettingsStore::instance()->setValue(SettingsKeys::ANNOUNCEMENTS_URL, base);
    NotificationService notifications;
    AnnouncementService service(&notifications);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^The address in .* is refused")));
    service.fetchAnnouncements();
    QVERIFY(service.findChildren<QNetworkReply*>().isEmpty());
}

void AnnouncementServiceTest::badReplyPostsNothing_data()
{
    QTest::addColumn<LoopbackHttpServer::Response>("response");
    QTest::addColumn<QString>("warning");

    QTest::newRow("server error") << LoopbackHttpServer::Response::json("{}", 500)
                                  << QStringLiteral("^Failed to fetch announcements: \".*\"$");
    QTest::newRow("not json") << LoopbackHttpServer::Response::json("<html>")
                              << QStringLiteral("^Invalid announcements response format$");
    QTest::newRow("json array") << LoopbackHttpServer::Response::json("[]")
                                << QStringLiteral("^Invalid announcements response format$");
    QTest::newRow("no member") << LoopbackHttpServer::Response::json("{\"news\":[]}") << QString();
    QTest::newRow("entries without id") << LoopbackHttpServer::Response::json(
                                               "{\"announcements\":[{\"title\":\"t\"},{\"id\":7},5]}")
                                        << QString();
}

void AnnouncementServiceTest::badReplyPostsNothing()
{
    QFETCH(LoopbackHttpServer::Response, response);
    QFETCH(QString, warning);

    m_server.setResponse(QStringLiteral("/announcements"), response);
    if (!warning.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(warning));
    NotificationService notifications;
    QSignalSpy added(&notifications, &NotificationService::notificationAdded);
    AnnouncementService service(&notifications);

    QVERIFY(fetchAndWait(service));
    QCOMPARE(added.count(), 0);
}

void AnnouncementServiceTest::silentServerIsGivenUp()
{
    m_server.setResponse(QStringLiteral("/announcements"), LoopbackHttpServer::Response::silent());
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("^Failed to fetch announcements: \"Operation canceled\"$")));
    NotificationService notifications;
    AnnouncementService service(&notifications);
    service.setTransferTimeout(shortDeadlineMs);
    service.fetchAnnouncements();
    auto* manager = service.findChild<QNetworkAccessManager*>();
    QVERIFY(manager);
    QSignalSpy finished(manager, &QNetworkAccessManager::finished);

    QVERIFY(finished.wait(shortDeadlineMs + 30000));
    QVERIFY(notifications.getNotifications().isEmpty());
}

void AnnouncementServiceTest::oversizedReplyIsRefused_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("posted");

    QTest::newRow("at the limit") << AnnouncementService::MAX_RESPONSE_BYTES << true;
    QTest::newRow("over the limit") << AnnouncementService::MAX_RESPONSE_BYTES + 1 << false;
}

void AnnouncementServiceTest::oversizedReplyIsRefused()
{
    QFETCH(qint64, size);
    QFETCH(bool, posted);

    const QByteArray head = QJsonDocument(QJsonObject{{QStringLiteral("announcements"),
                                                       QJsonArray{announcement(QStringLiteral("big"), 1)}}})
                                .toJson(QJsonDocument::Compact);
    // JSON allows trailing white space: pad the valid object to the wanted size.
    QByteArray body = head;
    body.append(QByteArray(size - head.size(), ' '));
    QCOMPARE(body.size(), size);
    m_server.setResponse(QStringLiteral("/announcements"), LoopbackHttpServer::Response::json(body));
    if (!posted)
        QTest::ignoreMessage(QtWarningMsg, "Announcements response exceeds 1048576 bytes");
    NotificationService notifications;
    AnnouncementService service(&notifications);

    QVERIFY(fetchAndWait(service));
    QCOMPARE(notifications.getNotifications().size(), posted ? 1 : 0);
}

void AnnouncementServiceTest::tricklingServerIsGivenUpAtTheDeadline()
{
    // Both at once, so that the test waits for one deadline only.
    TricklingServer slowBody("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 100000\r\n\r\n",
                             ' ');
    TricklingServer endlessHeader("HTTP/1.1 200 OK\r\nX-Padding: ", 'a');
    QVERIFY(slowBody.start());
    QVERIFY(endlessHeader.start());
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("^Failed to fetch announcements: \"Operation canceled\"$")));
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("^Failed to fetch announcements: \"Operation canceled\"$")));
    NotificationService notifications;
    AnnouncementService bodyService(&notifications);
    AnnouncementService headerService(&notifications);
    bodyService.setTransferTimeout(shortDeadlineMs);
    headerService.setTransferTimeout(shortDeadlineMs);
    QElapsedTimer elapsed;
    elapsed.start();
    SettingsStore::instance()->setValue(SettingsKeys::ANNOUNCEMENTS_URL, slowBody.baseUrl());
    bodyService.fetchAnnouncements();
    SettingsStore::instance()->setValue(SettingsKeys::ANNOUNCEMENTS_URL, endlessHeader.baseUrl());
    headerService.fetchAnnouncements();
    QSignalSpy bodyFinished(bodyService.findChild<QNetworkAccessManager*>(), &QNetworkAccessManager::finished);
    QSignalSpy headerFinished(headerService.findChild<QNetworkAccessManager*>(), &QNetworkAccessManager::finished);

    QTRY_VERIFY_WITH_TIMEOUT(bodyFinished.count() == 1 && headerFinished.count() == 1, shortDeadlineMs + 15000);
    // The servers send a byte every 200 ms throughout: only the deadline ends these fetches, and not before it.
    QVERIFY(elapsed.elapsed() >= shortDeadlineMs * 9 / 10);
    QVERIFY(notifications.getNotifications().isEmpty());
}

void AnnouncementServiceTest::oversizedHeadersAreRefused_data()
{
    QTest::addColumn<int>("fieldBytes");
    QTest::addColumn<bool>("posted");

    QTest::newRow("small fields") << 1024 << true;
    QTest::newRow("fields beyond the bound") << 5000 << false;
}

void AnnouncementServiceTest::oversizedHeadersAreRefused()
{
    QFETCH(int, fieldBytes);
    QFETCH(bool, posted);

    const QByteArray body = QJsonDocument(QJsonObject{{QStringLiteral("announcements"),
                                                       QJsonArray{announcement(QStringLiteral("padded"), 1)}}})
                                .toJson(QJsonDocument::Compact);
    LoopbackHttpServer::Response response = LoopbackHttpServer::Response::json(body);
    for (int i = 0; i < 8; ++i)
        response.headers.append({"X-Padding-" + QByteArray::number(i), QByteArray(fieldBytes, 'a')});
    m_server.setResponse(QStringLiteral("/announcements"), response);
    if (!posted)
        QTest::ignoreMessage(QtWarningMsg, "Announcements response headers exceed 32768 bytes");
    NotificationService notifications;
    AnnouncementService service(&notifications);

    QVERIFY(fetchAndWait(service));
    QCOMPARE(notifications.getNotifications().size(), posted ? 1 : 0);
}

void AnnouncementServiceTest::longReplyKeepsOnlyTheNewest()
{
    constexpr int kept = AnnouncementService::MAX_KEPT_ANNOUNCEMENTS;
    serve(manyAnnouncements(QStringLiteral("n"), 3000));
    NotificationService notifications;
    QSignalSpy added(&notifications, &NotificationService::notificationAdded);
    AnnouncementService service(&notifications);

    QVERIFY(fetchAndWait(service));

    QCOMPARE(added.count(), kept);
    QCOMPARE(notifications.getNotifications().size(), kept);
    QCOMPARE(keySet(notifications), names(QStringLiteral("n"), 0, kept));
    // Still by priority among the kept: the centre's top entry is the last posted, one of the lowest priority.
    QVERIFY(notifications.getNotifications().first().key.mid(1).toInt() % 7 == 0);

    // The same reply again brings nothing older up.
    QVERIFY(fetchAndWait(service));
    QCOMPARE(added.count(), kept);
}

void AnnouncementServiceTest::laterPollsAndRestartsKeepTheBound()
{
    constexpr int kept = AnnouncementService::MAX_KEPT_ANNOUNCEMENTS;
    const QJsonArray older = manyAnnouncements(QStringLiteral("n"), 2000);
    serve(older);
    QSet<QString> newest;
    {
        NotificationService notifications;
        AnnouncementService service(&notifications);
        QVERIFY(fetchAndWait(service));
        notifications.markAllAsRead();

        // Ten newer ones arrive in front: the ten oldest kept leave the centre, and nothing says the user dismissed
        // them.
        QJsonArray newer = manyAnnouncements(QStringLiteral("fresh"), 10);
        for (const QJsonValue& entry : older)
            newer.append(entry);
        serve(newer);
        QVERIFY(fetchAndWait(service));
        newest = names(QStringLiteral("fresh"), 0, 10) + names(QStringLiteral("n"), 0, kept - 10);
        QCOMPARE(notifications.getNotifications().size(), kept);
        QCOMPARE(keySet(notifications), newest);
        QCOMPARE(notifications.getUnreadCount(), 10);
        QVERIFY(storedDismissals().isEmpty());
    }
    SettingsStore::instance()->sync();
    QCOMPARE(SettingsStore::instance()->allKeys().filter(QStringLiteral("_read")).size(), kept);

    NotificationService notifications;
    AnnouncementService service(&notifications);
    QVERIFY(fetchAndWait(service));
    QCOMPARE(notifications.getNotifications().size(), kept);
    QCOMPARE(keySet(notifications), newest);
    QCOMPARE(notifications.getUnreadCount(), 10);
}

void AnnouncementServiceTest::longTextsAreCutOnAWord_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("shownTitle");
    QTest::addColumn<QString>("shownMessage");
    QTest::addColumn<QString>("shownLabel");

    const QString ellipsis(QChar(0x2026));
    const QString title = QStringLiteral("Firmware 2.1 for the GB reader");
    const QString message = QStringLiteral("Dumps of large cartridges verify faster. Update from the reader's page.");
    const QString label = QStringLiteral("Read the release notes");
    QTest::newRow("short") << title << message << label << title << message << label;
    QTest::newRow("at the bounds") << QString(120, u't') << QString(600, u'm') << QString(32, u'l')
                                   << QString(120, u't') << QString(600, u'm') << QString(32, u'l');

    // "Dumps" would end at the 600th character, leaving no room for the ellipsis.
    const QString sentence = QStringLiteral("Dumps now verify every bank twice. ");
    QTest::newRow("long title, megabyte message")
        << QStringLiteral("Cartridges ").repeated(30) << sentence.repeated(1000000 / sentence.size()) << label
        << QStringLiteral("Cartridges ").repeated(10).chopped(1) + ellipsis
        << sentence.repeated(17).chopped(1) + ellipsis << label;
    QTest::newRow("words longer than half the bound")
        << QString(300, u'x') << QStringLiteral("See ") + QString(1000000, u'y')
        << QStringLiteral("Go ") + QString(40, u'z') << QString(119, u'x') + ellipsis
        << QStringLiteral("See ") + QString(595, u'y') + ellipsis
        << QStringLiteral("Go ") + QString(28, u'z') + ellipsis;
    const QString grin = QStringLiteral("\U0001F600");
    QTest::newRow("characters beyond the basic plane")
        << title << grin.repeated(1000) << label << title << grin.repeated(299) + ellipsis << label;

    // "Read the full notes of this" ends at the 27th character; "release" would run past the bound.
    QTest::newRow("long action label") << title << message
                                       << QStringLiteral("Read the full notes of this release on the maker's site")
                                       << title << message << QStringLiteral("Read the full notes of this") + ellipsis;
    QTest::newRow("megabyte action label") << title << message << QStringLiteral("Read more ").repeated(100000) << title
                                           << message << QStringLiteral("Read more ").repeated(3).chopped(1) + ellipsis;

    // The bound falls inside the last whole character: between a letter and its accent, inside a family joined
    // with zero-width joiners, between the two halves of a flag. The whole character goes.
    const QString accented = QStringLiteral("e\u0301");
    QTest::newRow("combining accent straddling the bound")
        << QString(118, u'a') + accented + QString(10, u'a') << message << label << QString(118, u'a') + ellipsis
        << message << label;
    const QString family = QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467");
    QTest::newRow("joined emoji straddling the bound")
        << title << QString(595, u'b') + family + QString(10, u'b') << QStringLiteral("Open ") + family.repeated(5)
        << title << QString(595, u'b') + ellipsis << QStringLiteral("Open ") + family.repeated(3) + ellipsis;
    const QString flag = QStringLiteral("\U0001F1E9\U0001F1EA");
    QTest::newRow("flag straddling the bound")
        << QString(117, u'c') + flag.repeated(2) << flag.repeated(200) << label << QString(117, u'c') + ellipsis
        << flag.repeated(149) + ellipsis << label;

    // The last white space before the bound holds a number to its unit: the cut goes to the space before.
    const QString words = QStringLiteral("Cartridges ").repeated(9);
    for (const char16_t noBreak : {u'\u00A0', u'\u202F', u'\u2007'}) {
        const QString name = QStringLiteral("no-break space U+%1 before the bound")
                                 .arg(QString::number(int(noBreak), 16).toUpper().rightJustified(4, u'0'));
        QTest::newRow(qPrintable(name)) << words + QStringLiteral("123456789") + QChar(noBreak) + QString(30, u'z')
                                        << message << label << words.chopped(1) + ellipsis << message << label;
    }
}

void AnnouncementServiceTest::longTextsAreCutOnAWord()
{
    QFETCH(QString, title);
    QFETCH(QString, message);
    QFETCH(QString, label);
    QFETCH(QString, shownTitle);
    QFETCH(QString, shownMessage);
    QFETCH(QString, shownLabel);

    QJsonObject entry = announcement(QStringLiteral("long"), 1);
    entry.insert(QStringLiteral("title"), title);
    entry.insert(QStringLiteral("message"), message);
    entry.insert(QStringLiteral("action_label"), label);
    entry.insert(QStringLiteral("action_url"), QStringLiteral("https://example.org/news"));
    serve({entry});
    NotificationService notifications;
    AnnouncementService service(&notifications);

    QVERIFY(fetchAndWait(service));

    QCOMPARE(notifications.getNotifications().size(), 1);
    const Notification shown = notifications.getNotifications().first();
    QCOMPARE(shown.title, shownTitle);
    QCOMPARE(shown.message, shownMessage);
    QCOMPARE(shown.actions.size(), 1);
    QCOMPARE(shown.actions.first().label, shownLabel);
}

QTEST_GUILESS_MAIN(AnnouncementServiceTest)
#include "tst_announcementservice.moc"
