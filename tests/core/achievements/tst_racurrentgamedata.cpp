// test-labels: unit integration
// test-timeout: 240
// test-env: TZ=UTC
#include "achievements/RACurrentGameData.h"
#include "services/util.h"

#include "AchievementsBench.h"

#include <rcheevos/rc_consoles.h>

#include <QTest>

namespace {

// The service maps these hashes to games 1001 and 2002, so the hash passed to loadGame() picks the
// game.
const QByteArray gameHash = QByteArrayLiteral("0123456789abcdef0123456789abcdef");
const QByteArray otherHash = QByteArrayLiteral("fedcba9876543210fedcba9876543210");

} // namespace

// Each test gets a fresh bench, a logged-in client and a RACurrentGameData that lives on
// "RetroThread". The tests drive that object through onRetro(), read its record as copies from
// their own thread, and judge its signals from the lists below.
class TestRACurrentGameData : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void recordFollowsTheClient();
    void imagesArriveAndAnnounceTheShownOne();
    void refreshWithEqualCountsKeepsTheRecord();
    void unlockReplacesTheRecordAndKeepsImages();
    void imagesForAGameThatWentAreDropped();
    void noGameGivesAnEmptyRecord();

private:
    // Returns false when the load fails or times out; on true the record has been refreshed, but
    // its signal may still be queued.
    bool loadGame(const QByteArray& hash);
    void makeData();
    void fetchAndWait();

    std::unique_ptr<AchievementsBench> m_bench;
    // A plain pointer because the object has to be deleted on "RetroThread", which cleanup() does;
    // a smart pointer would delete it on the test's thread.
    RACurrentGameData* m_data = nullptr;
    // These three lists are appended to on the test's thread only, so they need no lock, but they
    // grow only while that thread handles events. Call drain() before counting them.
    QList<RAGameProgress> m_refreshed;
    QList<QByteArray> m_icons;
    QList<RAAchievementDetails> m_achievements;
    QByteArray m_icon = FakeAchievementsService::makePng(2, 2, 0x112233ff);
};

void TestRACurrentGameData::initTestCase()
{
    util::setApplicationIdentity();
}

void TestRACurrentGameData::init()
{
    // Signals the last test's objects queued before they went are not this test's.
    QVERIFY(ThreadDrain::postedEvents());
    m_refreshed.clear();
    m_icons.clear();
    m_achievements.clear();
    m_bench = std::make_unique<AchievementsBench>();
    QVERIFY(m_bench->start());
    FakeAchievementsService::User user;
    user.name = QStringLiteral("Tester");
    user.password = QStringLiteral("pw");
    user.token = QStringLiteral("tk-4242");
    // Achievement 12 is unlocked from the start. The bench turns hardcore off, so this softcore
    // unlock counts and a loaded game begins with one unlocked achievement.
    user.softcoreUnlocks = {12};
    m_bench->service.addUser(user);

    // Badge names are the id times ten, so achievement 12 has badge 120 and its images are
    // /Badge/120.png and /Badge/120_lock.png.
    auto achievement = [](uint32_t id, const char* memAddr, int flags = 3) {
        FakeAchievementsService::Achievement a;
        a.id = id;
        a.title = QStringLiteral("Achievement %1").arg(id);
        a.badgeName = QStringLiteral("%1").arg(id * 10);
        a.memAddr = QString::fromLatin1(memAddr);
        a.flags = flags;
        return a;
    };
    FakeAchievementsService::Game game;
    game.id = 1001;
    game.title = QStringLiteral("Pocket Quest");
    game.consoleId = 4;
    // Each achievement watches its own address, so a test can meet one without touching the
    // others. The reserved one and 14, with flags 5, are here to be left out: the record should
    // hold 11, 12 and 13.
    game.achievements = {achievement(11, "0xH0010=5"), achievement(12, "0xH0011=5"),
                         achievement(RAAchievementDetails::ReservedId, "0xH0012=5"), achievement(13, "M:0xH0020=10"),
                         achievement(14, "0xH0013=1", 5)};
    m_bench->service.addGame(game, {QString::fromLatin1(gameHash)});
    FakeAchievementsService::Game other;
    other.id = 2002;
    other.title = QStringLiteral("Other");
    other.consoleId = 9999;
    other.imageName = QStringLiteral("000002");
    other.achievements = {achievement(21, "0xH0010=5")};
    m_bench->service.addGame(other, {QString::fromLatin1(otherHash)});

    m_bench->service.setImage(QStringLiteral("/Images/000001.png"), m_icon);
    // The id goes into the top byte of the colour, so every badge has its own bytes: unlocked 11
    // is 0x0bff00ff and unlocked 12 is 0x0cff00ff. A badge stored under the wrong achievement
    // would then fail a comparison.
    for (uint32_t id : {11u, 12u, 13u, 21u}) {
        m_bench->service.setImage(QStringLiteral("/Badge/%1.png").arg(id * 10),
                                  FakeAchievementsService::makePng(1, 1, 0x00ff00ff + (id << 24)));
        m_bench->service.setImage(QStringLiteral("/Badge/%1_lock.png").arg(id * 10),
                                  FakeAchievementsService::makePng(1, 1, 0x808080ff + (id << 24)));
    }

    rc_client_begin_login_with_password(m_bench->client, "Tester", "pw", nullptr, nullptr);
    // The login answer comes from the service on this very thread, so the wait has to keep events
    // running; a blocking wait would never see the user info appear.
    QTRY_VERIFY_WITH_TIMEOUT(rc_client_get_user_info(m_bench->client), AchievementsBench::WaitMs);
    makeData();
}

