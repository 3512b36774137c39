// test-labels: unit integration
// test-timeout: 240
#include "achievements/RALoginHandler.h"
#include "services/CrashReportScope.h"
#include "services/SettingsStore.h"
#include "services/util.h"

#include "AchievementsBench.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QTest>

#include <sys/stat.h>

namespace {

// Runs RALoginHandler against a fake achievements service and checks its signals, the stored user
// name and token, and the breadcrumbs left for crash reports. init() clears the stored credentials
// and registers one user, makeHandler() connects the handler's signals to m_outcome, and the tests
// call the handler through onRetro(). They then wait for a signal, or drain the bench where
// silence is expected, before they read m_outcome. Settings and crash scope are shared by the
// whole process, so the tests reset them or compare against an earlier state.
const QString group = QStringLiteral("RACredentials");
// Belongs to no registered user, so a login with it is refused.
const QString storedToken = QStringLiteral("tk-Stored-0815");
// The token init() registers for the user, and the one the successful login is expected to store.
const QString token = QStringLiteral("tk-Hidden-4242");

struct Outcome
{
    // Each success appends four entries: user name, display name, score and softcore score. A size
    // of 4 thus means exactly one success.
    QStringList succeeded;
    // One message per failure, in the order of arrival.
    QStringList failed;
    int loggedOut = 0;
};

QByteArray scopeJson()
{
    // The whole scope as JSON, so a search in it covers breadcrumbs and everything else it holds.
    return CrashReportScope::instance().toJson();
}

// Gives an empty object when there are no breadcrumbs, so two calls can be compared to see whether
// one was added in between.
QJsonObject lastBreadcrumb()
{
    const QJsonArray crumbs =
        QJsonDocument::fromJson(scopeJson()).object().value(QStringLiteral("breadcrumbs")).toArray();
    return crumbs.isEmpty() ? QJsonObject() : crumbs.last().toObject();
}

} // namespace

class TestRALoginHandler : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void passwordLoginStoresTheServicesUserName();
    void failedLoginStoresNothing_data();
    void failedLoginStoresNothing();
    void failedTokenLoginKeepsStoredKeysUntilLogout();
    void noClientRefusesEveryAttempt();

private:
    RALoginHandler* makeHandler(rc_client_t* client);
    // A missing key also reads as an empty string; the tests ask contains() where they must know
    // that the key is gone.
    QString stored(const QString& key) { return SettingsStore::instance()->getGroupString(group, key, QString()); }

    std::unique_ptr<AchievementsBench> m_bench;
    RALoginHandler* m_handler = nullptr;
    Outcome m_outcome;
};

void TestRALoginHandler::initTestCase()
{
    util::setApplicationIdentity();
}

void TestRALoginHandler::init()
{
    // Signals the last test's objects queued before they went are not this test's.
    QVERIFY(ThreadDrain::postedEvents());
    // The store keeps its values from one test to the next, and credentials left there would be
    // picked up by a login with the saved token.
    SettingsStore::instance()->removeGroup(group);
    // Starts the counts from zero for each test and each data row.
    m_outcome = Outcome();
    m_bench = std::make_unique<AchievementsBench>();
    QVERIFY(m_bench->start());
    FakeAchievementsService::User user;
    user.name = QStringLiteral("Tester");
    user.password = QStringLiteral("pw-Secret-4711");
    user.token = token;
    user.displayName = QStringLiteral("Tess T.");
    user.score = 120;
    user.softcoreScore = 35;
    m_bench->service.addUser(user);
}

void TestRALoginHandler::cleanup()
{
    if (m_handler) {
        // Deleted on the thread it was created on, and before the bench whose client it was given.
        // The pointer is null if the test made no handler.
        m_bench->onRetro([this] { delete m_handler; });
        m_handler = nullptr;
    }
    m_bench.reset();
}

// Created on "RetroThread", where the controller keeps it; the test's thread hears its signals queued, as the
// controller's would be from the network thread.
RALoginHandler* TestRALoginHandler::makeHandler(rc_client_t* client)
{
    m_bench->onRetro([&] { m_handler = new RALoginHandler(client); });
    connect(m_handler, &RALoginHandler::onLoginSucceeded, this,
            [this](const QString& username, const QString& displayName, uint score, uint scoreSoftcore) {
                // The scores go in as text so that one list can hold the complete signal.
                m_outcome.succeeded << username << displayName << QString::number(score)
                                    << QString::number(scoreSoftcore);
            });
    connect(m_handler, &RALoginHandler::onLoginFailed, this,
            [this](const QString& message) { m_outcome.failed << message; });
    connect(m_handler, &RALoginHandler::onLoggedOut, this, [this] { ++m_outcome.loggedOut; });
    return m_handler;
}

