// test-labels: unit integration
#include "achievements/RAAchievementDetails.h"
#include "achievements/RAEventHandler.h"
#include "services/util.h"

#include "AchievementsBench.h"

#include <QTest>

#include <cstring>

namespace {

// One of each record an event can point to, zeroed at first. Tests fill in only the fields they
// need, and raise() lends the addresses to the client's event.
struct Records
{
    rc_client_achievement_t achievement{};
    rc_client_leaderboard_t leaderboard{};
    rc_client_leaderboard_tracker_t tracker{};
    rc_client_server_error_t error{};
};

} // namespace

// Events are raised on "RetroThread" through the handler's static callback, and each signal that
// follows is written down as one line of text. A test then compares those lines, which covers the
// kind of signal, its arguments and its order together.
class TestRAEventHandler : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void eventsBecomeSignals_data();
    void eventsBecomeSignals();
    void reservedAchievementIsNeverAnnounced_data();
    void reservedAchievementIsNeverAnnounced();
    void eventWithoutItsRecordEmitsNothing();
    void fullFixedTextsStayInTheirFields();
    void triggerFromAFrameReachesTheHandler();
    void destroyedHandlerHearsNothing();

private:
    RAEventHandler* makeHandler();
    // Without records, all four pointers of the event stay null.
    void raise(uint32_t type, Records& records, bool withRecords = true);

    std::unique_ptr<AchievementsBench> m_bench;
    // Deleted on "RetroThread", where it was created, and null whenever there is no handler to
    // delete.
    RAEventHandler* m_handler = nullptr;
    // Appended to on the test's thread from queued signals, so it is complete only after drain().
    QStringList m_signals;
};

void TestRAEventHandler::initTestCase()
{
    util::setApplicationIdentity();
}

void TestRAEventHandler::init()
{
    // Signals the last test's objects queued before they went are not this test's.
    QVERIFY(ThreadDrain::postedEvents());
    m_signals.clear();
    m_bench = std::make_unique<AchievementsBench>();
    QVERIFY(m_bench->start());
}

void TestRAEventHandler::cleanup()
{
    // Each test makes its own handler, so there may be none here. The deletion needs the bench's
    // running thread and therefore comes before the reset.
    if (m_handler) {
        m_bench->onRetro([this] { delete m_handler; });
        m_handler = nullptr;
    }
    m_bench.reset();
}

