// test-labels: integration
// test-timeout: 180
#include "discord/DiscordRichPresence.h"
#include "services/EnvironmentReport.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"
#include "support/FakeDiscordDesktopClient.h"
#include "support/FakeDiscordService.h"
#include "support/FloodingDiscordClient.h"
#include "support/LoopbackHttpServer.h"
#include "support/ScriptedBrowser.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalServer>
#include <QLocalSocket>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>
#include <QtEndian>

#include <memory>

namespace {

// The tests compare this with the client_id that reaches the browser and the desktop client.
// init() stores it again before each test, because one test replaces it with an empty ID.
const QString applicationId = QStringLiteral("123456789012345678");
// An upper limit, not a delay: the QTRY macros return as soon as their condition holds.
constexpr int WaitMs = 10000;

QStringList logLines;    // since the current test began
QStringList wholeRunLog; // every line of the run
// Receives each message after it is recorded, and is put back by cleanupTestCase().
QtMessageHandler previousHandler = nullptr;

// Stores each message as its type name, a space and the text, which is the form linesWith()
// searches for.
void recordMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // Indexed by the numeric value of QtMsgType, where QtInfoMsg is 4 and so comes after fatal.
    static const char* const names[] = {"debug", "warning", "critical", "fatal", "info"};
    logLines.append(QString::fromLatin1(names[type]) + QLatin1Char(' ') + message);
    wholeRunLog.append(logLines.last());
    previousHandler(type, context, message);
}

// Counts instead of testing for presence, so a test can also require that a message was logged
// exactly once. It sees only the lines since logLines was last cleared.
int linesWith(QtMsgType type, const QString& text)
{
    static const char* const names[] = {"debug", "warning", "critical", "fatal", "info"};
    const QString prefix = QString::fromLatin1(names[type]) + QLatin1Char(' ');
    int count = 0;
    for (const QString& line : logLines)
        count += line.startsWith(prefix) && line.contains(text) ? 1 : 0;
    return count;
}

// PKCE sends its S256 challenge in this form, without padding: a 32-byte SHA-256 hash becomes 43
// characters.
QString base64Url(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

} // namespace

class TestDiscordRichPresence : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void loginLinksThroughTheBrowserWithPkce();
    void everyAuthorizationHasItsOwnVerifier();
    void activityWaitsForReadyAndIsCleared();
    void logoutRemovesTheLinkEvenWhenNothingWasLinked();
    void storedToken_data();
    void storedToken();
    void loginPastTheTokenTimeOpensTheBrowser();
    void silentBrowserFailsAndLateAnswerStillLinks();
    void redirectWithWrongStateIsRefused();
    void refusedCurrentUserFailsWithItsStatus();
    void tokenAnswerWithoutLastingTokenStoresNothing_data();
    void tokenAnswerWithoutLastingTokenStoresNothing();
    void missingDesktopClientOnlyWarns();
    void oversizedFrameFromDesktopClientFailsTheUpdate();
    void desktopClientThatDoesNotReadIsDropped();
    void emptyApplicationIdRefusesLogin();
    void secretsReachNeitherLogNorReport();

private:
    std::unique_ptr<DiscordRichPresence> create();
    void linkAccount(DiscordRichPresence* presence);
    void storeToken(const QString& token, qint64 expires);

    // Declared before the service that is built on it, so it is destroyed after that service.
    LoopbackHttpServer server;
    std::unique_ptr<FakeDiscordService> service;
    std::unique_ptr<ScriptedBrowser> browser;
    // Codes, tokens and verifiers gathered over all tests, for secretsReachNeitherLogNorReport()
    // to search for.
    QStringList everySecret;
};

void TestDiscordRichPresence::initTestCase()
{
    // Installed before anything else, so that wholeRunLog also covers the setup.
    previousHandler = qInstallMessageHandler(recordMessage);
    QVERIFY(server.start());
    service = std::make_unique<FakeDiscordService>(server, applicationId);
    SettingsStore* store = SettingsStore::instance();
    // The four addresses are set once for the run, since init() does not touch them. They have to
    // be in place before a presence object starts a login.
    store->setValue(SettingsKeys::DISCORD_AUTHORIZE_URL, server.url(FakeDiscordService::AuthorizePath).toString());
    store->setValue(SettingsKeys::DISCORD_TOKEN_URL, server.url(FakeDiscordService::TokenPath).toString());
    store->setValue(SettingsKeys::DISCORD_API_URL, server.url(FakeDiscordService::ApiPath).toString());
    store->setValue(SettingsKeys::DISCORD_CDN_URL, server.url(FakeDiscordService::CdnPath).toString());
}