void TestRACurrentGameData::cleanup()
{
    // Requests are aborted before the object whose fetchImages() may have started them is deleted.
    m_bench->network.abortAll();
    if (m_data) {
        // This must come before the bench goes: its destructor destroys the client and stops
        // "RetroThread", and a blocking call to a stopped thread would not return.
        m_bench->onRetro([this] { delete m_data; });
        m_data = nullptr;
    }
    // The old bench has to be gone before init() builds the next one. Its destructor sets the
    // shared s_current to null, which would undo what a newer bench had just stored there.
    m_bench.reset();
}

void TestRACurrentGameData::makeData()
{
    // Created on "RetroThread" so that the object belongs to it. The receiver in the connections
    // below is the test object, so signals emitted on other threads are queued to the test's
    // thread.
    m_bench->onRetro([&] { m_data = new RACurrentGameData(m_bench->client); });
    connect(m_data, &RACurrentGameData::onDataRefreshed, this,
            [this](const RAGameProgress& progress) { m_refreshed.append(progress); });
    connect(m_data, &RACurrentGameData::onGameIconDataChanged, this,
            [this](const QByteArray& icon) { m_icons.append(icon); });
    connect(m_data, &RACurrentGameData::onAchievementRefreshed, this,
            [this](const RAAchievementDetails& achievement) { m_achievements.append(achievement); });
}

bool TestRACurrentGameData::loadGame(const QByteArray& hash)
{
    // Holds 1 while pending, 0 after success and -1 after failure. It is atomic because the
    // client's callback writes it while this thread polls it.
    std::atomic<int> result{1};
    m_bench->onRetro([&] {
        rc_client_begin_load_game(
            m_bench->client, hash.constData(),
            [](int code, const char*, rc_client_t*, void* data) {
                // The client takes a plain function pointer, so the lambda cannot capture and
                // reaches the result through the data pointer.
                static_cast<std::atomic<int>*>(data)->store(code == RC_OK ? 0 : -1);
            },
            &result);
    });
    // The wait runs the event loop, which the service needs in order to answer. A failure ends it
    // at once, since -1 is no longer the pending value.
    if (!QTest::qWaitFor([&] { return result.load() != 1; }, AchievementsBench::WaitMs) || result.load() != 0)
        return false;
    // Loading changes the client only; this call copies the new state into the record, on the
    // thread the object lives on.
    m_bench->onRetro([&] { m_data->refreshData(); });
    return true;
}

