// test-labels: unit integration
// test-timeout: 240
#include "achievements/RAGameLoader.h"
#include "services/util.h"

#include "AchievementsBench.h"

#include <QTest>

namespace {

// Drives RAGameLoader against a fake achievements service and checks which signals come out of a
// load that succeeds, is refused, fails or is aborted. Each test gets a new bench from init(),
// builds its loader with makeLoader() and calls it through onRetro(). The loader's signals end up
// in m_started and m_completions, which the test reads after it has let its event loop run. Tests
// that need an account call login() first, and cleanup() takes the loader down before the bench.
const QString gameHash = QStringLiteral("0123456789ABCDEF0123456789ABCDEF");
const QString unknownHash = QStringLiteral("00000000000000000000000000000000");

struct Completion
{
    // A failed load is expected to carry game id 0 and a message, a successful one the id and an
    // empty message.
    bool success = false;
    uint gameId = 0;
    QString message;
};

} // namespace

class TestRAGameLoader : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void loadCompletesWithTheGamesId();
    void refusedBeforeAnyRequest_data();
    void refusedBeforeAnyRequest();
    void secondLoadWhilePendingIsRefused();
    void failedLoadLeavesNoGame_data();
    void failedLoadLeavesNoGame();
    void loadWithoutLoginEndsOnce();
    void abortDuringPatchRequestEmitsNothing();

private:
    RAGameLoader* makeLoader(rc_client_t* client);
    bool login();

    std::unique_ptr<AchievementsBench> m_bench;
    RAGameLoader* m_loader = nullptr;
    int m_started = 0;
    QList<Completion> m_completions;
};

void TestRAGameLoader::initTestCase()
{
    util::setApplicationIdentity();
}

void TestRAGameLoader::init()
{
    // Signals the last test's objects queued before they went are not this test's.
    QVERIFY(ThreadDrain::postedEvents());
    // init() runs before each data row too, so the tests can compare both counters with absolute
    // numbers.
    m_started = 0;
    m_completions.clear();
    m_bench = std::make_unique<AchievementsBench>();
    QVERIFY(m_bench->start());
    FakeAchievementsService::User user;
    user.name = QStringLiteral("Tester");
    user.password = QStringLiteral("pw");
    user.token = QStringLiteral("tk-Hidden-4242");
    m_bench->service.addUser(user);
    FakeAchievementsService::Game game;
    game.id = 1001;
    game.title = QStringLiteral("Pocket Quest");
    FakeAchievementsService::Achievement achievement;
    achievement.id = 11;
    achievement.title = QStringLiteral("First");
    achievement.badgeName = QStringLiteral("110");
    game.achievements = {achievement};
    // Only gameHash is registered, which is what makes unknownHash unknown to the service.
    m_bench->service.addGame(game, {gameHash});
}

void TestRAGameLoader::cleanup()
{
    if (m_loader) {
        // Deleted on the thread that created it and while the bench still stands, since the loader
        // was given the bench's client. The pointer is null when a test ended before makeLoader().
        m_bench->onRetro([this] { delete m_loader; });
        m_loader = nullptr;
    }
    m_bench.reset();
}

RAGameLoader* TestRAGameLoader::makeLoader(rc_client_t* client)
{
    // The pointer is used right after this call, so the lambda must have run by the time onRetro()
    // returns.
    m_bench->onRetro([&] { m_loader = new RAGameLoader(client); });
    // With this as context the lambdas run on the test's thread, so the counters need no lock.
    // They change only once that thread handles its events, hence the waits and drains before the
    // checks.
    connect(m_loader, &RAGameLoader::onLoadStarted, this, [this] { ++m_started; });
    connect(m_loader, &RAGameLoader::onLoadCompleted, this, [this](bool success, uint gameId, const QString& message) {
        m_completions.append(Completion{success, gameId, message});
    });
    return m_loader;
}

bool TestRAGameLoader::login()
{
    // No callback is passed, so success shows only in the user info, which stays null until the
    // client is logged in. A refused login therefore returns false after the full wait.
    rc_client_begin_login_with_password(m_bench->client, "Tester", "pw", nullptr, nullptr);
    return QTest::qWaitFor([this] { return rc_client_get_user_info(m_bench->client) != nullptr; },
                           AchievementsBench::WaitMs);
}