void TestDiscordRichPresence::init()
{
    SettingsStore* store = SettingsStore::instance();
    store->setValue(SettingsKeys::DISCORD_APPLICATION_ID, applicationId);
    // Without this, a token stored by one test could let the next one log in without the browser.
    store->remove(SettingsKeys::DISCORD_REFRESH_TOKEN);
    store->remove(SettingsKeys::DISCORD_TOKEN_EXPIRES);
    service->reset();
    server.clearRequests();
    browser = std::make_unique<ScriptedBrowser>();
    // Only the per-test list is emptied. wholeRunLog keeps growing for the search in the last
    // test.
    logLines.clear();
}

void TestDiscordRichPresence::cleanup()
{
    // Copied here because the next init() resets the service.
    everySecret += service->issued;
    everySecret += service->verifiers;
    browser.reset();
}

void TestDiscordRichPresence::cleanupTestCase()
{
    qInstallMessageHandler(previousHandler);
}

// Stands in for the application, which would open the requested address in a real browser. Each
// test owns the result and destroys it before cleanup() deletes the browser.
std::unique_ptr<DiscordRichPresence> TestDiscordRichPresence::create()
{
    auto presence = std::make_unique<DiscordRichPresence>();
    ScriptedBrowser* scripted = browser.get();
    // The browser is the context object of the connection, so Qt drops the connection when the
    // browser is destroyed and the captured pointer is not used after that.
    connect(presence.get(), &DiscordRichPresence::onOpenUrlRequested, scripted,
            [scripted](const QUrl& url) { scripted->open(url); });
    return presence;
}

void TestDiscordRichPresence::linkAccount(DiscordRichPresence* presence)
{
    // The spy has to exist before login() so that no signal is missed.
    QSignalSpy succeeded(presence, &DiscordRichPresence::onLoginSucceeded);
    presence->login();
    QTRY_COMPARE_WITH_TIMEOUT(succeeded.size(), 1, WaitMs);
}

// Writes the token in the scrambled form that a real login leaves in the settings. The expiry is
// an absolute time in seconds since the epoch, so a value in the past makes an expired token.
void TestDiscordRichPresence::storeToken(const QString& token, qint64 expires)
{
    SettingsStore::instance()->setValue(SettingsKeys::DISCORD_REFRESH_TOKEN,
                                        DiscordRichPresence::scrambleToken(token.toLatin1()));
    SettingsStore::instance()->setValue(SettingsKeys::DISCORD_TOKEN_EXPIRES, expires);
}

