// test-labels: unit integration
// test-timeout: 240
#include "achievements/RANetworkHandler.h"
#include "achievements/rc_client.h"
#include "support/FakeAchievementsService.h"

#include <rcheevos/rc_api_request.h>

#include <QElapsedTimer>
#include <QMutex>
#include <QMutexLocker>
#include <QTest>
#include <QThread>

#include <atomic>
#include <cstring>
#include <functional>
#include <memory>

namespace {

// Plays two small games against the achievements client, with made-up memory, a clock moved by
// hand and a fake service on loopback, and checks the events, completions and requests that
// follow. Frames run on a thread of their own, replies arrive on the handler's network thread, and
// the test thread polls; the client's callbacks reach the shared Bench through g_bench. Requests
// leave through serverCall() and return through relayAnswer(), and both count, so a test can wait
// until nothing is under way. The usual path is login(), load(), then frame(); the first two clear
// what they recorded on success, so later checks see only new events.
constexpr int WaitMs = 20000;
const QString userName = QStringLiteral("Ada");
const QString password = QStringLiteral("pw-Secret-4711");
const QString token = QStringLiteral("tk-Hidden-0815");
// As the host hands it over: the cartridge's MD5 text in upper case.
const QString gameHash = QStringLiteral("0123456789ABCDEF0123456789ABCDEF");
// Belongs to the second game in init(), which has the leaderboard and the achievements with
// progress and challenge indicators.
const QString eventsHash = QStringLiteral("FEDCBA9876543210FEDCBA9876543210");
// Given to no game in init(), so that the lookup of this hash fails.
const QString unknownHash = QStringLiteral("00000000000000000000000000000000");

// A copy of what one client event carried, so that it can be read after the callback. What text
// holds depends on the event: measured progress, a tracker's value or an error message; events
// without such an object keep id 0 and an empty text.
struct Event
{
    uint32_t type = 0;
    uint32_t id = 0;
    uint8_t unlocked = 0;
    QString text;
};

struct Completion
{
    int result = 0;
    QString message;
};

// A QThread standing for one of the program's threads, with a blocking way in.
class NamedThread
{
public:
    explicit NamedThread(const QString& name)
    {
        m_thread.setObjectName(name);
        // Moved before the thread starts; from then on, work invoked through m_context runs in
        // that thread's event loop.
        m_context.moveToThread(&m_thread);
        m_thread.start();
    }
    ~NamedThread()
    {
        // quit() takes effect only once the work in progress has returned, and wait() keeps the
        // members alive until then. Posted work that never ends would hang here.
        m_thread.quit();
        m_thread.wait();
    }
    // Returns only when the work is done, so the work may capture the caller's locals. Calling it
    // from the thread itself would deadlock.
    void run(const std::function<void()>& work)
    {
        QMetaObject::invokeMethod(&m_context, work, Qt::BlockingQueuedConnection);
    }
    // Returns at once, so whatever the work captures has to stay alive until it has run.
    void post(const std::function<void()>& work) { QMetaObject::invokeMethod(&m_context, work, Qt::QueuedConnection); }

private:
    QThread m_thread;
    QObject m_context;
};

// The state the client's static callbacks reach; one test at a time.
struct Bench
{
    // Guards events and completions only; the counters and the clock are atomic.
    QMutex mutex;
    QList<Event> events;
    QList<Completion> completions;
    // The emulated memory. Tests change it only in work that runs on the retro thread, in step
    // with the frames. Addresses from 0x100 up lie outside it.
    uint8_t memory[0x100] = {};
    RANetworkHandler* handler = nullptr;
    // Equal to answersDelivered when no request is under way. Both are atomic, because requests
    // start on several threads and answers arrive on the network thread.
    std::atomic<int> serverCalls{0};
    std::atomic<int> answersDelivered{0};
    // Milliseconds, and they pass only when a test adds to them, so a wait of two minutes takes no
    // real time.
    std::atomic<uint64_t> clock{1000};
};
// The client's memory, event and clock callbacks get no pointer of the test's own, so they find
// the bench here. Set before the client is created and cleared once the threads that use it have
// ended.
Bench* g_bench = nullptr;

// Keeps the client's own callback and data together while the request is out, so that
// relayAnswer() can step in between and count.
struct Relay
{
    rc_client_server_callback_t callback;
    void* data;
};

void relayAnswer(const rc_api_server_response_t* response, void* data)
{
    // Takes over the Relay that serverCall() allocated, so it is freed when the answer has been
    // passed on.
    std::unique_ptr<Relay> relay(static_cast<Relay*>(data));
    relay->callback(response, relay->data);
    // Raised only after the client's callback has returned. A follow-up request sent from inside
    // that callback has then already raised serverCalls, so the two counts cannot look equal
    // halfway through a chain of requests.
    g_bench->answersDelivered++;
}

void serverCall(const rc_api_request_t* request, rc_client_server_callback_t callback, void* data, rc_client_t*)
{
    // Counted before the request goes out, so answersDelivered can never run ahead.
    g_bench->serverCalls++;
    g_bench->handler->performRequest(request, relayAnswer, new Relay{callback, data});
}

uint32_t readMemory(uint32_t address, uint8_t* buffer, uint32_t count, rc_client_t*)
{
    uint32_t read = 0;
    // Stops at the end of the memory and returns the number of bytes read: 4 bytes from 0xFE give
    // 2, and a start at 0x100 gives 0.
    while (read < count && address + read < sizeof(g_bench->memory)) {
        buffer[read] = g_bench->memory[address + read];
        ++read;
    }
    return read;
}

void recordEvent(const rc_client_event_t* event, rc_client_t*)
{
    Event recorded;
    recorded.type = event->type;
    // Takes the first object that is present. Events about the client as a whole, such as reset or
    // disconnect, have none of the four and are recorded by type alone.
    if (event->achievement) {
        recorded.id = event->achievement->id;
        recorded.unlocked = event->achievement->unlocked;
        recorded.text = QString::fromUtf8(event->achievement->measured_progress);
    } else if (event->leaderboard) {
        recorded.id = event->leaderboard->id;
        recorded.text = QString::fromUtf8(event->leaderboard->tracker_value);
    } else if (event->leaderboard_tracker) {
        recorded.id = event->leaderboard_tracker->id;
        recorded.text = QString::fromUtf8(event->leaderboard_tracker->display);
    } else if (event->server_error) {
        recorded.id = event->server_error->related_id;
        recorded.text = QString::fromUtf8(event->server_error->error_message);
    }
    // The lock is taken only once the strings have been converted, so it covers no more than the
    // append.
    QMutexLocker locker(&g_bench->mutex);
    g_bench->events.append(recorded);
}

void recordCompletion(int result, const char* message, rc_client_t*, void*)
{
    QMutexLocker locker(&g_bench->mutex);
    // A null message is stored as an empty string, which is what the login test compares with
    // after a success.
    g_bench->completions.append(Completion{result, QString::fromUtf8(message ? message : "")});
}

rc_clock_t benchClock(const rc_client_t*)
{
    return g_bench->clock.load();
}

} // namespace