void TestRAGameLoader::loadCompletesWithTheGamesId()
{
    QVERIFY(login());
    RAGameLoader* loader = makeLoader(m_bench->client);
    m_bench->onRetro([&] { loader->loadGameByHash(gameHash); });
    // The wait also keeps the event loop turning, which the service needs in order to answer.
    QTRY_COMPARE_WITH_TIMEOUT(m_completions.size(), 1, AchievementsBench::WaitMs);
    QCOMPARE(m_started, 1);
    QVERIFY(m_completions.constFirst().success);
    QCOMPARE(m_completions.constFirst().gameId, 1001u);
    QCOMPARE(m_completions.constFirst().message, QString());
    QVERIFY(!loader->isLoading());
    QVERIFY(rc_client_is_game_loaded(m_bench->client));
}

void TestRAGameLoader::refusedBeforeAnyRequest_data()
{
    QTest::addColumn<bool>("withClient");
    QTest::addColumn<QString>("hash");
    QTest::addColumn<QString>("message");

    QTest::newRow("no client") << false << gameHash << QStringLiteral("Client not initialized.");
    // With the two rows below this pins the length to exactly 32: 31, 33 and 0 characters get the
    // same message.
    QTest::newRow("31 characters") << true << gameHash.left(31) << QStringLiteral("Invalid or empty game hash.");
    QTest::newRow("33 characters") << true << gameHash + QLatin1Char('0')
                                   << QStringLiteral("Invalid or empty game hash.");
    QTest::newRow("empty") << true << QString() << QStringLiteral("Invalid or empty game hash.");
}

void TestRAGameLoader::refusedBeforeAnyRequest()
{
    QFETCH(bool, withClient);
    QFETCH(QString, hash);
    QFETCH(QString, message);

    // Logged in even for the row without a client, so that a missing login cannot be the cause of
    // the refusal.
    QVERIFY(login());
    // Taken after the login, which makes server calls of its own.
    const int sent = m_bench->serverCalls.load();
    RAGameLoader* loader = makeLoader(withClient ? m_bench->client : nullptr);
    m_bench->onRetro([&] { loader->loadGameByHash(hash); });
    // Drained instead of waited for, so that a late request or a second completion would show in
    // the counts below.
    QVERIFY(m_bench->drain());
    QCOMPARE(m_completions.size(), 1);
    QVERIFY(!m_completions.constFirst().success);
    QCOMPARE(m_completions.constFirst().gameId, 0u);
    QCOMPARE(m_completions.constFirst().message, message);
    QCOMPARE(m_started, 0);
    QCOMPARE(m_bench->serverCalls.load(), sent);
    QCOMPARE(m_bench->service.callCount(QStringLiteral("gameid")), 0);
}

void TestRAGameLoader::secondLoadWhilePendingIsRefused()
{
    QVERIFY(login());
    RAGameLoader* loader = makeLoader(m_bench->client);
    // The service runs on the test's thread, which waits here: the first load cannot be answered in between.
    m_bench->onRetro([&] {
        loader->loadGameByHash(gameHash);
        QVERIFY(loader->isLoading());
        // A different hash, so the success with id 1001 below can only belong to the first load.
        loader->loadGameByHash(unknownHash);
    });
    QTRY_COMPARE_WITH_TIMEOUT(m_completions.size(), 2, AchievementsBench::WaitMs);
    QCOMPARE(m_started, 1);
    // The refusal arrives first because it needs no answer from the service, and it leaves the
    // pending load alone: one start, two completions, one hash lookup.
    QVERIFY(!m_completions.at(0).success);
    QCOMPARE(m_completions.at(0).message, QStringLiteral("Another game load is already in progress."));
    QVERIFY(m_completions.at(1).success);
    QCOMPARE(m_completions.at(1).gameId, 1001u);
    QCOMPARE(m_bench->service.callCount(QStringLiteral("gameid")), 1);
}

