// test-labels: unit
// test-link: vistrel_achievements
#include "support/FakeAchievementsService.h"

#include <rcheevos/rc_api_runtime.h>
#include <rcheevos/rc_api_user.h>

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>

// The fake service's replies as the packaged rcheevos parses them, so that every test built on the fake talks to
// something the library understands.
class TestFakeAchievementsService : public QObject
{
    Q_OBJECT

private slots:
    void init();
    // Qt Test runs this after each test function, so awards, scripted faults and the call log of
    // one test cannot reach the next; init() builds the service anew.
    void cleanup() { m_service.reset(); }

    void loginWithPasswordOrToken();
    void wrongPasswordIs401WithError();
    void gameIsFoundByHashAndPatched();
    void unlocksAwardsAndLeaderboards();
    void faultsAndImages();

private:
    // Waits in a local event loop until the reply has finished and returns the body whatever the
    // HTTP status was; status is filled in when it is not null.
    QByteArray post(const QByteArray& form, int* status = nullptr);

    std::unique_ptr<FakeAchievementsService> m_service;
    QNetworkAccessManager m_network;
};

// Runs before each test function. The figures set here are the ones the tests reckon with: Ada
// starts at 10 points, and game 77 has two achievements and one leaderboard.
void TestFakeAchievementsService::init()
{
    m_service = std::make_unique<FakeAchievementsService>();
    // A failed check in init() makes Qt Test skip the test function, so no test posts to a server
    // that did not start.
    QVERIFY(m_service->start());
    FakeAchievementsService::User user;
    user.name = QStringLiteral("Ada");
    user.password = QStringLiteral("pw");
    user.token = QStringLiteral("tk");
    user.score = 10;
    user.softcoreScore = 3;
    m_service->addUser(user);

    FakeAchievementsService::Game game;
    game.id = 77;
    game.title = QStringLiteral("Test Game");
    game.richPresence = QStringLiteral("Display:\nPlaying");
    FakeAchievementsService::Achievement first;
    first.id = 701;
    first.title = QStringLiteral("First");
    first.badgeName = QStringLiteral("00701");
    first.points = 10;
    first.type = QStringLiteral("progression");
    // A copy, so badge, points and type are those of the first; id, title and flags are replaced
    // below.
    FakeAchievementsService::Achievement second = first;
    second.id = 702;
    second.title = QStringLiteral("Second");
    // gameIsFoundByHashAndPatched() expects flag 5 back as the unofficial category, while the
    // first achievement keeps the default flags and must come back as core.
    second.flags = 5;
    game.achievements = {first, second};
    FakeAchievementsService::Leaderboard board;
    board.id = 90;
    board.title = QStringLiteral("Fastest");
    game.leaderboards = {board};
    // Registered in upper case but asked for in lower case by gameIsFoundByHashAndPatched(), so
    // the lookup must not depend on case.
    m_service->addGame(game, {QStringLiteral("0123456789ABCDEF0123456789ABCDEF")});
}

QByteArray TestFakeAchievementsService::post(const QByteArray& form, int* status)
{
    QNetworkRequest request(m_service->server().url(QStringLiteral("/dorequest.php")));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/x-www-form-urlencoded"));
    QNetworkReply* reply = m_network.post(request, form);
    QEventLoop loop;
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    // Without an HTTP answer, as on a refused connection, the attribute is an invalid variant and
    // the status becomes 0.
    if (status)
        *status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QByteArray body = reply->readAll();
    // The deletion waits for a later turn of the event loop; the body has been read out before, so
    // the caller's copy does not depend on the reply.
    reply->deleteLater();
    return body;
}

void TestFakeAchievementsService::loginWithPasswordOrToken()
{
    // A password sent with r=login and a token sent with r=login2 must give the same account data,
    // the token included.
    for (const QByteArray& form : {QByteArray("r=login&u=Ada&p=pw"), QByteArray("r=login2&u=Ada&t=tk")}) {
        rc_api_login_response_t login{};
        // The posted body is a temporary that is gone after this statement. The strings compared
        // below live in the response's own buffer, which the destroy call frees.
        QCOMPARE(rc_api_process_login_response(&login, post(form).constData()), 0);
        QCOMPARE(login.response.succeeded, 1);
        QCOMPARE(QByteArray(login.username), QByteArray("Ada"));
        QCOMPARE(QByteArray(login.api_token), QByteArray("tk"));
        QCOMPARE(login.score, 10u);
        rc_api_destroy_login_response(&login);
    }
    QVERIFY(post("r=login&u=Ada&p=pw").contains("\"SoftcoreScore\":3"));
    // constFirst() needs a list that is not empty; the loop above posted login2 once, so one call
    // is on record.
    const FakeAchievementsService::Call call = m_service->calls(QStringLiteral("login2")).constFirst();
    QCOMPARE(call.params.value(QStringLiteral("t")), QStringLiteral("tk"));
}

void TestFakeAchievementsService::wrongPasswordIs401WithError()
{
    int status = 0;
    const QByteArray body = post("r=login&u=Ada&p=nope", &status);
    QCOMPARE(status, 401);
    rc_api_login_response_t login{};
    rc_api_process_login_response(&login, body.constData());
    QCOMPARE(login.response.succeeded, 0);
    QVERIFY(login.response.error_message);
    rc_api_destroy_login_response(&login);
    // A wrong token on another request is refused with 401 as well; post() overwrites the status
    // left by the login.
    post("r=patch&u=Ada&t=wrong&g=77", &status);
    QCOMPARE(status, 401);
}