void TestDiscordRichPresence::loginLinksThroughTheBrowserWithPkce()
{
    auto presence = create();
    QSignalSpy succeeded(presence.get(), &DiscordRichPresence::onLoginSucceeded);
    QSignalSpy failed(presence.get(), &DiscordRichPresence::onLoginFailed);
    // Taken before the login as the lower bound for the stored expiry time checked below.
    const qint64 before = QDateTime::currentSecsSinceEpoch();
    presence->login();
    QTRY_COMPARE_WITH_TIMEOUT(succeeded.size(), 1, WaitMs);
    QCOMPARE(failed.size(), 0);
    QCOMPARE(succeeded.at(0).at(0).toByteArray(), FakeDiscordService::Picture);
    QCOMPARE(succeeded.at(0).at(1).toString(), FakeDiscordService::Username);

    QCOMPARE(browser->opened.size(), 1);
    const QUrlQuery query(browser->opened.first());
    QCOMPARE(query.queryItemValue(QStringLiteral("client_id")), applicationId);
    QCOMPARE(query.queryItemValue(QStringLiteral("code_challenge_method")), QStringLiteral("S256"));
    QVERIFY(query.queryItemValue(QStringLiteral("state")).size() >= 16);
    // The redirect address is itself percent-encoded inside the query, so it has to be fully
    // decoded before it can be parsed as a URL.
    const QUrl redirect(query.queryItemValue(QStringLiteral("redirect_uri"), QUrl::FullyDecoded));
    QCOMPARE(redirect.scheme(), QStringLiteral("http"));
    QCOMPARE(redirect.host(), QStringLiteral("127.0.0.1"));
    // The browser may get its page only after the success signal, hence the wait.
    QTRY_COMPARE(browser->pages, QList<int>{200});

    QCOMPARE(service->verifiers.size(), 1);
    // 43 characters is the shortest verifier that PKCE allows.
    QVERIFY(service->verifiers.first().size() >= 43);
    // Recomputes the challenge from the verifier the service received and compares it with the one
    // the browser carried, which ties both halves of the login together.
    QCOMPARE(base64Url(QCryptographicHash::hash(service->verifiers.first().toLatin1(), QCryptographicHash::Sha256)),
             query.queryItemValue(QStringLiteral("code_challenge")));

    const QByteArray stored = SettingsStore::instance()->getByteArray(SettingsKeys::DISCORD_REFRESH_TOKEN, {});
    QVERIFY(!stored.isEmpty());
    QVERIFY(stored != service->acceptedRefreshToken.toLatin1());
    // Scrambling is its own inverse: applied to the stored bytes, it gives the plain token again.
    QCOMPARE(DiscordRichPresence::scrambleToken(stored), service->acceptedRefreshToken.toLatin1());
    const qint64 expires = SettingsStore::instance()->getInt64(SettingsKeys::DISCORD_TOKEN_EXPIRES, 0);
    // The expiry is the moment of the token answer plus 604800 seconds, and that moment lies
    // somewhere within the login. If the login ran from second 1000 to 1002, values from 605800 to
    // 605802 pass.
    QVERIFY(expires >= before + 604800);
    QVERIFY(expires <= QDateTime::currentSecsSinceEpoch() + 604800);
    const QFileDevice::Permissions others =
        QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    // Masking leaves only the group and other bits, so the owner's own permissions do not matter
    // here.
    QCOMPARE(QFile::permissions(QSettings().fileName()) & others, QFileDevice::Permissions());
    // Later writes of the settings keep the file to its owner.
    SettingsStore::instance()->setValue(QStringLiteral("discordTestWrite"), QDateTime::currentMSecsSinceEpoch());
    // Forces the write to disk before the permissions are read again. The value stored above is
    // the current time, so there is a real change to write.
    SettingsStore::instance()->sync();
    QCOMPARE(QFile::permissions(QSettings().fileName()) & others, QFileDevice::Permissions());
}

void TestDiscordRichPresence::everyAuthorizationHasItsOwnVerifier()
{
    auto presence = create();
    linkAccount(presence.get());
    // Logging out removes the stored token, so the second link has to go through the browser and
    // needs a new verifier.
    presence->logout();
    linkAccount(presence.get());
    QCOMPARE(service->verifiers.size(), 2);
    QVERIFY(service->verifiers.at(0) != service->verifiers.at(1));
    QCOMPARE(service->challenges.size(), 2);
    QVERIFY(service->challenges.at(0) != service->challenges.at(1));
}