void TestRALoginHandler::passwordLoginStoresTheServicesUserName()
{
    // The service answers with its own spelling of the name that was typed.
    FakeAchievementsService::User typed;
    // Registered under the lower-case name as well, while the reply set below names the user
    // "Tester".
    typed.name = QStringLiteral("tester");
    typed.password = QStringLiteral("pw");
    m_bench->service.addUser(typed);
    m_bench->service.setBody(QStringLiteral("login"),
                             QByteArray(R"({"Success":true,"User":"Tester","DisplayName":"Tess T.",)"
                                        R"("Token":"tk-Hidden-4242","Score":120,"SoftcoreScore":35,"Messages":0})"));
    RALoginHandler* handler = makeHandler(m_bench->client);
    // There is no picture before a login; the address appears with the user and goes again at
    // logout.
    QCOMPARE(handler->getUserPictureUrl(), QString());
    m_bench->onRetro([&] { handler->attemptLoginWithPassword(QStringLiteral("tester"), QStringLiteral("pw")); });
    QTRY_COMPARE_WITH_TIMEOUT(m_outcome.succeeded.size(), 4, AchievementsBench::WaitMs);
    QCOMPARE(m_outcome.succeeded, QStringList({QStringLiteral("Tester"), QStringLiteral("Tess T."),
                                               QStringLiteral("120"), QStringLiteral("35")}));
    QVERIFY(m_outcome.failed.isEmpty());
    QVERIFY(handler->isLoggedIn());
    // The stored name is the one from the reply and not the one typed.
    QCOMPARE(stored(QStringLiteral("username")), QStringLiteral("Tester"));
    QCOMPARE(stored(QStringLiteral("token")), token);
    // The password itself is never written anywhere.
    const QString fileName = QSettings().fileName();
    // Read from disk rather than through SettingsStore, so that what was really written is
    // checked.
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray content = file.readAll();
    // Finding the token shows that this is the store's file and that it has been written by now.
    QVERIFY(content.contains(token.toUtf8()));
    QVERIFY(!content.contains("pw-Secret"));
    struct stat status = {};
    QCOMPARE(::stat(QFile::encodeName(fileName).constData(), &status), 0);
    // The mask drops the file type bits. What remains must be read and write for the owner alone,
    // since the file holds a login token.
    QCOMPARE(status.st_mode & 0777, 0600u);
    // Uses the service's spelling of the name and the address of the fake service.
    QCOMPARE(handler->getUserPictureUrl(),
             m_bench->service.baseUrl().toString() + QStringLiteral("/UserPic/Tester.png"));

    m_bench->onRetro([&] { handler->logout(); });
    // The signal reaches this thread queued, so the state is checked only after it has arrived.
    QTRY_COMPARE(m_outcome.loggedOut, 1);
    QVERIFY(!handler->isLoggedIn());
    QCOMPARE(handler->getUserPictureUrl(), QString());
    // Both keys must be gone, not merely blank.
    QVERIFY(!SettingsStore::instance()->contains(QStringLiteral("RACredentials/username")));
    QVERIFY(!SettingsStore::instance()->contains(QStringLiteral("RACredentials/token")));
}