class TestRcClient : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void loginGivesTheUserRecord_data();
    void loginGivesTheUserRecord();
    void loginWithWrongPasswordGivesServiceMessage();
    void loadIdentifiesGameByLowerCaseHash();
    void loadOfUnknownHashFails();
    void wronglyTypedExtraFieldsReadAsZero();
    void loadRefusesMalformedPatch_data();
    void loadRefusesMalformedPatch();
    void abortAfterGameIdSendsNothingMore();
    void unlockIsAwardedInTheCurrentMode_data();
    void unlockIsAwardedInTheCurrentMode();
    void leaderboardProgressAndChallengeEvents();
    void hardcoreSwitchWaitsForReset();
    void awardAnsweredUnavailableIsRetried();
    void awardRefusedRaisesServerErrorOnce();
    void lostServiceRaisesDisconnectAndReconnect();
    void framesAndRepliesOnTwoThreads();

private:
    QList<Event> events() const;
    QList<Event> eventsOfType(uint32_t type) const;
    QList<Completion> completions() const;
    void clearEvents();
    bool login();
    bool load(const QString& hash);
    void frame(const std::function<void()>& change = {});

    std::unique_ptr<Bench> m_bench;
    std::unique_ptr<FakeAchievementsService> m_service;
    std::unique_ptr<NamedThread> m_retro;
    rc_client_t* m_client = nullptr;
};

void TestRcClient::init()
{
    m_bench = std::make_unique<Bench>();
    // Set before rc_client_create(), because the callbacks handed to the client use it.
    g_bench = m_bench.get();
    m_service = std::make_unique<FakeAchievementsService>();
    QVERIFY(m_service->start());
    const QByteArray base = m_service->baseUrl().toString().toUtf8();
    // rcheevos keeps its hosts in global state and builds request URLs from them, so they have to
    // point at this test's service before the first request.
    rc_api_set_host(base.constData());
    rc_api_set_image_host(base.constData());

    FakeAchievementsService::User user;
    user.name = userName;
    user.password = password;
    user.token = token;
    user.displayName = QStringLiteral("Ada L.");
    user.score = 120;
    user.softcoreScore = 35;
    m_service->addUser(user);

    FakeAchievementsService::Game game;
    game.id = 1001;
    game.title = QStringLiteral("Pocket Quest");
    // Flags 3 makes an achievement core and 5 unofficial, as the summary in
    // loadIdentifiesGameByLowerCaseHash() shows. The badge name is ten times the id, so
    // achievement 11 gets badge "110".
    auto achievement = [](uint32_t id, const char* memAddr, uint32_t points, int flags = 3) {
        FakeAchievementsService::Achievement a;
        a.id = id;
        a.title = QStringLiteral("Achievement %1").arg(id);
        a.badgeName = QStringLiteral("%1").arg(id * 10);
        a.memAddr = QString::fromLatin1(memAddr);
        a.points = points;
        a.flags = flags;
        return a;
    };
    // Written in rcheevos' trigger syntax: 11 fires when the byte at 0x10 is 5, 12 when the byte
    // at 0x11 is greater than in the frame before, and 13 once the byte at 0x12 has been 1 for
    // three frames. The core points add up to 5 + 10 + 25 = 40; number 14 is unofficial and does
    // not count.
    game.achievements = {achievement(11, "0xH0010=5", 5), achievement(12, "0xH0011>d0xH0011", 10),
                         achievement(13, "0xH0012=1.3.", 25), achievement(14, "0xH0013=1", 50, 5)};
    game.achievements[0].type = QStringLiteral("progression");
    game.achievements[0].rarity = 12.5;
    m_service->addGame(game, {gameHash});

    FakeAchievementsService::Game eventsGame;
    eventsGame.id = 2002;
    eventsGame.title = QStringLiteral("Event Quest");
    // "M:" marks a measured condition, which reports progress towards 10. "T:" marks the trigger
    // condition: once the other condition holds and only this one is missing, the client shows a
    // challenge indicator.
    eventsGame.achievements = {achievement(31, "M:0xH0020=10", 5), achievement(32, "0xH0030=1_T:0xH0031=1", 5)};
    FakeAchievementsService::Leaderboard leaderboard;
    leaderboard.id = 41;
    leaderboard.title = QStringLiteral("Fastest");
    eventsGame.leaderboards = {leaderboard};
    m_service->addGame(eventsGame, {eventsHash});

    m_bench->handler = new RANetworkHandler();
    m_retro = std::make_unique<NamedThread>(QStringLiteral("RetroThread"));
    m_client = rc_client_create(readMemory, serverCall);
    QVERIFY(m_client);
    rc_client_set_event_handler(m_client, recordEvent);
    // Replaces real time with the bench's clock, so that pings and retries fall due only when a
    // test moves it.
    rc_client_set_get_time_millisecs(m_client, benchClock);
    // Each test starts in softcore mode; a test of hardcore mode has to switch it on itself.
    rc_client_set_hardcore_enabled(m_client, 0);
}