// Every image the record lacks: the icon, a locked and an unlocked badge per achievement.
void TestRACurrentGameData::fetchAndWait()
{
    // The service's count runs on for the life of the bench, so only the difference belongs to
    // this fetch.
    const int before = m_bench->service.callCount(QStringLiteral("image"));
    m_bench->onRetro([&] { m_data->fetchImages(&m_bench->network); });
    const RAGameProgress held = m_data->getGameProgress();
    // For the first game this is 1 + 2 * 3 = 7 requests.
    const int expected = 1 + 2 * int(held.achievements.size());
    QTRY_COMPARE_WITH_TIMEOUT(m_bench->service.callCount(QStringLiteral("image")) - before, expected,
                              AchievementsBench::WaitMs);
    // A request counted by the service is not yet an image in the record, hence the second wait.
    // The macro evaluates the lambda anew at each poll, so every round looks at a fresh copy.
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            const RAGameProgress now = m_data->getGameProgress();
            if (now.iconData.isEmpty())
                return false;
            for (const RAAchievementDetails& a : now.achievements) {
                if (a.iconData.isEmpty() || a.lockedIcon.isEmpty())
                    return false;
            }
            return true;
        }(),
        AchievementsBench::WaitMs);
    // Delivers the refresh signals still queued, so that callers can take the size of m_refreshed
    // as a fixed starting point.
    QVERIFY(m_bench->drain());
}

void TestRACurrentGameData::recordFollowsTheClient()
{
    QVERIFY(loadGame(gameHash));
    QVERIFY(m_bench->drain());
    QCOMPARE(m_refreshed.size(), 1);
    const RAGameProgress progress = m_data->getGameProgress();
    QCOMPARE(progress.gameId, 1001u);
    QCOMPARE(progress.title, QStringLiteral("Pocket Quest"));
    QCOMPARE(progress.consoleId, 4u);
    QCOMPARE(progress.consoleName, QString::fromUtf8(rc_console_name(4)));
    // Without this, the comparison above would also pass if the library had no name for the
    // console and both sides held the fallback.
    QVERIFY(progress.consoleName != RAGameProgress::UnknownConsoleName);
    QCOMPARE(progress.hash, QString::fromLatin1(gameHash));

    rc_client_user_game_summary_t summary{};
    rc_client_get_user_game_summary(m_bench->client, &summary);
    QCOMPARE(progress.numCoreAchievements, summary.num_core_achievements);
    QCOMPARE(progress.numUnofficialAchievements, summary.num_unofficial_achievements);
    // This is achievement 12, unlocked in the user's account.
    QCOMPARE(progress.numUnlockedAchievements, 1u);
    QCOMPARE(progress.earnedPoints, int(summary.points_unlocked));
    QCOMPARE(progress.totalPoints, int(summary.points_core));

    // The core achievements, bucket after bucket as the client groups them, without the reserved one.
    QList<uint32_t> expected;
    rc_client_achievement_list_t* list = rc_client_create_achievement_list(
        m_bench->client, RC_CLIENT_ACHIEVEMENT_CATEGORY_CORE, RC_CLIENT_ACHIEVEMENT_LIST_GROUPING_PROGRESS);
    QVERIFY(list);
    bool reservedListed = false;
    for (uint32_t b = 0; b < list->num_buckets; ++b) {
        for (uint32_t i = 0; i < list->buckets[b].num_achievements; ++i) {
            const uint32_t id = list->buckets[b].achievements[i]->id;
            // Shows that the client does list the reserved achievement, so its absence from the
            // record comes from the record's own filtering and not from the test data.
            reservedListed |= id == RAAchievementDetails::ReservedId;
            if (id != RAAchievementDetails::ReservedId)
                expected.append(id);
        }
    }
    // The ids were copied out above, because the list and its buckets may not be used after this
    // call.
    rc_client_destroy_achievement_list(list);
    QVERIFY(reservedListed);
    QList<uint32_t> ids;
    for (const RAAchievementDetails& a : progress.achievements)
        ids.append(a.id);
    QCOMPARE(ids, expected);
    QCOMPARE(ids.size(), 3);

    const QString site = m_bench->service.baseUrl().toString();
    const RAAchievementDetails unlocked = progress.findAchievement(12);
    QVERIFY(unlocked.unlocked);
    QCOMPARE(unlocked.pageUrl, site + QStringLiteral("/achievement/12"));
    QCOMPARE(unlocked.badgeUrl, site + QStringLiteral("/Badge/120.png"));
    QCOMPARE(unlocked.lockedBadgeUrl, site + QStringLiteral("/Badge/120_lock.png"));
    const RAAchievementDetails locked = progress.findAchievement(11);
    QCOMPARE(locked.title, QStringLiteral("Achievement 11"));
    QVERIFY(!locked.unlocked);
    QCOMPARE(locked.unlockTime, QString());
    QCOMPARE(locked.category, int(RC_CLIENT_ACHIEVEMENT_CATEGORY_CORE));
    QCOMPARE(progress.gamePageUrl(), site + QStringLiteral("/game/1001"));
    // A lookup that finds nothing returns details with id 0.
    QCOMPARE(progress.findAchievement(RAAchievementDetails::ReservedId).id, 0u);

    // An id the library does not name.
    QVERIFY(loadGame(otherHash));
    QCOMPARE(m_data->getGameProgress().consoleName, RAGameProgress::UnknownConsoleName);
}