RAEventHandler* TestRAEventHandler::makeHandler()
{
    m_bench->onRetro([&] { m_handler = new RAEventHandler(m_bench->client); });
    // The connections below copy this lambda, since they go on using it after makeHandler() has
    // returned.
    auto record = [this](const QString& entry) { m_signals << entry; };
    RAEventHandler* h = m_handler;
    connect(h, &RAEventHandler::onAchievementTriggered, this,
            [=](uint32_t id) { record(QStringLiteral("triggered %1").arg(id)); });
    connect(h, &RAEventHandler::onLeaderboardStarted, this,
            [=](uint32_t id, const QString& title, const QString& description) {
                // Title and description are filled in by one arg() call, so a percent sign with a
                // digit in the title would not be taken for the next placeholder.
                record(QStringLiteral("lb started %1 %2 %3").arg(id).arg(title, description));
            });
    connect(h, &RAEventHandler::onLeaderboardFailed, this,
            [=](uint32_t id, const QString& title) { record(QStringLiteral("lb failed %1 %2").arg(id).arg(title)); });
    connect(h, &RAEventHandler::onLeaderboardSubmitted, this,
            [=](uint32_t id, const QString& title, const QString& score) {
                record(QStringLiteral("lb submitted %1 %2 %3").arg(id).arg(title, score));
            });
    connect(h, &RAEventHandler::onLeaderboardTrackerShow, this, [=](uint32_t id, const QString& value) {
        record(QStringLiteral("tracker show %1 %2").arg(id).arg(value));
    });
    connect(h, &RAEventHandler::onLeaderboardTrackerHide, this,
            [=](uint32_t id) { record(QStringLiteral("tracker hide %1").arg(id)); });
    connect(h, &RAEventHandler::onAchievementChallengeIndicatorShow, this,
            [=](uint32_t id) { record(QStringLiteral("challenge show %1").arg(id)); });
    connect(h, &RAEventHandler::onAchievementChallengeIndicatorHide, this,
            [=](uint32_t id) { record(QStringLiteral("challenge hide %1").arg(id)); });
    connect(h, &RAEventHandler::onAchievementProgressIndicatorShow, this, [=](uint32_t id, const QString& value) {
        record(QStringLiteral("progress show %1 %2").arg(id).arg(value));
    });
    connect(h, &RAEventHandler::onAchievementProgressIndicatorHide, this,
            [=] { record(QStringLiteral("progress hide")); });
    connect(h, &RAEventHandler::onServerErrorOccurred, this, [=](const QString& api, const QString& message, int code) {
        record(QStringLiteral("server error [%1] [%2] %3").arg(api, message).arg(code));
    });
    connect(h, &RAEventHandler::onDisconnectedFromServer, this, [=] { record(QStringLiteral("disconnected")); });
    connect(h, &RAEventHandler::onReconnectedToServer, this, [=] { record(QStringLiteral("reconnected")); });
    connect(h, &RAEventHandler::onGameCompleted, this, [=] { record(QStringLiteral("completed")); });
    connect(h, &RAEventHandler::onResetRequested, this, [=] { record(QStringLiteral("reset")); });
    return h;
}

// Through the static callback the client calls, on "RetroThread" as for events raised by a frame.
void TestRAEventHandler::raise(uint32_t type, Records& records, bool withRecords)
{
    // The event can live on the stack because onRetro() blocks until the callback has returned.
    // The signals are only queued by then, so callers have to drain before they look at m_signals.
    rc_client_event_t event{};
    event.type = type;
    if (withRecords) {
        // All four are set whatever the type, so the handler has to pick the record that belongs
        // to the event.
        event.achievement = &records.achievement;
        event.leaderboard = &records.leaderboard;
        event.leaderboard_tracker = &records.tracker;
        event.server_error = &records.error;
    }
    m_bench->onRetro([&] { RAEventHandler::eventCallback(&event, m_bench->client); });
}

void TestRAEventHandler::eventsBecomeSignals_data()
{
    // Types are given as bare numbers, which ties the handler to the values themselves. An empty
    // expected text means that no signal may come.
    QTest::addColumn<uint32_t>("type");
    QTest::addColumn<bool>("errorTexts");
    QTest::addColumn<QString>("expected");

    QTest::newRow("1 triggered") << 1u << true << QStringLiteral("triggered 11");
    QTest::newRow("2 lb started") << 2u << true << QStringLiteral("lb started 41 Fastest Run fast");
    QTest::newRow("3 lb failed") << 3u << true << QStringLiteral("lb failed 41 Fastest");
    QTest::newRow("4 lb submitted") << 4u << true << QStringLiteral("lb submitted 41 Fastest 01:02.50");
    QTest::newRow("5 challenge show") << 5u << true << QStringLiteral("challenge show 11");
    QTest::newRow("6 challenge hide") << 6u << true << QStringLiteral("challenge hide 11");
    QTest::newRow("7 progress show") << 7u << true << QStringLiteral("progress show 11 3/10");
    QTest::newRow("8 progress hide") << 8u << true << QStringLiteral("progress hide");
    // An update is reported through the same signal as a show, here and for the tracker in type
    // 12.
    QTest::newRow("9 progress update") << 9u << true << QStringLiteral("progress show 11 3/10");
    QTest::newRow("10 tracker show") << 10u << true << QStringLiteral("tracker show 7 1234");
    QTest::newRow("11 tracker hide") << 11u << true << QStringLiteral("tracker hide 7");
    QTest::newRow("12 tracker update") << 12u << true << QStringLiteral("tracker show 7 1234");
    QTest::newRow("13 scoreboard") << 13u << true << QString();
    QTest::newRow("14 reset") << 14u << true << QStringLiteral("reset");
    QTest::newRow("15 completed") << 15u << true << QStringLiteral("completed");
    QTest::newRow("16 server error") << 16u << true << QStringLiteral("server error [awardachievement] [Nope] -27");
    // The handler must cope with null texts: a missing api name becomes an empty string and a
    // missing message becomes a fixed text, while the code is passed on unchanged.
    QTest::newRow("16 server error without texts")
        << 16u << false << QStringLiteral("server error [] [Unknown server error] -27");
    QTest::newRow("17 disconnected") << 17u << true << QStringLiteral("disconnected");
    QTest::newRow("18 reconnected") << 18u << true << QStringLiteral("reconnected");
    QTest::newRow("19 subset completed") << 19u << true << QString();
    QTest::newRow("0 none") << 0u << true << QString();
    // A number above the last listed type has to be ignored, like 0.
    QTest::newRow("20 later type") << 20u << true << QString();
}