void TestRcClient::cleanup()
{
    // Awards and pings still on their way are answered first: an aborted one would leave its relay behind.
    QTRY_COMPARE_WITH_TIMEOUT(m_bench->answersDelivered.load(), m_bench->serverCalls.load(), WaitMs);
    // Comes before the client is destroyed, so that no reply can still reach a client that is
    // gone.
    m_bench->handler->abortAll();
    rc_client_destroy(m_client);
    m_client = nullptr;
    // The retro thread and the handler both end before g_bench is cleared, since callbacks on
    // their threads go through it.
    m_retro.reset();
    delete m_bench->handler;
    m_service.reset();
    g_bench = nullptr;
    m_bench.reset();
}

// Hands out a copy made under the lock, so callers can loop over it while other threads go on
// recording.
QList<Event> TestRcClient::events() const
{
    QMutexLocker locker(&m_bench->mutex);
    return m_bench->events;
}

QList<Event> TestRcClient::eventsOfType(uint32_t type) const
{
    QList<Event> matching;
    for (const Event& event : events()) {
        if (event.type == type)
            matching.append(event);
    }
    return matching;
}

QList<Completion> TestRcClient::completions() const
{
    QMutexLocker locker(&m_bench->mutex);
    return m_bench->completions;
}

// Drops the completions too; login() and load() each wait for exactly one and would otherwise
// count an old one.
void TestRcClient::clearEvents()
{
    QMutexLocker locker(&m_bench->mutex);
    m_bench->events.clear();
    m_bench->completions.clear();
}

bool TestRcClient::login()
{
    const QByteArray user = userName.toUtf8();
    const QByteArray secret = password.toUtf8();
    rc_client_begin_login_with_password(m_client, user.constData(), secret.constData(), recordCompletion, nullptr);
    // Waits with the event loop running, so that queued work on this thread goes on in the
    // meantime.
    if (!QTest::qWaitFor([this] { return completions().size() == 1; }, WaitMs))
        return false;
    const bool ok = completions().constFirst().result == RC_OK;
    // Clears after a failure as well, unlike load(), so a test that wants the error has to start
    // the login itself.
    clearEvents();
    return ok;
}

bool TestRcClient::load(const QString& hash)
{
    const QByteArray bytes = hash.toUtf8();
    bool ok = false;
    // Started on the retro thread. The returned handle only serves as a flag here: a null one
    // means that no load was started.
    m_retro->run([&] { ok = rc_client_begin_load_game(m_client, bytes.constData(), recordCompletion, nullptr); });
    // Expects exactly one completion, so the list has to be empty beforehand, which login() sees
    // to.
    if (!ok || !QTest::qWaitFor([this] { return completions().size() == 1; }, WaitMs))
        return false;
    // A failure stays recorded for the test to read.
    ok = completions().constFirst().result == RC_OK;
    if (ok)
        clearEvents();
    return ok;
}

// One emulated frame on "RetroThread", after the change to memory a core's frame would have made.
void TestRcClient::frame(const std::function<void()>& change)
{
    // Blocks until the frame is over, so events raised within the frame are recorded on return.
    // Events that depend on a reply come later and have to be polled for.
    m_retro->run([&] {
        if (change)
            change();
        rc_client_do_frame(m_client);
    });
}

void TestRcClient::loginGivesTheUserRecord_data()
{
    QTest::addColumn<bool>("withToken");
    QTest::newRow("password") << false;
    QTest::newRow("token") << true;
}

void TestRcClient::loginGivesTheUserRecord()
{
    QFETCH(bool, withToken);
    const QByteArray user = userName.toUtf8();
    // Both ways in have to end with the same user record, including the token, which a password
    // login can only learn from the reply.
    const QByteArray secret = (withToken ? token : password).toUtf8();
    if (withToken)
        rc_client_begin_login_with_token(m_client, user.constData(), secret.constData(), recordCompletion, nullptr);
    else
        rc_client_begin_login_with_password(m_client, user.constData(), secret.constData(), recordCompletion, nullptr);
    QTRY_COMPARE_WITH_TIMEOUT(completions().size(), 1, WaitMs);
    QCOMPARE(completions().constFirst().result, RC_OK);
    QCOMPARE(completions().constFirst().message, QString());

    const rc_client_user_t* info = rc_client_get_user_info(m_client);
    QVERIFY(info);
    QCOMPARE(QString::fromUtf8(info->username), userName);
    QCOMPARE(QString::fromUtf8(info->display_name), QStringLiteral("Ada L."));
    QCOMPARE(QString::fromUtf8(info->token), token);
    QCOMPARE(info->score, 120u);
    QCOMPARE(info->score_softcore, 35u);
}

void TestRcClient::loginWithWrongPasswordGivesServiceMessage()
{
    const QByteArray user = userName.toUtf8();
    rc_client_begin_login_with_password(m_client, user.constData(), "wrong", recordCompletion, nullptr);
    QTRY_COMPARE_WITH_TIMEOUT(completions().size(), 1, WaitMs);
    QCOMPARE(completions().constFirst().result, RC_INVALID_CREDENTIALS);
    QCOMPARE(completions().constFirst().message, QStringLiteral("Wrong user name, password or token."));
    // A refused login must not leave a half-filled user behind.
    QVERIFY(!rc_client_get_user_info(m_client));
}