void TestRACurrentGameData::imagesArriveAndAnnounceTheShownOne()
{
    QVERIFY(loadGame(gameHash));
    // The GUI thread reads whole copies while the images are being stored on the network thread.
    m_bench->onRetro([&] { m_data->fetchImages(&m_bench->network); });
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            const RAGameProgress copy = m_data->getGameProgress();
            // A copy with the wrong game or number of achievements ends the wait at once instead
            // of using up the timeout; the checks after the wait then judge the record.
            if (copy.gameId != 1001 || copy.achievements.size() != 3)
                return true;
            // The icon is read from the record, while the achievement list fills through queued
            // signals. Both are awaited because either can be ready first.
            return !copy.iconData.isEmpty() && m_achievements.size() == 3;
        }(),
        AchievementsBench::WaitMs);
    QVERIFY(m_bench->drain());
    const RAGameProgress progress = m_data->getGameProgress();
    QCOMPARE(progress.gameId, 1001u);
    QCOMPARE(progress.iconData, m_icon);
    QCOMPARE(m_icons, QList<QByteArray>{m_icon});
    // One announcement per achievement: the badge its state shows; the other image is stored without a word.
    QCOMPARE(m_achievements.size(), 3);
    for (const RAAchievementDetails& announced : m_achievements) {
        const RAAchievementDetails held = progress.findAchievement(announced.id);
        QVERIFY(!held.iconData.isEmpty());
        QVERIFY(!held.lockedIcon.isEmpty());
        // Only 12 is unlocked, so its announcement must carry the normal badge, and those of 11
        // and 13 the locked one.
        QCOMPARE(announced.unlocked, announced.id == 12);
        if (announced.unlocked)
            QCOMPARE(announced.iconData, held.iconData);
        else
            QCOMPARE(announced.lockedIcon, held.lockedIcon);
    }
    // One refresh for the load, then one per stored image.
    QCOMPARE(m_refreshed.size(), 1 + 1 + 6);
}

void TestRACurrentGameData::refreshWithEqualCountsKeepsTheRecord()
{
    QVERIFY(loadGame(gameHash));
    fetchAndWait();
    const int refreshes = m_refreshed.size();
    // A measured value moves: the client's progress text changes, the counts do not.
    m_bench->onRetro([&] {
        // The first frame runs with the address at 0. The value then rises to 3, short of the 10
        // that achievement 13 asks for, so nothing unlocks and the counts stay equal.
        rc_client_do_frame(m_bench->client);
        m_bench->memory[0x20] = 3;
        rc_client_do_frame(m_bench->client);
        m_data->refreshData();
    });
    QVERIFY(m_bench->drain());
    QCOMPARE(m_refreshed.size(), refreshes);
    const RAGameProgress held = m_data->getGameProgress();
    // The text is still the empty one from the load: with equal counts, refreshData() neither
    // replaces the record nor emits a signal.
    QCOMPARE(held.findAchievement(13).measuredProgress, QString());
    QVERIFY(!held.findAchievement(13).lockedIcon.isEmpty());
    QCOMPARE(held.iconData, m_icon);
}