void TestRAEventHandler::eventsBecomeSignals()
{
    QFETCH(uint32_t, type);
    QFETCH(bool, errorTexts);
    QFETCH(QString, expected);

    makeHandler();
    Records records;
    records.achievement.id = 11;
    std::strcpy(records.achievement.measured_progress, "3/10");
    records.leaderboard.id = 41;
    records.leaderboard.title = "Fastest";
    records.leaderboard.description = "Run fast";
    records.leaderboard.tracker_value = "01:02.50";
    records.tracker.id = 7;
    std::strcpy(records.tracker.display, "1234");
    // The row without texts leaves both pointers null, as opposed to pointing at empty strings.
    records.error.api = errorTexts ? "awardachievement" : nullptr;
    records.error.error_message = errorTexts ? "Nope" : nullptr;
    records.error.result = RC_API_FAILURE;
    raise(type, records);
    QVERIFY(m_bench->drain());
    // The whole list is compared, so a second signal for the same event fails the test as well.
    QCOMPARE(m_signals, expected.isEmpty() ? QStringList() : QStringList{expected});
}

void TestRAEventHandler::reservedAchievementIsNeverAnnounced_data()
{
    QTest::addColumn<uint32_t>("type");
    // These are the types whose signal names an achievement. The hide event of type 8 is not among
    // them because its signal carries no id.
    for (uint32_t type : {1u, 5u, 6u, 7u, 9u})
        QTest::newRow(qPrintable(QString::number(type))) << type;
}

void TestRAEventHandler::reservedAchievementIsNeverAnnounced()
{
    QFETCH(uint32_t, type);
    makeHandler();
    Records records;
    records.achievement.id = RAAchievementDetails::ReservedId;
    raise(type, records);
    QVERIFY(m_bench->drain());
    QCOMPARE(m_signals, QStringList());
}

void TestRAEventHandler::eventWithoutItsRecordEmitsNothing()
{
    makeHandler();
    Records records;
    // The types whose signals carry data from a record. Left out are 8, 14, 15, 17 and 18, whose
    // signals carry none, and 13 and 19, which emit nothing in any case.
    for (uint32_t type : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 9u, 10u, 11u, 12u, 16u})
        raise(type, records, false);
    // The event pointer itself may be null too; this goes straight to the member function, on the
    // handler's own thread.
    m_bench->onRetro([&] { m_handler->handleEvent(nullptr); });
    QVERIFY(m_bench->drain());
    QCOMPARE(m_signals, QStringList());
}