void TestRcClient::loadIdentifiesGameByLowerCaseHash()
{
    QVERIFY(login());
    QVERIFY(load(gameHash));

    const QList<FakeAchievementsService::Call> lookups = m_service->calls(QStringLiteral("gameid"));
    QCOMPARE(lookups.size(), 1);
    // The host's hash is in upper case, but the service has to be asked with the lower-case form.
    QCOMPARE(lookups.constFirst().params.value(QStringLiteral("m")), gameHash.toLower());
    QCOMPARE(m_service->callCount(QStringLiteral("patch")), 1);
    // The packaged library starts a session with an activity post.
    const QList<FakeAchievementsService::Call> sessions = m_service->calls(QStringLiteral("postactivity"));
    QCOMPARE(sessions.size(), 1);
    QCOMPARE(sessions.constFirst().params.value(QStringLiteral("a")), QStringLiteral("3"));
    QCOMPARE(sessions.constFirst().params.value(QStringLiteral("m")), QStringLiteral("1001"));
    const QList<FakeAchievementsService::Call> unlocks = m_service->calls(QStringLiteral("unlocks"));
    // The unlocks are fetched once per mode, hardcore (h=1) first and then softcore (h=0).
    QCOMPARE(unlocks.size(), 2);
    QCOMPARE(unlocks.at(0).params.value(QStringLiteral("h")), QStringLiteral("1"));
    QCOMPARE(unlocks.at(1).params.value(QStringLiteral("h")), QStringLiteral("0"));

    QVERIFY(rc_client_is_game_loaded(m_client));
    const rc_client_game_t* game = rc_client_get_game_info(m_client);
    QVERIFY(game);
    QCOMPARE(game->id, 1001u);
    QCOMPARE(game->console_id, 4u);
    QCOMPARE(QString::fromUtf8(game->title), QStringLiteral("Pocket Quest"));
    QCOMPARE(QString::fromUtf8(game->hash), gameHash.toLower());
    char url[256] = {};
    QCOMPARE(rc_client_game_get_image_url(game, url, sizeof(url)), RC_OK);
    QCOMPARE(QString::fromUtf8(url), m_service->baseUrl().toString() + QStringLiteral("/Images/000001.png"));

    rc_client_user_game_summary_t summary{};
    rc_client_get_user_game_summary(m_client, &summary);
    // Of the four achievements in init(), 11, 12 and 13 are core and 14 is unofficial; the 40
    // points below are those of the core set alone.
    QCOMPARE(summary.num_core_achievements, 3u);
    QCOMPARE(summary.num_unofficial_achievements, 1u);
    QCOMPARE(summary.num_unlocked_achievements, 0u);
    QCOMPARE(summary.points_core, 40u);

    rc_client_achievement_list_t* list = rc_client_create_achievement_list(
        m_client, RC_CLIENT_ACHIEVEMENT_CATEGORY_CORE, RC_CLIENT_ACHIEVEMENT_LIST_GROUPING_PROGRESS);
    QVERIFY(list);
    // Nothing is unlocked yet, so grouping by progress leaves a single bucket with all three core
    // achievements.
    QCOMPARE(list->num_buckets, 1u);
    QCOMPARE(list->buckets[0].bucket_type, uint8_t(RC_CLIENT_ACHIEVEMENT_BUCKET_LOCKED));
    QCOMPARE(list->buckets[0].num_achievements, 3u);
    const rc_client_achievement_t* first = list->buckets[0].achievements[0];
    QCOMPARE(first->id, 11u);
    QCOMPARE(first->category, uint8_t(RC_CLIENT_ACHIEVEMENT_CATEGORY_CORE));
    QCOMPARE(first->state, uint8_t(RC_CLIENT_ACHIEVEMENT_STATE_ACTIVE));
    QCOMPARE(first->type, uint8_t(RC_CLIENT_ACHIEVEMENT_TYPE_PROGRESSION));
    // 12.5 has an exact binary form, so comparing floats for equality works here.
    QCOMPARE(first->rarity, 12.5f);
    QCOMPARE(QString::fromUtf8(first->title), QStringLiteral("Achievement 11"));
    // An achievement that is still active gets the locked picture, so badge "110" becomes
    // "110_lock.png".
    QCOMPARE(rc_client_achievement_get_image_url(first, RC_CLIENT_ACHIEVEMENT_STATE_ACTIVE, url, sizeof(url)), RC_OK);
    QCOMPARE(QString::fromUtf8(url), m_service->baseUrl().toString() + QStringLiteral("/Badge/110_lock.png"));
    rc_client_destroy_achievement_list(list);
}

void TestRcClient::loadOfUnknownHashFails()
{
    QVERIFY(login());
    QVERIFY(!load(unknownHash));
    // load() leaves a failed completion in the list so that it can be checked here; it clears only
    // after a success.
    QTRY_COMPARE_WITH_TIMEOUT(completions().size(), 1, WaitMs);
    QCOMPARE(completions().constFirst().result, RC_NO_GAME_LOADED);
    QCOMPARE(completions().constFirst().message, QStringLiteral("Unknown game"));
    // An unknown hash has to end the load at the lookup, before game data is asked for.
    QCOMPARE(m_service->callCount(QStringLiteral("patch")), 0);
    QVERIFY(!rc_client_is_game_loaded(m_client));
}