void TestFakeAchievementsService::gameIsFoundByHashAndPatched()
{
    rc_api_resolve_hash_response_t resolved{};
    QCOMPARE(rc_api_process_resolve_hash_response(&resolved,
                                                  post("r=gameid&m=0123456789abcdef0123456789abcdef").constData()),
             0);
    QCOMPARE(resolved.game_id, 77u);
    rc_api_destroy_resolve_hash_response(&resolved);

    const QByteArray patch = post("r=patch&u=Ada&t=tk&g=77");
    QVERIFY(patch.contains("\"Type\":\"progression\""));
    QVERIFY(patch.contains("\"Rarity\":"));
    rc_api_fetch_game_data_response_t game{};
    QCOMPARE(rc_api_process_fetch_game_data_response(&game, patch.constData()), 0);
    QCOMPARE(game.response.succeeded, 1);
    QCOMPARE(game.id, 77u);
    // init() gives the game no console, so the 4 is the fake's default.
    QCOMPARE(game.console_id, 4u);
    QCOMPARE(QByteArray(game.title), QByteArray("Test Game"));
    // The line break has to be escaped in the JSON and restored by the parser for this to match.
    QCOMPARE(QByteArray(game.rich_presence_script), QByteArray("Display:\nPlaying"));
    QCOMPARE(game.num_achievements, 2u);
    QCOMPARE(game.achievements[0].id, 701u);
    QCOMPARE(game.achievements[0].category, unsigned(RC_ACHIEVEMENT_CATEGORY_CORE));
    QCOMPARE(game.achievements[1].category, unsigned(RC_ACHIEVEMENT_CATEGORY_UNOFFICIAL));
    QCOMPARE(QByteArray(game.achievements[0].badge_name), QByteArray("00701"));
    QCOMPARE(game.num_leaderboards, 1u);
    QCOMPARE(game.leaderboards[0].id, 90u);
    rc_api_destroy_fetch_game_data_response(&game);
}

void TestFakeAchievementsService::unlocksAwardsAndLeaderboards()
{
    rc_api_award_achievement_response_t award{};
    QCOMPARE(
        rc_api_process_award_achievement_response(&award, post("r=awardachievement&u=Ada&t=tk&a=701&h=1").constData()),
        0);
    QCOMPARE(award.response.succeeded, 1);
    QCOMPARE(award.awarded_achievement_id, 701u);
    // Ada's 10 points from init() plus the 10 of achievement 701.
    QCOMPARE(award.new_player_score, 20u);
    rc_api_destroy_award_achievement_response(&award);

    // Rests on the award above: of the two achievements of game 77, 701 alone has been unlocked in
    // hardcore (h=1).
    rc_api_fetch_user_unlocks_response_t unlocks{};
    QCOMPARE(rc_api_process_fetch_user_unlocks_response(&unlocks, post("r=unlocks&u=Ada&t=tk&g=77&h=1").constData()),
             0);
    QCOMPARE(unlocks.num_achievement_ids, 1u);
    QCOMPARE(unlocks.achievement_ids[0], 701u);
    rc_api_destroy_fetch_user_unlocks_response(&unlocks);

    rc_api_start_session_response_t session{};
    QCOMPARE(rc_api_process_start_session_response(&session, post("r=startsession&u=Ada&t=tk&g=77").constData()), 0);
    QCOMPARE(session.response.succeeded, 1);
    rc_api_destroy_start_session_response(&session);

    rc_api_submit_lboard_entry_response_t entry{};
    QCOMPARE(
        rc_api_process_submit_lboard_entry_response(&entry, post("r=submitlbentry&u=Ada&t=tk&i=90&s=1234").constData()),
        0);
    QCOMPARE(entry.response.succeeded, 1);
    QCOMPARE(entry.submitted_score, 1234);
    // The board had no entries before, so this one takes rank 1 and is the whole top list.
    QCOMPARE(entry.new_rank, 1u);
    QCOMPARE(entry.num_top_entries, 1u);
    rc_api_destroy_submit_lboard_entry_response(&entry);

    rc_api_ping_response_t ping{};
    QCOMPARE(rc_api_process_ping_response(&ping, post("r=ping&u=Ada&t=tk&g=77").constData()), 0);
    QCOMPARE(ping.response.succeeded, 1);
    rc_api_destroy_ping_response(&ping);
}

void TestFakeAchievementsService::faultsAndImages()
{
    int status = 0;
    m_service->setStatus(QStringLiteral("ping"), 503, "busy");
    QCOMPARE(post("r=ping&u=Ada&t=tk", &status), QByteArray("busy"));
    QCOMPARE(status, 503);
    // Unlike setStatus(), setBody() leaves the status at 200 and sends the text as it stands. The
    // hash 00 is not registered, which shows that the lookup is bypassed.
    m_service->setBody(QStringLiteral("gameid"), "{\"Success\":true,\"GameID\":\"seven\"}");
    QCOMPARE(post("r=gameid&m=00", &status), QByteArray("{\"Success\":true,\"GameID\":\"seven\"}"));
    QCOMPARE(status, 200);

    const QByteArray png = FakeAchievementsService::makePng(3, 2, 0x11223344);
    QVERIFY(png.startsWith("\x89PNG\r\n\x1a\n"));
    m_service->setImage(QStringLiteral("/Badge/00701.png"), png);
    QNetworkReply* reply = m_network.get(QNetworkRequest(m_service->server().url(QStringLiteral("/Badge/00701.png"))));
    QTRY_VERIFY(reply->isFinished());
    QCOMPARE(reply->readAll(), png);
    // Image downloads are logged under the name "image", not under their path.
    QCOMPARE(m_service->callCount(QStringLiteral("image")), 1);
    delete reply;
}

QTEST_GUILESS_MAIN(TestFakeAchievementsService)
#include "tst_fakeachievementsservice.moc"