void TestRALoginHandler::failedLoginStoresNothing_data()
{
    QTest::addColumn<bool>("withToken");
    QTest::addColumn<QString>("username");
    QTest::addColumn<QString>("secret");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("message");
    // The number of server calls the attempt may cost: 0 where the handler refuses the input
    // itself, 1 where the service is asked.
    QTest::addColumn<int>("requests");
    // Empty means that the attempt must leave no breadcrumb.
    QTest::addColumn<QString>("breadcrumb");

    // The four rows up to the token login without a user name are refused before any request, so
    // neither a server call nor a breadcrumb is expected.
    QTest::newRow("empty user name") << false << QString() << QStringLiteral("pw") << QByteArray()
                                     << QStringLiteral("Username or password empty.") << 0 << QString();
    QTest::newRow("empty password") << false << QStringLiteral("Tester") << QString() << QByteArray()
                                    << QStringLiteral("Username or password empty.") << 0 << QString();
    QTest::newRow("empty token") << true << QStringLiteral("Tester") << QString() << QByteArray()
                                 << QStringLiteral("Username or token empty.") << 0 << QString();
    QTest::newRow("token login without user name")
        << true << QString() << token << QByteArray() << QStringLiteral("Username or token empty.") << 0 << QString();
    // The service reports success, yet without a token there is nothing to log in with next time,
    // so the handler treats it as a failure.
    QTest::newRow("reply without token")
        << false << QStringLiteral("Tester") << QStringLiteral("pw-Secret-4711")
        << QByteArray(R"({"Success":true,"User":"Tester","DisplayName":"Tess T.","Token":"","Score":1})")
        << QStringLiteral("Login OK, but user info invalid.") << 1
        << QStringLiteral("Login succeeded but user info invalid");
    // What the service hands out is a few dozen characters; a reply may carry megabytes into the settings file.
    const QByteArray longName(1024 * 1024, 'n');
    // The name has 1024 * 1024 = 1,048,576 characters, while the token is ordinary, so the name's
    // length alone must cause the refusal.
    QTest::newRow("reply with a megabyte user name")
        << false << QStringLiteral("Tester") << QStringLiteral("pw-Secret-4711")
        << QByteArray(R"({"Success":true,"User":")" + longName +
                      R"(","DisplayName":"Tess T.","Token":"tk-1","Score":1})")
        << QStringLiteral("Login OK, but user info invalid.") << 1
        << QStringLiteral("Login succeeded but user info invalid");
    // The reverse of the row above: an ordinary name with a token of the same excessive length.
    QTest::newRow("reply with a megabyte token")
        << false << QStringLiteral("Tester") << QStringLiteral("pw-Secret-4711")
        << QByteArray(R"({"Success":true,"User":"Tester","DisplayName":"Tess T.","Token":")" + longName +
                      R"(","Score":1})")
        << QStringLiteral("Login OK, but user info invalid.") << 1
        << QStringLiteral("Login succeeded but user info invalid");
    // The empty reply leaves the service's own check in force, and its message is passed on to the
    // user unchanged.
    QTest::newRow("refused password") << false << QStringLiteral("Tester") << QStringLiteral("pw-wrong-1")
                                      << QByteArray() << QStringLiteral("Wrong user name, password or token.") << 1
                                      << QStringLiteral("Login failed");
    QTest::newRow("refused token") << true << QStringLiteral("Tester") << QStringLiteral("tk-wrong") << QByteArray()
                                   << QStringLiteral("Wrong user name, password or token.") << 1
                                   << QStringLiteral("Login failed");
}

void TestRALoginHandler::failedLoginStoresNothing()
{
    QFETCH(bool, withToken);
    QFETCH(QString, username);
    QFETCH(QString, secret);
    QFETCH(QByteArray, reply);
    QFETCH(QString, message);
    QFETCH(int, requests);
    QFETCH(QString, breadcrumb);

    // The scope still holds breadcrumbs of earlier rows, so a row that expects none has to compare
    // with the state before it.
    const QJsonObject crumbBefore = lastBreadcrumb();
    // Only rows with a reply replace the service's answer; the others get what it makes of the
    // credentials.
    if (!reply.isEmpty())
        m_bench->service.setBody(QStringLiteral("login"), reply);
    RALoginHandler* handler = makeHandler(m_bench->client);
    m_bench->onRetro([&] {
        if (withToken)
            handler->attemptLoginWithToken(username, secret);
        else
            handler->attemptLoginWithPassword(username, secret);
    });
    QTRY_COMPARE_WITH_TIMEOUT(m_outcome.failed.size(), 1, AchievementsBench::WaitMs);
    QCOMPARE(m_outcome.failed.constFirst(), message);
    // The wait above ends at the first failure. Draining gives a second signal or a further
    // request time to show up in the checks below.
    QVERIFY(m_bench->drain());
    // Compared with an absolute number, as each row has a new bench and nothing else has called
    // the service.
    QCOMPARE(m_bench->serverCalls.load(), requests);
    QCOMPARE(m_outcome.failed.size(), 1);
    QVERIFY(m_outcome.succeeded.isEmpty());
    // Holds also for the rows where the service itself answered with success.
    QVERIFY(!handler->isLoggedIn());
    QVERIFY(!SettingsStore::instance()->contains(QStringLiteral("RACredentials/username")));
    QVERIFY(!SettingsStore::instance()->contains(QStringLiteral("RACredentials/token")));
    QCOMPARE(handler->getUserPictureUrl(), QString());
    if (breadcrumb.isEmpty()) {
        // An equal last breadcrumb means that the refusal added none.
        QCOMPARE(lastBreadcrumb(), crumbBefore);
    } else {
        QCOMPARE(lastBreadcrumb().value(QStringLiteral("message")).toString(), breadcrumb);
        // Only a refusal by the service carries the error text in the breadcrumb's data; the
        // invalid user info rows are told by the message alone.
        if (breadcrumb == QLatin1String("Login failed"))
            QCOMPARE(
                lastBreadcrumb().value(QStringLiteral("data")).toObject().value(QStringLiteral("error")).toString(),
                message);
    }
    // The password or token must not reach the crash report. Any byte array contains the empty
    // one, so rows without a secret are let through.
    QVERIFY(!scopeJson().contains(secret.toUtf8()) || secret.isEmpty());
}