// The fields the packaged parsers do not know are read here; a wrong type or a non-finite number reads as 0.
void TestRcClient::wronglyTypedExtraFieldsReadAsZero()
{
    // Score is a proper number and SoftcoreScore is text: the first has to read as 120 and the
    // second as 0, with the login still succeeding.
    m_service->setBody(QStringLiteral("login"), QByteArray(R"({"Success":true,"User":"Ada","Token":"tk-Hidden-0815",)"
                                                           R"("Score":120,"SoftcoreScore":"lots","Messages":0})"));
    QVERIFY(login());
    QCOMPARE(rc_client_get_user_info(m_client)->score, 120u);
    QCOMPARE(rc_client_get_user_info(m_client)->score_softcore, 0u);

    // The first achievement has a number for Type, text for Rarity and null for RarityHardcore;
    // the second has valid values. The second shows that the fields are really read, and that a
    // bad neighbour does not spoil them.
    m_service->setBody(QStringLiteral("patch"),
                       QByteArray(R"({"Success":true,"PatchData":{"ID":1001,"Title":"P","ConsoleID":4,)"
                                  R"("ImageIcon":"/Images/1.png","Leaderboards":[],"Achievements":[)"
                                  R"({"ID":11,"Title":"T","Description":"D","Flags":3,"Points":5,)"
                                  R"("MemAddr":"0xH0010=5","Author":"A","BadgeName":"1","Created":1,"Modified":1,)"
                                  R"("Type":5,"Rarity":"high","RarityHardcore":null},)"
                                  R"({"ID":12,"Title":"U","Description":"E","Flags":3,"Points":5,)"
                                  R"("MemAddr":"0xH0011=5","Author":"A","BadgeName":"2","Created":1,"Modified":1,)"
                                  R"("Type":"missable","Rarity":30.5,"RarityHardcore":12}]}})"));
    QVERIFY(load(gameHash));
    rc_client_achievement_list_t* list = rc_client_create_achievement_list(
        m_client, RC_CLIENT_ACHIEVEMENT_CATEGORY_CORE, RC_CLIENT_ACHIEVEMENT_LIST_GROUPING_PROGRESS);
    QVERIFY(list);
    QCOMPARE(list->num_buckets, 1u);
    const rc_client_achievement_t* achievement = list->buckets[0].achievements[0];
    // A type of the wrong kind falls back to the standard type.
    QCOMPARE(achievement->type, uint8_t(RC_CLIENT_ACHIEVEMENT_TYPE_STANDARD));
    QCOMPARE(achievement->rarity, 0.0f);
    QCOMPARE(achievement->rarity_hardcore, 0.0f);
    const rc_client_achievement_t* valid = list->buckets[0].achievements[1];
    QCOMPARE(valid->type, uint8_t(RC_CLIENT_ACHIEVEMENT_TYPE_MISSABLE));
    QCOMPARE(valid->rarity, 30.5f);
    QCOMPARE(valid->rarity_hardcore, 12.0f);
    rc_client_destroy_achievement_list(list);
}

void TestRcClient::loadRefusesMalformedPatch_data()
{
    QTest::addColumn<QByteArray>("body");
    // Points is a field the library itself needs, so text in its place has to refuse the whole
    // game rather than read as 0 as the extra fields do.
    const QByteArray achievement = R"({"ID":11,"Title":"T","Description":"D","Flags":3,"Points":"ten",)"
                                   R"("MemAddr":"0xH0010=5","Author":"A","BadgeName":"1","Created":1,"Modified":1})";
    QTest::newRow("points as text") << QByteArray(R"({"Success":true,"PatchData":{"ID":1001,"Title":"P",)"
                                                  R"("ConsoleID":4,"ImageIcon":"/Images/1.png","Achievements":[)") +
                                           achievement + QByteArray(R"(],"Leaderboards":[]}})");
    // An object where a list is expected has to fail as well, and not count as a game without
    // achievements.
    QTest::newRow("achievements as object")
        << QByteArray(R"({"Success":true,"PatchData":{"ID":1001,"Title":"P","ConsoleID":4,)"
                      R"("ImageIcon":"/Images/1.png","Achievements":{},"Leaderboards":[]}})");
}

void TestRcClient::loadRefusesMalformedPatch()
{
    QFETCH(QByteArray, body);
    QVERIFY(login());
    m_service->setBody(QStringLiteral("patch"), body);
    QVERIFY(!load(gameHash));
    QTRY_COMPARE_WITH_TIMEOUT(completions().size(), 1, WaitMs);
    QVERIFY(completions().constFirst().result != RC_OK);
    QVERIFY(!completions().constFirst().message.isEmpty());
    // No activity post means that no session was started for the refused game.
    QCOMPARE(m_service->callCount(QStringLiteral("postactivity")), 0);
    QVERIFY(!rc_client_is_game_loaded(m_client));
    // This value would fire achievement 11 if the refused game had been left partly active.
    frame([] { g_bench->memory[0x10] = 5; });
    QVERIFY(events().isEmpty());
}

void TestRcClient::abortAfterGameIdSendsNothingMore()
{
    QVERIFY(login());
    const QByteArray hash = gameHash.toUtf8();
    // The login has already been answered, so the check below counts from here.
    const int answered = m_bench->answersDelivered.load();
    m_retro->run([&] {
        rc_client_async_handle_t* handle =
            rc_client_begin_load_game(m_client, hash.constData(), recordCompletion, nullptr);
        QVERIFY(handle);
        // Aborted in the same piece of work that started the load, with the lookup already handed
        // to the handler.
        rc_client_abort_async(m_client, handle);
    });
    // The answer to the lookup still arrives; the client has to take it without asking for the
    // patch and without calling recordCompletion().
    QTRY_COMPARE_WITH_TIMEOUT(m_bench->answersDelivered.load(), answered + 1, WaitMs);
    QCOMPARE(m_service->callCount(QStringLiteral("gameid")), 1);
    QCOMPARE(m_service->callCount(QStringLiteral("patch")), 0);
    QVERIFY(completions().isEmpty());
    QVERIFY(!rc_client_is_game_loaded(m_client));
}

void TestRcClient::unlockIsAwardedInTheCurrentMode_data()
{
    QTest::addColumn<bool>("hardcore");
    QTest::addColumn<QString>("h");
    QTest::addColumn<int>("bits");
    QTest::addColumn<uint>("score");
    QTest::addColumn<uint>("softcoreScore");
    // Achievement 11 is worth 5 points: softcore makes 35 + 5 = 40 and leaves 120 alone, while
    // hardcore makes 120 + 5 = 125 and leaves 35. A hardcore unlock sets the bits of both modes.
    QTest::newRow("softcore") << false << QStringLiteral("0") << int(RC_CLIENT_ACHIEVEMENT_UNLOCKED_SOFTCORE) << 120u
                              << 40u;
    QTest::newRow("hardcore") << true << QStringLiteral("1") << int(RC_CLIENT_ACHIEVEMENT_UNLOCKED_BOTH) << 125u << 35u;
}