void TestRAGameLoader::failedLoadLeavesNoGame_data()
{
    QTest::addColumn<QString>("hash");
    QTest::addColumn<QByteArray>("patch");

    // An empty patch leaves the service's own reply in place, so this row fails at the hash
    // lookup.
    QTest::newRow("unknown hash") << unknownHash << QByteArray();
    // The hash resolves here and the load fails one step later, as Achievements is an object where
    // the client expects a list.
    QTest::newRow("patch of wrong types") << gameHash
                                          << QByteArray(R"({"Success":true,"PatchData":{"ID":1001,"Title":"P",)"
                                                        R"("ConsoleID":4,"ImageIcon":"/Images/1.png",)"
                                                        R"("Achievements":{},"Leaderboards":[]}})");
}

void TestRAGameLoader::failedLoadLeavesNoGame()
{
    QFETCH(QString, hash);
    QFETCH(QByteArray, patch);

    QVERIFY(login());
    if (!patch.isEmpty())
        m_bench->service.setBody(QStringLiteral("patch"), patch);
    RAGameLoader* loader = makeLoader(m_bench->client);
    m_bench->onRetro([&] { loader->loadGameByHash(hash); });
    QTRY_COMPARE_WITH_TIMEOUT(m_completions.size(), 1, AchievementsBench::WaitMs);
    QVERIFY(!m_completions.constFirst().success);
    // Stays 0 in the second row as well, although the hash had already been resolved to game 1001.
    QCOMPARE(m_completions.constFirst().gameId, 0u);
    QVERIFY(!m_completions.constFirst().message.isEmpty());
    QVERIFY(!loader->isLoading());
    QVERIFY(!rc_client_is_game_loaded(m_bench->client));
}

// The client refuses at once and answers through the callback before it returns no handle.
void TestRAGameLoader::loadWithoutLoginEndsOnce()
{
    RAGameLoader* loader = makeLoader(m_bench->client);
    m_bench->onRetro([&] { loader->loadGameByHash(gameHash); });
    QVERIFY(m_bench->drain());
    QCOMPARE(m_completions.size(), 1);
    QVERIFY(!m_completions.constFirst().success);
    QCOMPARE(m_completions.constFirst().message, QStringLiteral("Login required."));
    // Fails if the loader marks itself as loading after the callback has already ended the load.
    QVERIFY(!loader->isLoading());
}

void TestRAGameLoader::abortDuringPatchRequestEmitsNothing()
{
    QVERIFY(login());
    // The patch request is received but left unanswered, which holds the load at a known point.
    m_bench->service.setSilent(QStringLiteral("patch"));
    RAGameLoader* loader = makeLoader(m_bench->client);
    m_bench->onRetro([&] { loader->loadGameByHash(gameHash); });
    // Once this request is counted, the hash lookup is over and the load is waiting for the game
    // data.
    QTRY_COMPARE_WITH_TIMEOUT(m_bench->service.callCount(QStringLiteral("patch")), 1, AchievementsBench::WaitMs);
    // As the controller's unload does: the handle is abandoned, then the request itself is dropped.
    m_bench->onRetro([&] { loader->abortLoad(); });
    m_bench->network.abortAll();
    QVERIFY(m_bench->drain());
    QCOMPARE(m_started, 1);
    // An aborted load has a start without a completion, so a listener cannot count on the two
    // coming in pairs.
    QVERIFY(m_completions.isEmpty());
    QVERIFY(!loader->isLoading());
    QVERIFY(!rc_client_is_game_loaded(m_bench->client));

    // The loader takes the next load.
    m_bench->service.clearFaults();
    m_bench->onRetro([&] { loader->loadGameByHash(gameHash); });
    // Nothing was recorded for the aborted load, so the count of 1 is the new load's own.
    QTRY_COMPARE_WITH_TIMEOUT(m_completions.size(), 1, AchievementsBench::WaitMs);
    QVERIFY(m_completions.constFirst().success);
}

QTEST_GUILESS_MAIN(TestRAGameLoader)
#include "tst_ragameloader.moc"