void TestDiscordRichPresence::activityWaitsForReadyAndIsCleared()
{
    FakeDiscordDesktopClient desktop;
    QVERIFY(desktop.listen());
    auto presence = create();
    // Set before any login: the activity is remembered and readable at once, but nothing may reach
    // the desktop client yet.
    presence->setActivity(QStringLiteral("on Tessik GB"), QStringLiteral("\"\""));
    QCOMPARE(presence->getActivityState(), QStringLiteral("on Tessik GB"));
    QCoreApplication::processEvents();
    QVERIFY(desktop.frames.isEmpty());

    linkAccount(presence.get());
    QTRY_COMPARE_WITH_TIMEOUT(desktop.activities().size(), 1, WaitMs);
    // Opcode 0 is the handshake, which has to come before any activity and names the application.
    QCOMPARE(desktop.frames.first().opcode, 0u);
    QCOMPARE(desktop.frames.first().body.value(QStringLiteral("client_id")).toString(), applicationId);
    const QJsonObject args = desktop.activities().first();
    QCOMPARE(args.value(QStringLiteral("pid")).toInteger(), QCoreApplication::applicationPid());
    const QJsonObject activity = args.value(QStringLiteral("activity")).toObject();
    // The default of -1 tells a missing type apart from a real 0.
    QCOMPARE(activity.value(QStringLiteral("type")).toInt(-1), 0);
    QCOMPARE(activity.value(QStringLiteral("state")).toString(), QStringLiteral("on Tessik GB"));
    QCOMPARE(activity.value(QStringLiteral("details")).toString(), QStringLiteral("\"\""));
    QTRY_COMPARE_WITH_TIMEOUT(linesWith(QtDebugMsg, QStringLiteral("Rich Presence updated successfully!")), 1, WaitMs);

    presence->setActivity(QStringLiteral("on Tessik GB"), QStringLiteral("\"Pocket Quest\""));
    QTRY_COMPARE_WITH_TIMEOUT(desktop.activities().size(), 2, WaitMs);
    QCOMPARE(desktop.activities().last().value(QStringLiteral("activity")).toObject().value("details").toString(),
             QStringLiteral("\"Pocket Quest\""));

    presence->clearActivity();
    QCOMPARE(presence->getActivityState(), QString());
    QCOMPARE(presence->getActivityDetails(), QString());
    QTRY_COMPARE_WITH_TIMEOUT(desktop.activities().size(), 3, WaitMs);
    // Clearing is sent as an activity command without the activity key, so it still adds one to
    // the count.
    QVERIFY(!desktop.activities().last().contains(QStringLiteral("activity")));

    presence->setActivity(QStringLiteral("on Tessik GB"), QStringLiteral("\"Pocket Quest\""));
    QTRY_COMPARE_WITH_TIMEOUT(desktop.activities().size(), 4, WaitMs);
    presence->logout();
    // Opcode 2 closes the connection and has to be the last frame.
    QTRY_COMPARE_WITH_TIMEOUT(desktop.frames.last().opcode, 2u, WaitMs);
    // Set, change, clear and set again make four. The fifth is the clear that logout() sends
    // before it closes.
    QCOMPARE(desktop.activities().size(), 5);
    QVERIFY(!desktop.activities().last().contains(QStringLiteral("activity")));
}

void TestDiscordRichPresence::logoutRemovesTheLinkEvenWhenNothingWasLinked()
{
    // The first round logs out of a live link. The second has only a stored token and no login in
    // this object, and both must end with the same empty settings.
    for (bool linked : {true, false}) {
        auto presence = create();
        if (linked)
            linkAccount(presence.get());
        else
            storeToken(QStringLiteral("old"), QDateTime::currentSecsSinceEpoch() + 60);
        presence->setActivity(QStringLiteral("on Reader"), QStringLiteral("\"Game\""));
        QSignalSpy loggedOut(presence.get(), &DiscordRichPresence::onLoggedOut);
        presence->logout();
        // Compared without waiting, so the signal has to be emitted within logout() itself.
        QCOMPARE(loggedOut.size(), 1);
        QCOMPARE(presence->getActivityState(), QString());
        QVERIFY(!SettingsStore::instance()->contains(SettingsKeys::DISCORD_REFRESH_TOKEN));
        QVERIFY(!SettingsStore::instance()->contains(SettingsKeys::DISCORD_TOKEN_EXPIRES));
    }
}

void TestDiscordRichPresence::storedToken_data()
{
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<qint64>("expiresIn");
    QTest::addColumn<int>("tokenRequests");
    QTest::addColumn<int>("browserOpened");
    QTest::newRow("valid") << true << qint64(3600) << 1 << 0;
    // The one token request is refused, and the login then falls back to the browser.
    QTest::newRow("refused by the service") << false << qint64(3600) << 1 << 1;
    // A token past its time is not even sent, and autoLogin() opens no browser for it.
    QTest::newRow("past its time") << true << qint64(-60) << 0 << 0;
}