void TestRcClient::unlockIsAwardedInTheCurrentMode()
{
    QFETCH(bool, hardcore);
    QFETCH(QString, h);
    QFETCH(int, bits);
    QFETCH(uint, score);
    QFETCH(uint, softcoreScore);
    // Set before the load, because switching hardcore on with a game loaded stops achievements
    // until a reset, as hardcoreSwitchWaitsForReset() shows.
    rc_client_set_hardcore_enabled(m_client, hardcore ? 1 : 0);
    QVERIFY(login());
    QVERIFY(load(gameHash));
    // One frame with the condition false comes first: a fresh achievement cannot fire until its
    // condition has been false once.
    frame();
    QVERIFY(events().isEmpty());

    frame([] { g_bench->memory[0x10] = 5; });
    const QList<Event> triggered = eventsOfType(RC_CLIENT_EVENT_ACHIEVEMENT_TRIGGERED);
    QCOMPARE(triggered.size(), 1);
    QCOMPARE(triggered.constFirst().id, 11u);
    QCOMPARE(int(triggered.constFirst().unlocked), bits);
    // Counted at the unlock, before the service answers the award.
    QCOMPARE(rc_client_get_user_info(m_client)->score, score);
    QCOMPARE(rc_client_get_user_info(m_client)->score_softcore, softcoreScore);

    // The event came within the frame, but the award travels over the network and has to be waited
    // for.
    QTRY_COMPARE_WITH_TIMEOUT(m_service->callCount(QStringLiteral("awardachievement")), 1, WaitMs);
    const FakeAchievementsService::Call award = m_service->calls(QStringLiteral("awardachievement")).constFirst();
    QCOMPARE(award.params.value(QStringLiteral("a")), QStringLiteral("11"));
    QCOMPARE(award.params.value(QStringLiteral("h")), h);
    QCOMPARE(award.params.value(QStringLiteral("m")), gameHash.toLower());
    // A hardcore unlock counts as a softcore one too, so this has to hold in both rows; only the
    // hardcore set depends on the mode.
    QTRY_VERIFY_WITH_TIMEOUT(m_service->user(userName).softcoreUnlocks.contains(11), WaitMs);
    QCOMPARE(m_service->user(userName).hardcoreUnlocks.contains(11), hardcore);

    rc_client_user_game_summary_t summary{};
    rc_client_get_user_game_summary(m_client, &summary);
    QCOMPARE(summary.num_unlocked_achievements, 1u);
    QCOMPARE(summary.points_unlocked, 5u);
    rc_client_achievement_list_t* list = rc_client_create_achievement_list(
        m_client, RC_CLIENT_ACHIEVEMENT_CATEGORY_CORE, RC_CLIENT_ACHIEVEMENT_LIST_GROUPING_PROGRESS);
    QVERIFY(list);
    // Achievement 11 has moved to a bucket of its own, which follows the locked one holding 12 and
    // 13.
    QCOMPARE(list->num_buckets, 2u);
    QCOMPARE(list->buckets[0].bucket_type, uint8_t(RC_CLIENT_ACHIEVEMENT_BUCKET_LOCKED));
    QCOMPARE(list->buckets[0].num_achievements, 2u);
    QCOMPARE(list->buckets[1].bucket_type, uint8_t(RC_CLIENT_ACHIEVEMENT_BUCKET_UNLOCKED));
    QCOMPARE(list->buckets[1].achievements[0]->id, 11u);
    QCOMPARE(list->buckets[1].achievements[0]->state, uint8_t(RC_CLIENT_ACHIEVEMENT_STATE_UNLOCKED));
    rc_client_destroy_achievement_list(list);

    // The other two: a rising byte, and a byte held for three frames; then every core achievement is unlocked.
    frame([] { g_bench->memory[0x11] = 1; });
    // Achievement 13 needs three frames with the byte at 1, so one frame would not be enough.
    for (int i = 0; i < 3; ++i)
        frame([] { g_bench->memory[0x12] = 1; });
    // Three events in all, for 11, 12 and 13. The unofficial 14 has not fired, yet the game counts
    // as completed.
    QCOMPARE(eventsOfType(RC_CLIENT_EVENT_ACHIEVEMENT_TRIGGERED).size(), 3);
    QCOMPARE(eventsOfType(RC_CLIENT_EVENT_GAME_COMPLETED).size(), 1);
}

