// test-labels: integration
// test-timeout: 120
#include "services/NetworkConnectivityChecker.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"
#include "support/LoopbackHttpServer.h"
#include "support/ThreadDrain.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

class NetworkConnectivityCheckerTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void headAnswerDecidesReachability_data();
    void headAnswerDecidesReachability();
    void invalidOrRefusedUrlSendsNothing_data();
    void invalidOrRefusedUrlSendsNothing();
    void concurrentChecksRunTheirOwnCallbacks();
    void targetUrlFollowsSetting();

private:
    static bool waitForReply(NetworkConnectivityChecker& checker);
    LoopbackHttpServer m_server;
};

void NetworkConnectivityCheckerTest::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Corvane"));
    QCoreApplication::setApplicationName(QStringLiteral("Vistrel"));
    QVERIFY(m_server.start());
}

void NetworkConnectivityCheckerTest::init()
{
    m_server.clearRequests();
    m_server.clearResponses();
    SettingsStore::instance()->clear();
}

bool NetworkConnectivityCheckerTest::waitForReply(NetworkConnectivityChecker& checker)
{
    auto* manager = checker.findChild<QNetworkAccessManager*>();
    if (!manager)
        return false;
    QSignalSpy finished(manager, &QNetworkAccessManager::finished);
    // The reply's own handler runs in the same emission, before wait() returns to us.
    return finished.wait(15000);
}

void NetworkConnectivityCheckerTest::headAnswerDecidesReachability_data()
{
    QTest::addColumn<LoopbackHttpServer::Response>("response");
    QTest::addColumn<bool>("reachable");

    QTest::newRow("200") << LoopbackHttpServer::Response::withStatus(200, "hello") << true;
    QTest::newRow("403") << LoopbackHttpServer::Response::withStatus(403) << true;
    QTest::newRow("404") << LoopbackHttpServer::Response::withStatus(404) << true;
    QTest::newRow("401") << LoopbackHttpServer::Response::withStatus(401) << false;
    QTest::newRow("405") << LoopbackHttpServer::Response::withStatus(405) << false;
    QTest::newRow("500") << LoopbackHttpServer::Response::withStatus(500) << false;
    QTest::newRow("silent server") << LoopbackHttpServer::Response::silent() << false;
}

void NetworkConnectivityCheckerTest::headAnswerDecidesReachability()
{
    QFETCH(LoopbackHttpServer::Response, response);
    QFETCH(bool, reachable);
    m_server.setResponse(QStringLiteral("/ping"), response);
    const QUrl url = m_server.url(QStringLiteral("/ping"));
    if (!reachable) {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Host QUrl\\(\"%1\"\\) not available$")
                                                                  .arg(QRegularExpression::escape(url.toString()))));
    }

    NetworkConnectivityChecker checker;
    int calls = 0;
    checker.checkHostAvailability(url, [&calls] { ++calls; });

    QVERIFY(waitForReply(checker));
    QCOMPARE(m_server.requestCount(), 1);
    QCOMPARE(m_server.lastRequest().method, QByteArray("HEAD"));
    QCOMPARE(m_server.lastRequest().target, QByteArray("/ping"));
    QCOMPARE(calls, reachable ? 1 : 0);
}

void NetworkConnectivityCheckerTest::invalidOrRefusedUrlSendsNothing_data()
{
    QTest::addColumn<QUrl>("url");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("warning");
    const QString invalid = QStringLiteral("^Host QUrl\\(.*\\) is not valid$");
    const QString refused = QStringLiteral("^Host address refused");
    QTest::newRow("empty") << QUrl() << false << invalid;
    QTest::newRow("malformed") << QUrl(QStringLiteral("http://[::1"), QUrl::StrictMode) << false << invalid;
    QTest::newRow("http to another machine") << QUrl(QStringLiteral("http://192.0.2.1/")) << true << refused;
    QTest::newRow("https with user information")
        << QUrl(QStringLiteral("https://user:secret@192.0.2.1/")) << true << refused;
    QTest::newRow("ftp") << QUrl(QStringLiteral("ftp://127.0.0.1/")) << true << refused;
}

void NetworkConnectivityCheckerTest::invalidOrRefusedUrlSendsNothing()
{
    QFETCH(QUrl, url);
    QFETCH(bool, valid);
    QFETCH(QString, warning);
    QCOMPARE(url.isValid(), valid);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(warning));

    NetworkConnectivityChecker checker;
    int calls = 0;
    checker.checkHostAvailability(url, [&calls] { ++calls; });
    // A request would leave a reply under the checker's network manager until its answer had been handled.
    QVERIFY(ThreadDrain::postedEvents());
    QVERIFY(checker.findChildren<QNetworkReply*>().isEmpty());

    QCOMPARE(calls, 0);
    QCOMPARE(m_server.requestCount(), 0);
}

void NetworkConnectivityCheckerTest::concurrentChecksRunTheirOwnCallbacks()
{
    LoopbackHttpServer::Response slow = LoopbackHttpServer::Response::withStatus(200);
    slow.delayMs = 500;
    m_server.setResponse(QStringLiteral("/slow"), slow);
    m_server.setResponse(QStringLiteral("/fast"), LoopbackHttpServer::Response::withStatus(404));

    NetworkConnectivityChecker checker;
    QStringList order;
    checker.checkHostAvailability(m_server.url(QStringLiteral("/slow")), [&order] { order << QStringLiteral("slow"); });
    checker.checkHostAvailability(m_server.url(QStringLiteral("/fast")), [&order] { order << QStringLiteral("fast"); });

    QTRY_COMPARE_WITH_TIMEOUT(order.size(), 2, 15000);
    QVERIFY(order.contains(QStringLiteral("slow")));
    QVERIFY(order.contains(QStringLiteral("fast")));
}

void NetworkConnectivityCheckerTest::targetUrlFollowsSetting()
{
    QCOMPARE(NetworkConnectivityChecker::targetUrl(NetworkConnectivityChecker::ACHIEVEMENTS_TARGET),
             QUrl(QStringLiteral("https://retroachievements.org")));
    QCOMPARE(NetworkConnectivityChecker::targetUrl(NetworkConnectivityChecker::DISCORD_TARGET),
             QUrl(QStringLiteral("https://discord.com")));
    QVERIFY(NetworkConnectivityChecker::targetUrl(QStringLiteral("unknown")).isEmpty());

    m_server.setResponse(QStringLiteral("/ra"), LoopbackHttpServer::Response::withStatus(200));
    SettingsStore::instance()->setValue(
        SettingsKeys::CONNECTIVITY_TARGETS,
        QStringLiteral("achievements=%1, discord=%2")
            .arg(m_server.url(QStringLiteral("/ra")).toString(), m_server.url(QStringLiteral("/discord")).toString()));
    const QUrl target = NetworkConnectivityChecker::targetUrl(NetworkConnectivityChecker::ACHIEVEMENTS_TARGET);
    QCOMPARE(target, m_server.url(QStringLiteral("/ra")));
    QCOMPARE(NetworkConnectivityChecker::targetUrl(NetworkConnectivityChecker::DISCORD_TARGET),
             m_server.url(QStringLiteral("/discord")));

    NetworkConnectivityChecker checker;
    bool called = false;
    checker.checkHostAvailability(target, [&called] { called = true; });
    QTRY_VERIFY_WITH_TIMEOUT(called, 15000);
}

QTEST_GUILESS_MAIN(NetworkConnectivityCheckerTest)
#include "tst_networkconnectivitychecker.moc"