void TestRACurrentGameData::unlockReplacesTheRecordAndKeepsImages()
{
    QVERIFY(loadGame(gameHash));
    fetchAndWait();
    const RAGameProgress before = m_data->getGameProgress();
    const int refreshes = m_refreshed.size();
    m_bench->onRetro([&] {
        // A trigger has to be seen unmet once before it can fire, so one frame runs with 0 at the
        // address before 5 is written. Memory is changed on "RetroThread" because the client reads
        // it there during the frame.
        rc_client_do_frame(m_bench->client);
        m_bench->memory[0x10] = 5;
        rc_client_do_frame(m_bench->client);
        m_data->refreshData();
    });
    QVERIFY(m_bench->drain());
    QCOMPARE(m_refreshed.size(), refreshes + 1);
    const RAGameProgress after = m_data->getGameProgress();
    // Achievement 12 from the account and 11 from the frame just run.
    QCOMPARE(after.numUnlockedAchievements, 2u);
    QVERIFY(after.findAchievement(11).unlocked);
    QVERIFY(!after.findAchievement(11).unlockTime.isEmpty());
    QCOMPARE(after.iconData, before.iconData);
    // No fetch was started since the unlock, so the images in the new record can only have been
    // carried over from the old one, matched by achievement id.
    for (const RAAchievementDetails& a : after.achievements) {
        QCOMPARE(a.iconData, before.findAchievement(a.id).iconData);
        QCOMPARE(a.lockedIcon, before.findAchievement(a.id).lockedIcon);
    }
    // The copy sent with the signal must hold the images too, not just the stored record.
    QCOMPARE(m_refreshed.constLast().findAchievement(11).iconData, before.findAchievement(11).iconData);
}

void TestRACurrentGameData::imagesForAGameThatWentAreDropped()
{
    QVERIFY(loadGame(gameHash));
    const int before = m_bench->service.callCount(QStringLiteral("image"));
    // The service cannot answer before the game is gone: it runs on the test's thread, which waits here.
    m_bench->onRetro([&] {
        // All three steps run in one blocking call. The requests leave while the game is loaded,
        // and the record is already empty when the first answer can come.
        m_data->fetchImages(&m_bench->network);
        rc_client_unload_game(m_bench->client);
        m_data->refreshData();
    });
    // The number is written out because the record is empty by now: the icon and two badges for
    // each of three achievements. fetchAndWait() would derive its count from the emptied record
    // and wait for an icon that is not stored.
    QTRY_COMPARE_WITH_TIMEOUT(m_bench->service.callCount(QStringLiteral("image")) - before, 7,
                              AchievementsBench::WaitMs);
    // Asked for after the others were answered, this one arrives after them.
    std::atomic<bool> arrived{false};
    m_bench->network.downloadImage(QUrl(m_bench->service.baseUrl().toString() + QStringLiteral("/Images/000001.png")),
                                   [&arrived](QByteArray) { arrived = true; });
    QTRY_VERIFY_WITH_TIMEOUT(arrived.load(), AchievementsBench::WaitMs);
    QVERIFY(m_bench->drain());
    // One refresh for the load and one for the unload; the late images add none.
    QCOMPARE(m_refreshed.size(), 2);
    QCOMPARE(m_refreshed.constLast().gameId, 0u);
    QVERIFY(m_icons.isEmpty());
    QVERIFY(m_achievements.isEmpty());
    const RAGameProgress held = m_data->getGameProgress();
    QCOMPARE(held.gameId, 0u);
    QVERIFY(held.iconData.isEmpty());
    QVERIFY(held.achievements.isEmpty());
}

void TestRACurrentGameData::noGameGivesAnEmptyRecord()
{
    m_bench->onRetro([&] {
        // The record is empty before and after, so there is no change to announce, and without a
        // game there is no image to ask for.
        m_data->refreshData();
        m_data->fetchImages(&m_bench->network);
    });
    QVERIFY(m_bench->drain());
    QVERIFY(m_refreshed.isEmpty());
    QCOMPARE(m_data->getGameProgress().gameId, 0u);
    QCOMPARE(m_bench->service.callCount(QStringLiteral("image")), 0);
}

QTEST_GUILESS_MAIN(TestRACurrentGameData)
#include "tst_racurrentgamedata.moc"