void TestRcClient::leaderboardProgressAndChallengeEvents()
{
    QVERIFY(login());
    QVERIFY(load(eventsHash));
    frame();
    QVERIFY(events().isEmpty());

    // Returns the event types in the order they came and clears the list, so each check covers
    // just the frames since the last one.
    auto types = [this] {
        QList<uint32_t> seen;
        for (const Event& event : events())
            seen.append(event.type);
        clearEvents();
        return seen;
    };
    // The byte at 0x00 steers the leaderboard: 1 starts an attempt, 2 cancels it and 3 submits it.
    // The byte at 0x01 is the value being tracked.
    frame([] {
        g_bench->memory[0x00] = 1;
        g_bench->memory[0x01] = 7;
    });
    QCOMPARE(types(), (QList<uint32_t>{RC_CLIENT_EVENT_LEADERBOARD_STARTED, RC_CLIENT_EVENT_LEADERBOARD_TRACKER_SHOW}));
    frame([] { g_bench->memory[0x01] = 9; });
    QCOMPARE(events().size(), 1);
    QCOMPARE(events().constFirst().type, uint32_t(RC_CLIENT_EVENT_LEADERBOARD_TRACKER_UPDATE));
    // The tracker's text is padded to six digits, so 9 reads "000009".
    QCOMPARE(events().constFirst().text, QStringLiteral("000009"));
    clearEvents();
    frame([] { g_bench->memory[0x00] = 2; });
    QCOMPARE(types(), (QList<uint32_t>{RC_CLIENT_EVENT_LEADERBOARD_FAILED, RC_CLIENT_EVENT_LEADERBOARD_TRACKER_HIDE}));
    // Not checked on its own: the next types() covers this frame and the restart together, so an
    // event raised here would make it fail.
    frame([] { g_bench->memory[0x00] = 0; });
    frame([] { g_bench->memory[0x00] = 1; });
    QCOMPARE(types(), (QList<uint32_t>{RC_CLIENT_EVENT_LEADERBOARD_STARTED, RC_CLIENT_EVENT_LEADERBOARD_TRACKER_SHOW}));
    // The value changes in the same frame that submits, and the service has to get the new 42, not
    // the 9 of the frames before.
    frame([] {
        g_bench->memory[0x00] = 3;
        g_bench->memory[0x01] = 42;
    });
    QCOMPARE(types(),
             (QList<uint32_t>{RC_CLIENT_EVENT_LEADERBOARD_SUBMITTED, RC_CLIENT_EVENT_LEADERBOARD_TRACKER_HIDE}));
    QTRY_COMPARE_WITH_TIMEOUT(m_service->callCount(QStringLiteral("submitlbentry")), 1, WaitMs);
    const FakeAchievementsService::Call entry = m_service->calls(QStringLiteral("submitlbentry")).constFirst();
    QCOMPARE(entry.params.value(QStringLiteral("i")), QStringLiteral("41"));
    QCOMPARE(entry.params.value(QStringLiteral("s")), QStringLiteral("42"));

    // A value of 3 towards the target of 10 brings up the indicator with the text "3/10"; the next
    // change only updates it.
    frame([] { g_bench->memory[0x20] = 3; });
    QCOMPARE(events().size(), 1);
    QCOMPARE(events().constFirst().type, uint32_t(RC_CLIENT_EVENT_ACHIEVEMENT_PROGRESS_INDICATOR_SHOW));
    QCOMPARE(events().constFirst().text, QStringLiteral("3/10"));
    clearEvents();
    frame([] { g_bench->memory[0x20] = 4; });
    QCOMPARE(types(), QList<uint32_t>{RC_CLIENT_EVENT_ACHIEVEMENT_PROGRESS_INDICATOR_UPDATE});

    // The byte at 0x30 now meets its condition while the one at 0x31 is still 0, so only the
    // trigger is missing and the challenge indicator appears.
    frame([] { g_bench->memory[0x30] = 1; });
    QCOMPARE(types(), QList<uint32_t>{RC_CLIENT_EVENT_ACHIEVEMENT_CHALLENGE_INDICATOR_SHOW});
    frame([] { g_bench->memory[0x30] = 0; });
    QCOMPARE(types(), QList<uint32_t>{RC_CLIENT_EVENT_ACHIEVEMENT_CHALLENGE_INDICATOR_HIDE});

    // Unloading resets the runtime and hides the progress indicator.
    m_retro->run([this] { rc_client_unload_game(m_client); });
    QCOMPARE(types(), QList<uint32_t>{RC_CLIENT_EVENT_ACHIEVEMENT_PROGRESS_INDICATOR_HIDE});
    QVERIFY(!rc_client_is_game_loaded(m_client));
}