void TestRALoginHandler::failedTokenLoginKeepsStoredKeysUntilLogout()
{
    SettingsStore::instance()->setGroupValue(group, QStringLiteral("username"), QStringLiteral("Tester"));
    // With the user name this is what an earlier session would have left; the token is one the
    // service refuses.
    SettingsStore::instance()->setGroupValue(group, QStringLiteral("token"), storedToken);
    RALoginHandler* handler = makeHandler(m_bench->client);
    // Takes no arguments: name and token come from the settings written above.
    m_bench->onRetro([&] { handler->attemptLoginWithSavedToken(); });
    QTRY_COMPARE_WITH_TIMEOUT(m_outcome.failed.size(), 1, AchievementsBench::WaitMs);
    const QList<FakeAchievementsService::Call> calls = m_bench->service.calls(QStringLiteral("login2"));
    // The request may be counted under either name, so the sum is checked: one attempt and no
    // retry.
    QCOMPARE(calls.size() + m_bench->service.callCount(QStringLiteral("login")), 1);
    // A refused token does not erase the credentials; it takes a logout to do that.
    QCOMPARE(stored(QStringLiteral("username")), QStringLiteral("Tester"));
    QCOMPARE(stored(QStringLiteral("token")), storedToken);

    // Logging out while logged out still forgets the stored keys and says so.
    m_bench->onRetro([&] { handler->logout(); });
    QTRY_COMPARE(m_outcome.loggedOut, 1);
    QVERIFY(!SettingsStore::instance()->contains(QStringLiteral("RACredentials/username")));
    QVERIFY(!SettingsStore::instance()->contains(QStringLiteral("RACredentials/token")));

    // The next start has nothing to try.
    m_bench->onRetro([&] { delete m_handler; });
    // Cleared by hand, as cleanup() would otherwise delete the handler a second time if the test
    // ended before makeHandler() sets it again.
    m_handler = nullptr;
    // The failure and the logout recorded so far would spoil the checks on the second handler.
    m_outcome = Outcome();
    // The bench is still the same one, so its count already includes the first attempt.
    const int sent = m_bench->serverCalls.load();
    RALoginHandler* next = makeHandler(m_bench->client);
    m_bench->onRetro([&] { next->attemptLoginWithSavedToken(); });
    // No signal is expected and so none can be waited for; the drain gives a wrong one the chance
    // to arrive.
    QVERIFY(m_bench->drain());
    QCOMPARE(m_bench->serverCalls.load(), sent);
    // Missing credentials are no error for a saved login: it ends without a signal, so a start
    // without an account shows no message.
    QVERIFY(m_outcome.failed.isEmpty());
    QVERIFY(m_outcome.succeeded.isEmpty());
}

void TestRALoginHandler::noClientRefusesEveryAttempt()
{
    // Credentials are stored so that the saved login has something to try and is stopped by the
    // missing client alone.
    SettingsStore::instance()->setGroupValue(group, QStringLiteral("username"), QStringLiteral("Tester"));
    SettingsStore::instance()->setGroupValue(group, QStringLiteral("token"), storedToken);
    RALoginHandler* handler = makeHandler(nullptr);
    m_bench->onRetro([&] {
        handler->attemptLoginWithPassword(QStringLiteral("Tester"), QStringLiteral("pw"));
        handler->attemptLoginWithToken(QStringLiteral("Tester"), token);
        handler->attemptLoginWithSavedToken();
        // Even a response that reports success must not count as a login when there is no client
        // to ask for the user.
        handler->handleLoginResponse(RC_OK, QString());
    });
    // Four calls but only two failures: not every entry point reports the missing client, and a
    // listener must not expect one signal per call.
    QTRY_COMPARE(m_outcome.failed.size(), 2);
    // Lets a third failure or a late success arrive before the lists are compared.
    QVERIFY(m_bench->drain());
    QCOMPARE(m_outcome.failed,
             QStringList({QStringLiteral("Client not initialized."), QStringLiteral("Client not initialized.")}));
    QVERIFY(m_outcome.succeeded.isEmpty());
    QCOMPARE(m_bench->serverCalls.load(), 0);
    // The refused attempts neither erase the stored token nor replace it with the one passed in
    // above.
    QCOMPARE(stored(QStringLiteral("token")), storedToken);
}

// Provides the application object, and with it the event handling that queued signals depend on,
// without needing a display.
QTEST_GUILESS_MAIN(TestRALoginHandler)
#include "tst_raloginhandler.moc"