void TestDiscordRichPresence::storedToken()
{
    QFETCH(bool, accepted);
    QFETCH(qint64, expiresIn);
    QFETCH(int, tokenRequests);
    QFETCH(int, browserOpened);
    service->acceptedRefreshToken = QStringLiteral("stored-refresh");
    // The service accepts only the token set above, so "revoked" stands for one it refuses.
    storeToken(accepted ? service->acceptedRefreshToken : QStringLiteral("revoked"),
               QDateTime::currentSecsSinceEpoch() + expiresIn);
    // The browser records the address but does not follow it, so the refused case stops there and
    // no new login replaces the stored token.
    browser->mode = ScriptedBrowser::Mode::Hold;
    auto presence = create();
    QSignalSpy succeeded(presence.get(), &DiscordRichPresence::onLoginSucceeded);
    QSignalSpy started(presence.get(), &DiscordRichPresence::onLoginStarted);
    presence->autoLogin();
    // Expected in all three cases, even when the token is past its time and nothing follows.
    QCOMPARE(started.size(), 1);
    // Each case waits for its own last visible event, so that the counts below are final when they
    // are compared.
    if (accepted && expiresIn > 0) {
        QTRY_COMPARE_WITH_TIMEOUT(succeeded.size(), 1, WaitMs);
    } else if (browserOpened) {
        QTRY_COMPARE_WITH_TIMEOUT(browser->opened.size(), browserOpened, WaitMs);
        QVERIFY(linesWith(QtWarningMsg, QStringLiteral("Failed to authenticate with refresh token:")) == 1);
    } else {
        // Everything the object could have started is delivered by the callback pump and the event loop.
        presence->processEvents();
        QCoreApplication::processEvents();
    }
    QCOMPARE(service->requestsTo(FakeDiscordService::TokenPath).size(), tokenRequests);
    QCOMPARE(browser->opened.size(), browserOpened);
    // Neither a refusal nor an expired time deletes the stored token. Of the calls tested here,
    // logout() is the one that removes it.
    QVERIFY(SettingsStore::instance()->contains(SettingsKeys::DISCORD_REFRESH_TOKEN));
}

void TestDiscordRichPresence::loginPastTheTokenTimeOpensTheBrowser()
{
    service->acceptedRefreshToken = QStringLiteral("stored-refresh");
    // The same kind of expired token that autoLogin() passes over in silence. An explicit login()
    // has to go on to the browser instead.
    storeToken(service->acceptedRefreshToken, QDateTime::currentSecsSinceEpoch() - 60);
    auto presence = create();
    linkAccount(presence.get());
    QCOMPARE(browser->opened.size(), 1);
    const QList<LoopbackHttpServer::Request> tokens = service->requestsTo(FakeDiscordService::TokenPath);
    QCOMPARE(tokens.size(), 1);
    // The grant type shows that the single token request exchanged a code from the browser and did
    // not try the expired token.
    QVERIFY(tokens.first().body.contains("grant_type=authorization_code"));
}

void TestDiscordRichPresence::silentBrowserFailsAndLateAnswerStillLinks()
{
    browser->mode = ScriptedBrowser::Mode::Hold;
    auto presence = create();
    // In milliseconds, shortened so that the test need not sit through the normal timeout.
    presence->setAuthenticationTimeout(300);
    QSignalSpy failed(presence.get(), &DiscordRichPresence::onLoginFailed);
    QSignalSpy succeeded(presence.get(), &DiscordRichPresence::onLoginSucceeded);
    presence->login();
    QTRY_COMPARE_WITH_TIMEOUT(failed.size(), 1, WaitMs);
    QCOMPARE(linesWith(QtWarningMsg, QStringLiteral("Discord authentication timed out - no response from browser")), 1);
    QTRY_COMPARE_WITH_TIMEOUT(browser->opened.size(), 1, WaitMs);
    // Follows the held address only after the failure was reported. The redirect listener has to
    // be still there, and the late answer must lead to a success without a second failure.
    browser->follow(browser->opened.first());
    QTRY_COMPARE_WITH_TIMEOUT(succeeded.size(), 1, WaitMs);
    QCOMPARE(failed.size(), 1);
}

void TestDiscordRichPresence::redirectWithWrongStateIsRefused()
{
    // Makes the service send the browser back with a state other than the one this login created.
    service->wrongState = true;
    auto presence = create();
    QSignalSpy failed(presence.get(), &DiscordRichPresence::onLoginFailed);
    presence->login();
    QTRY_COMPARE_WITH_TIMEOUT(failed.size(), 1, WaitMs);
    QCOMPARE(linesWith(QtWarningMsg, QStringLiteral("Authentication Error:")), 1);
    // The state is checked before the code is used, so no code may reach the token address.
    QCOMPARE(service->requestsTo(FakeDiscordService::TokenPath).size(), 0);
    QTRY_COMPARE(browser->pages, QList<int>{400});

    // The listener answered once and is gone: the same redirect with the right state finds no one.
    const QUrl redirect(
        QUrlQuery(browser->opened.first()).queryItemValue(QStringLiteral("redirect_uri"), QUrl::FullyDecoded));
    browser->follow(redirect);
    QTRY_COMPARE(browser->pages.size(), 2);
    // The browser records 0 when it gets no HTTP status, here because nobody is listening any
    // more.
    QCOMPARE(browser->pages.last(), 0);
    QCOMPARE(service->requestsTo(FakeDiscordService::TokenPath).size(), 0);
}