void TestRAEventHandler::fullFixedTextsStayInTheirFields()
{
    makeHandler();
    Records records;
    records.achievement.id = 11;
    // Fills the field to its last byte and leaves no terminator, so a reader that looks for one
    // would run on past the field.
    std::memset(records.achievement.measured_progress, 'M', sizeof(records.achievement.measured_progress));
    records.achievement.measured_percent = 1.0f;
    std::memset(records.tracker.display, 'D', sizeof(records.tracker.display));
    // The id consists of four bytes that read as the letter E. Had the tracker text run on into
    // the id, those letters would show up behind the D's.
    records.tracker.id = 0x45454545;
    raise(RC_CLIENT_EVENT_ACHIEVEMENT_PROGRESS_INDICATOR_SHOW, records);
    raise(RC_CLIENT_EVENT_LEADERBOARD_TRACKER_SHOW, records);
    QVERIFY(m_bench->drain());
    // Both texts end at 24 characters, the size of their fields. The order is fixed as well, since
    // queued signals arrive in the order they were emitted.
    QCOMPARE(m_signals,
             QStringList({QStringLiteral("progress show 11 ") + QString(24, QLatin1Char('M')),
                          QStringLiteral("tracker show %1 ").arg(0x45454545) + QString(24, QLatin1Char('D'))}));
}

// The client calls the handler it was given: an achievement met in a frame on "RetroThread" is announced.
void TestRAEventHandler::triggerFromAFrameReachesTheHandler()
{
    FakeAchievementsService::User user;
    user.name = QStringLiteral("Tester");
    user.password = QStringLiteral("pw");
    user.token = QStringLiteral("tk-4242");
    m_bench->service.addUser(user);
    FakeAchievementsService::Game game;
    game.id = 1001;
    FakeAchievementsService::Achievement achievement;
    achievement.id = 11;
    achievement.memAddr = QStringLiteral("0xH0010=5");
    game.achievements = {achievement};
    const QByteArray hash = QByteArrayLiteral("0123456789abcdef0123456789abcdef");
    m_bench->service.addGame(game, {QString::fromLatin1(hash)});
    makeHandler();
    rc_client_begin_login_with_password(m_bench->client, "Tester", "pw", nullptr, nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(rc_client_get_user_info(m_bench->client), AchievementsBench::WaitMs);
    // No callback is given, so the line below polls the client to learn when the load is done.
    m_bench->onRetro([&] { rc_client_begin_load_game(m_bench->client, hash.constData(), nullptr, nullptr); });
    QTRY_VERIFY_WITH_TIMEOUT(rc_client_is_game_loaded(m_bench->client), AchievementsBench::WaitMs);
    // One frame with 0 at the address comes first: the client fires a trigger only after it has
    // seen it unmet. With 5 there from the start, the achievement would not be announced.
    m_bench->onRetro([&] { rc_client_do_frame(m_bench->client); });
    m_bench->onRetro([&] {
        m_bench->memory[0x10] = 5;
        rc_client_do_frame(m_bench->client);
    });
    // Looks for this one entry and not for an exact list, so other signals from the load or the
    // frames do not matter.
    QTRY_VERIFY_WITH_TIMEOUT(m_signals.contains(QStringLiteral("triggered 11")), AchievementsBench::WaitMs);
}

void TestRAEventHandler::destroyedHandlerHearsNothing()
{
    makeHandler();
    m_bench->onRetro([this] { delete m_handler; });
    // Keeps cleanup() from deleting the handler a second time.
    m_handler = nullptr;
    Records records;
    records.achievement.id = 11;
    // The static callback is still called with the living client, so it has to notice that no
    // handler is left. One event with a record and one without are tried.
    raise(RC_CLIENT_EVENT_ACHIEVEMENT_TRIGGERED, records);
    raise(RC_CLIENT_EVENT_RESET, records);
    QVERIFY(m_bench->drain());
    QCOMPARE(m_signals, QStringList());
}

QTEST_GUILESS_MAIN(TestRAEventHandler)
#include "tst_raeventhandler.moc"