void TestRcClient::hardcoreSwitchWaitsForReset()
{
    QVERIFY(login());
    QVERIFY(load(gameHash));
    frame();
    // Switching hardcore on in a running game asks the host for a reset, and until that comes, a
    // condition that turns true must not fire.
    rc_client_set_hardcore_enabled(m_client, 1);
    QCOMPARE(eventsOfType(RC_CLIENT_EVENT_RESET).size(), 1);
    frame([] { g_bench->memory[0x10] = 5; });
    QCOMPARE(eventsOfType(RC_CLIENT_EVENT_ACHIEVEMENT_TRIGGERED).size(), 0);

    // After a reset an achievement waits for its condition to be false once.
    m_retro->run([this] { rc_client_reset(m_client); });
    // The byte is still 5 from before the reset, so without this frame at 0 the achievement would
    // never see its condition false and could not fire.
    frame([] { g_bench->memory[0x10] = 0; });
    frame([] { g_bench->memory[0x10] = 5; });
    QCOMPARE(eventsOfType(RC_CLIENT_EVENT_ACHIEVEMENT_TRIGGERED).size(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(m_service->callCount(QStringLiteral("awardachievement")), 1, WaitMs);
    QCOMPARE(m_service->calls(QStringLiteral("awardachievement")).constFirst().params.value(QStringLiteral("h")),
             QStringLiteral("1"));
}

void TestRcClient::awardAnsweredUnavailableIsRetried()
{
    QVERIFY(login());
    QVERIFY(load(gameHash));
    frame();
    // A 503 counts as a passing fault, so the award has to be kept for another try and reported as
    // a lost connection rather than as an error.
    m_service->setStatus(QStringLiteral("awardachievement"), 503, QByteArray("Service Unavailable"));
    frame([] { g_bench->memory[0x10] = 5; });
    QTRY_COMPARE_WITH_TIMEOUT(eventsOfType(RC_CLIENT_EVENT_DISCONNECTED).size(), 1, WaitMs);
    QCOMPARE(eventsOfType(RC_CLIENT_EVENT_SERVER_ERROR).size(), 0);

    m_service->clearFaults();
    // Moves the clock on by a minute so that the retry is due; rc_client_idle() then sends it
    // without a frame being run.
    m_bench->clock += 60000;
    m_retro->run([this] { rc_client_idle(m_client); });
    QTRY_VERIFY_WITH_TIMEOUT(m_service->user(userName).softcoreUnlocks.contains(11), WaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(eventsOfType(RC_CLIENT_EVENT_RECONNECTED).size(), 1, WaitMs);
    // Two calls: the one answered with 503 and the retry that got through.
    QCOMPARE(m_service->callCount(QStringLiteral("awardachievement")), 2);
    QCOMPARE(eventsOfType(RC_CLIENT_EVENT_SERVER_ERROR).size(), 0);
}

void TestRcClient::awardRefusedRaisesServerErrorOnce()
{
    QVERIFY(login());
    QVERIFY(load(gameHash));
    frame();
    // Unlike a 503, this answer is final: it has to raise one server error, with the achievement's
    // id and the service's own text, and no retry.
    m_service->setStatus(QStringLiteral("awardachievement"), 401,
                         QByteArray(R"({"Success":false,"Error":"Token expired.","Code":"expired_token"})"));
    frame([] { g_bench->memory[0x10] = 5; });
    QTRY_COMPARE_WITH_TIMEOUT(eventsOfType(RC_CLIENT_EVENT_SERVER_ERROR).size(), 1, WaitMs);
    const Event error = eventsOfType(RC_CLIENT_EVENT_SERVER_ERROR).constFirst();
    QCOMPARE(error.id, 11u);
    QCOMPARE(error.text, QStringLiteral("Token expired."));

    const int sent = m_bench->serverCalls.load();
    // Each round moves the clock 130 seconds on, past the two-minute step that brings a ping in
    // lostServiceRaisesDisconnectAndReconnect(), so each should add exactly one ping.
    for (int i = 0; i < 3; ++i) {
        m_bench->clock += 130000;
        m_retro->run([this] { rc_client_idle(m_client); });
    }
    // Idle pings (one per interval) but never sends the award again.
    QCOMPARE(m_bench->serverCalls.load(), sent + 3);
    QTRY_COMPARE_WITH_TIMEOUT(m_service->callCount(QStringLiteral("ping")), 3, WaitMs);
    QCOMPARE(m_service->callCount(QStringLiteral("awardachievement")), 1);
    QCOMPARE(eventsOfType(RC_CLIENT_EVENT_SERVER_ERROR).size(), 1);
}

void TestRcClient::lostServiceRaisesDisconnectAndReconnect()
{
    QVERIFY(login());
    QVERIFY(load(gameHash));
    frame();
    m_service->setStatus(QStringLiteral("ping"), 503);
    // Two minutes on the clock make a ping due, and the frame after it sends the ping.
    m_bench->clock += 120000;
    frame();
    QTRY_COMPARE_WITH_TIMEOUT(eventsOfType(RC_CLIENT_EVENT_DISCONNECTED).size(), 1, WaitMs);
    QCOMPARE(m_service->callCount(QStringLiteral("ping")), 1);

    m_service->clearFaults();
    m_bench->clock += 120000;
    frame();
    QTRY_COMPARE_WITH_TIMEOUT(eventsOfType(RC_CLIENT_EVENT_RECONNECTED).size(), 1, WaitMs);
    // Still a single disconnect: the ping that got through raises only the reconnect.
    QCOMPARE(eventsOfType(RC_CLIENT_EVENT_DISCONNECTED).size(), 1);
}

void TestRcClient::framesAndRepliesOnTwoThreads()
{
    QVERIFY(login());
    QVERIFY(load(gameHash));
    std::atomic<bool> stop{false};
    std::atomic<int> frames{0};
    // A failed check returns early: the frame loop must end before its locals go.
    struct StopFrames
    {
        std::atomic<bool>& stop;
        NamedThread& retro;
        ~StopFrames()
        {
            // The flag ends the loop, and the empty run() then waits behind it in the thread's
            // queue, so the loop has let go of the locals when this returns. The object is
            // declared after stop and frames and so is destroyed before them.
            stop = true;
            retro.run([] {});
        }
    } stopFrames{stop, *m_retro};
    // Posted, because the loop ends only when this thread sets stop; run() would wait for it for
    // ever.
    m_retro->post([&] {
        while (!stop.load()) {
            // Chosen so that the conditions keep turning true and false: the first byte is 5 in
            // one frame out of seven, the second rises by one per frame until it wraps at 256, and
            // the third alternates between 0 and 1.
            g_bench->memory[0x10] = static_cast<uint8_t>(frames.load() % 7);
            g_bench->memory[0x11] = static_cast<uint8_t>(frames.load());
            g_bench->memory[0x12] = static_cast<uint8_t>(frames.load() & 1);
            rc_client_do_frame(m_client);
            // Paced a little, so that the replies this provokes can keep up with the frames.
            QThread::usleep(100);
            // True at frames 0, 200, 400 and so on. The counter has already moved on when the mode
            // is chosen: after frame 0 it is 1, which switches hardcore on; after frame 200 it is
            // 201, which switches it off; after frame 400 it is 401, and 401 % 400 = 1 switches it
            // on again.
            if (frames.fetch_add(1) % 200 == 0) {
                g_bench->clock += 130000;
                rc_client_reset(m_client);
                rc_client_set_hardcore_enabled(m_client, frames.load() % 400 < 200);
            }
        }
    });
    // Replies arrive on "RANetworkThread" while this thread reads what the interface reads.
    QElapsedTimer elapsed;
    elapsed.start();
    while (elapsed.elapsed() < 3000) {
        // Keeps this thread's events going between the reads, which the waits elsewhere do by
        // themselves.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        rc_client_user_game_summary_t summary{};
        rc_client_get_user_game_summary(m_client, &summary);
        // Resets, mode switches and unlocks all leave the number of core achievements alone, so it
        // has to be 3 at each read.
        QCOMPARE(summary.num_core_achievements, 3u);
        rc_client_achievement_list_t* list = rc_client_create_achievement_list(
            m_client, RC_CLIENT_ACHIEVEMENT_CATEGORY_CORE, RC_CLIENT_ACHIEVEMENT_LIST_GROUPING_PROGRESS);
        QVERIFY(list);
        rc_client_destroy_achievement_list(list);
        QVERIFY(rc_client_get_game_info(m_client));
        // The result depends on when it is read and is not checked; the call is there to run
        // alongside the frames and the replies.
        rc_client_get_hardcore_enabled(m_client);
    }
    stop = true;
    // Waits until the loop has ended, so that no frame sends anything more while the counts are
    // compared. The guard stops it again at the end, which does no harm.
    m_retro->run([] {});
    QTRY_COMPARE_WITH_TIMEOUT(m_bench->answersDelivered.load(), m_bench->serverCalls.load(), WaitMs);
    QVERIFY(frames.load() > 0);
    // Shows that the loop did provoke awards and pings, so that replies really met the frames.
    QVERIFY(m_service->callCount(QStringLiteral("awardachievement")) > 0);
    QVERIFY(m_service->callCount(QStringLiteral("ping")) > 0);
}

QTEST_GUILESS_MAIN(TestRcClient)
#include "tst_rcclient.moc"