void TestDiscordRichPresence::refusedCurrentUserFailsWithItsStatus()
{
    // Only the request for the current user is refused. A login counts as successful only once
    // that request is answered, so onLoginSucceeded must not appear.
    service->userStatus = 403;
    auto presence = create();
    QSignalSpy failed(presence.get(), &DiscordRichPresence::onLoginFailed);
    QSignalSpy succeeded(presence.get(), &DiscordRichPresence::onLoginSucceeded);
    presence->login();
    QTRY_COMPARE_WITH_TIMEOUT(failed.size(), 1, WaitMs);
    QCOMPARE(linesWith(QtWarningMsg, QStringLiteral("Connection Error: ConnectionFailed - Details: 403")), 1);
    QCOMPARE(succeeded.size(), 0);
}

void TestDiscordRichPresence::tokenAnswerWithoutLastingTokenStoresNothing_data()
{
    QTest::addColumn<bool>("withRefreshToken");
    QTest::addColumn<int>("expiresIn");
    QTest::newRow("no refresh token") << false << 604800;
    // The token itself is present here, but a lifetime of 0 seconds leaves nothing worth keeping.
    QTest::newRow("expires_in 0") << true << 0;
}

void TestDiscordRichPresence::tokenAnswerWithoutLastingTokenStoresNothing()
{
    QFETCH(bool, withRefreshToken);
    QFETCH(int, expiresIn);
    service->withRefreshToken = withRefreshToken;
    service->expiresIn = expiresIn;
    auto presence = create();
    // The login still has to succeed in both cases. Only the later automatic login is lost, so
    // neither the token nor its time is stored.
    linkAccount(presence.get());
    QVERIFY(!SettingsStore::instance()->contains(SettingsKeys::DISCORD_REFRESH_TOKEN));
    QVERIFY(!SettingsStore::instance()->contains(SettingsKeys::DISCORD_TOKEN_EXPIRES));
}

void TestDiscordRichPresence::missingDesktopClientOnlyWarns()
{
    // No desktop client listens in this test. The link to the account goes over HTTP and does not
    // depend on one.
    auto presence = create();
    QSignalSpy failed(presence.get(), &DiscordRichPresence::onLoginFailed);
    linkAccount(presence.get());
    presence->setActivity(QStringLiteral("on Tessik GB"), QStringLiteral("\"Pocket Quest\""));
    QTRY_COMPARE_WITH_TIMEOUT(linesWith(QtWarningMsg, QStringLiteral("Rich Presence update failed:")), 1, WaitMs);
    // Gives a second attempt the chance to show itself, so the count below proves that the warning
    // is not repeated.
    presence->processEvents();
    QCoreApplication::processEvents();
    QCOMPARE(linesWith(QtWarningMsg, QStringLiteral("Rich Presence update failed:")), 1);
    QCOMPARE(failed.size(), 0);
    // The activity stays remembered although it could not be delivered.
    QCOMPARE(presence->getActivityDetails(), QStringLiteral("\"Pocket Quest\""));
}

void TestDiscordRichPresence::oversizedFrameFromDesktopClientFailsTheUpdate()
{
    QLocalServer desktop;
    const QString path = FakeDiscordDesktopClient::socketPath();
    // On Unix, a socket file left behind by an earlier run would make listen() fail.
    QLocalServer::removeServer(path);
    QVERIFY(desktop.listen(path));
    connect(&desktop, &QLocalServer::newConnection, &desktop, [&desktop] {
        QLocalSocket* socket = desktop.nextPendingConnection();
        // A frame starts with two little-endian 32-bit numbers, the opcode and the length of the
        // body.
        QByteArray header(8, '\0');
        qToLittleEndian<quint32>(1, header.data());
        // Announces 2147483647 bytes while only 1024 follow. The update has to fail on the
        // announced length, because waiting for the whole body would never end.
        qToLittleEndian<quint32>(0x7fffffff, header.data() + 4);
        socket->write(header + QByteArray(1024, 'x'));
    });
    auto presence = create();
    linkAccount(presence.get());
    presence->setActivity(QStringLiteral("on Tessik GB"), QStringLiteral("\"Pocket Quest\""));
    QTRY_COMPARE_WITH_TIMEOUT(linesWith(QtWarningMsg, QStringLiteral("Rich Presence update failed:")), 1, WaitMs);
    // The warning names the length from the header, which shows that this check ended the update
    // and not some other failure.
    QCOMPARE(linesWith(QtWarningMsg, QStringLiteral("2147483647 bytes")), 1);
}

// A client that sends pings and never reads is dropped before its pongs pile up.
void TestDiscordRichPresence::desktopClientThatDoesNotReadIsDropped()
{
    FloodingDiscordClient desktop;
    QVERIFY(desktop.listen());
    auto presence = create();
    linkAccount(presence.get());
    presence->setActivity(QStringLiteral("on Tessik GB"), QStringLiteral("\"Pocket Quest\""));
    QTRY_COMPARE_WITH_TIMEOUT(linesWith(QtWarningMsg, QStringLiteral("does not read what it is sent")), 1, WaitMs);
    // The drop has to come before the flood reaches its own limit. On failure, the message shows
    // how many were sent.
    QVERIFY2(desktop.sent() < desktop.limit(), qPrintable(QString::number(desktop.sent())));
    // Checked first because the next line dereferences the pointer.
    QVERIFY(desktop.connection());
    // Logging the warning is not enough: the client's end of the socket has to see the disconnect.
    QTRY_COMPARE_WITH_TIMEOUT(desktop.connection()->state(), QLocalSocket::UnconnectedState, WaitMs);
}

void TestDiscordRichPresence::emptyApplicationIdRefusesLogin()
{
    SettingsStore::instance()->setValue(SettingsKeys::DISCORD_APPLICATION_ID, QString());
    // Checked as a static call, so the application can ask before it creates an object.
    QVERIFY(!DiscordRichPresence::isAvailable());
    service->acceptedRefreshToken = QStringLiteral("stored-refresh");
    auto presence = create();
    QSignalSpy failed(presence.get(), &DiscordRichPresence::onLoginFailed);
    QSignalSpy started(presence.get(), &DiscordRichPresence::onLoginStarted);
    presence->login();
    // No wait: login() has to report the failure before it returns.
    QCOMPARE(failed.size(), 1);
    QCOMPARE(linesWith(QtCriticalMsg, QStringLiteral("VISTREL_DISCORD_APPLICATION_ID")), 1);

    storeToken(service->acceptedRefreshToken, QDateTime::currentSecsSinceEpoch() + 3600);
    // Drops the critical line from login(), so the count below covers only the two autoLogin()
    // calls.
    logLines.clear();
    presence->autoLogin();
    presence->autoLogin();
    // One from login() and one from each autoLogin(). The signal is emitted even when the login is
    // refused.
    QCOMPARE(started.size(), 3);
    // Two calls, but only one line: the message is not repeated for each automatic attempt.
    QCOMPARE(linesWith(QtCriticalMsg, QStringLiteral("VISTREL_DISCORD_APPLICATION_ID")), 1);
    presence->processEvents();
    QCoreApplication::processEvents();
    // Still the failure from login(). autoLogin() is refused without a failure signal, although a
    // token with an hour left is stored.
    QCOMPARE(failed.size(), 1);
    QCOMPARE(browser->opened.size(), 0);
    QCOMPARE(server.requestCount(), 0);
}

void TestDiscordRichPresence::secretsReachNeitherLogNorReport()
{
    // Runs last: the earlier tests' codes, tokens and verifiers are all collected by then.
    auto presence = create();
    linkAccount(presence.get());
    // cleanup() runs only after this test, so the secrets of its own login have to be added here.
    everySecret += service->issued;
    everySecret += service->verifiers;
    // With an empty list the loop below would pass without checking anything.
    QVERIFY(everySecret.size() > 10);
    // Turned into JSON text so that one search covers keys and values at any depth.
    const QString report =
        QString::fromUtf8(QJsonDocument(QJsonObject::fromVariantMap(EnvironmentReport::settingsContext())).toJson());
    QVERIFY(!report.isEmpty());
    const QString log = wholeRunLog.join(QLatin1Char('\n'));
    // std::as_const keeps the range-for from detaching the shared list.
    for (const QString& secret : std::as_const(everySecret)) {
        QVERIFY2(!log.contains(secret), qPrintable(secret));
        QVERIFY2(!report.contains(secret), qPrintable(secret));
    }
}

QTEST_GUILESS_MAIN(TestDiscordRichPresence)
#include "tst_discordrichpresence.moc"
