// test-env: TZ=UTC
#include "achievements/RAGameProgress.h"
#include "achievements/rc_client.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"
#include "services/util.h"

#include <QTest>

#include <cmath>
#include <cstring>
#include <limits>

// Checks the plain records that describe a game's progress: counting and finding achievements,
// page addresses, console names and the conversion of the client's achievement struct into
// RAAchievementDetails. The tests fill the records by hand and need no service or login. What they
// share is the settings store, where one test sets the site address and removes it again. The
// expected unlock times hold only in UTC, which the test-env line at the top asks for.
class TstRAGameProgress : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void countUnlockedFollowsTheMode_data();
    void countUnlockedFollowsTheMode();
    void gamePageUrlNamesTheGame();
    void pagesFollowTheSiteSetting();
    void findAchievementGivesACopyOrADefault();
    void consoleWithoutANameIsUnknown();
    void measuredPercentIsClamped_data();
    void measuredPercentIsClamped();
    void clientAchievementBecomesARecord();
    void fullFixedTextsStayInTheirFields();
    void unlockTimeIsLocalTimeInEnglish();
    void noGameHasNoImageUrl();
};

void TstRAGameProgress::initTestCase()
{
    // Set once, ahead of the first use of SettingsStore in these tests.
    util::setApplicationIdentity();
}

void TstRAGameProgress::countUnlockedFollowsTheMode_data()
{
    QTest::addColumn<bool>("hardcore");
    QTest::addColumn<int>("expected");

    // Of the three records in the test, softcoreOnly and both have unlocked set, which gives 2.
    // Only both has unlockedHardcore, which gives 1.
    QTest::newRow("softcore") << false << 2;
    QTest::newRow("hardcore") << true << 1;
}

void TstRAGameProgress::countUnlockedFollowsTheMode()
{
    QFETCH(bool, hardcore);
    QFETCH(int, expected);

    RAGameProgress progress;
    RAAchievementDetails softcoreOnly;
    softcoreOnly.unlocked = true;
    RAAchievementDetails both;
    both.unlocked = true;
    both.unlockedHardcore = true;
    // The third record is a default one and stands for a locked achievement, which neither mode
    // may count.
    progress.achievements = {softcoreOnly, both, RAAchievementDetails()};
    QCOMPARE(progress.countUnlocked(hardcore), expected);
    // An empty list gives 0 in both modes.
    QCOMPARE(RAGameProgress().countUnlocked(hardcore), 0);
}

void TstRAGameProgress::gamePageUrlNamesTheGame()
{
    RAGameProgress progress;
    progress.gameId = 1234;
    // No site address is set here, so this is the default one.
    QCOMPARE(progress.gamePageUrl(), QStringLiteral("https://retroachievements.org/game/1234"));
    // The base ends in a slash because the achievement's id is appended directly.
    QCOMPARE(rapages::achievementPageBase(), QStringLiteral("https://retroachievements.org/achievement/"));
}

void TstRAGameProgress::pagesFollowTheSiteSetting()
{
    // The value ends in a slash, and the addresses below must still have just one before "game"
    // and "achievement".
    SettingsStore::instance()->setValue(SettingsKeys::ACHIEVEMENTS_SITE_URL, QStringLiteral("https://ra.example/"));
    RAGameProgress progress;
    progress.gameId = 77;
    QCOMPARE(progress.gamePageUrl(), QStringLiteral("https://ra.example/game/77"));
    QCOMPARE(rapages::achievementPageBase(), QStringLiteral("https://ra.example/achievement/"));
    rc_client_achievement_t achievement{};
    achievement.id = 9;
    // The conversion builds the page address itself, so a record made before the setting changes
    // keeps the old site.
    QCOMPARE(RAAchievementDetails::fromClientAchievement(&achievement).pageUrl,
             QStringLiteral("https://ra.example/achievement/9"));
    // The store outlives this test; a value left behind would change the addresses that other
    // tests see.
    SettingsStore::instance()->remove(SettingsKeys::ACHIEVEMENTS_SITE_URL);
}

void TstRAGameProgress::findAchievementGivesACopyOrADefault()
{
    RAGameProgress progress;
    RAAchievementDetails first;
    first.id = 5;
    first.title = QStringLiteral("First");
    // Same id 5 under another title, to fix which of two duplicates is found: the first in list
    // order.
    RAAchievementDetails again = first;
    again.title = QStringLiteral("Again");
    progress.achievements = {first, again};
    QCOMPARE(progress.findAchievement(5).title, QStringLiteral("First"));
    // A miss gives a default record, so id 0 is how a caller tells that nothing was found.
    QCOMPARE(progress.findAchievement(6).id, 0u);
    QCOMPARE(progress.findAchievement(6).title, QString());
}

void TstRAGameProgress::consoleWithoutANameIsUnknown()
{
    RAGameProgress progress;
    progress.consoleId = 9999;
    // The name does not follow consoleId by itself; it has to be updated after each change of the
    // id.
    progress.updateConsoleName();
    QCOMPARE(progress.consoleName, QStringLiteral("Unknown"));
    progress.consoleId = 4;
    progress.updateConsoleName();
    // The name's text is left open, so only the fallback and an empty name are ruled out.
    QVERIFY(!progress.consoleName.isEmpty());
    QVERIFY(progress.consoleName != QStringLiteral("Unknown"));
}

void TstRAGameProgress::measuredPercentIsClamped_data()
{
    QTest::addColumn<float>("reported");
    QTest::addColumn<float>("expected");
    QTest::newRow("above") << 150.0f << 100.0f;
    QTest::newRow("below") << -5.0f << 0.0f;
    QTest::newRow("inside") << 42.5f << 42.5f;
    // A plain clamp would let this through, since comparisons with NaN are false. It has to be
    // caught separately.
    QTest::newRow("not a number") << std::numeric_limits<float>::quiet_NaN() << 0.0f;
    // Infinity becomes 0 and not 100: it counts as no usable value, unlike 150, which is merely
    // too large.
    QTest::newRow("infinite") << std::numeric_limits<float>::infinity() << 0.0f;
}

void TstRAGameProgress::measuredPercentIsClamped()
{
    QFETCH(float, reported);
    QFETCH(float, expected);
    rc_client_achievement_t achievement{};
    achievement.id = 3;
    achievement.measured_percent = reported;
    // Set in each row, so rarity is shown to turn NaN into 0 independently of the percentage.
    achievement.rarity = std::numeric_limits<float>::quiet_NaN();
    const RAAchievementDetails details = RAAchievementDetails::fromClientAchievement(&achievement);
    QCOMPARE(details.measuredPercent, expected);
    QCOMPARE(details.rarity, 0.0f);
}

void TstRAGameProgress::clientAchievementBecomesARecord()
{
    // A null achievement is allowed and gives a default record.
    QCOMPARE(RAAchievementDetails::fromClientAchievement(nullptr).id, 0u);

    // Zeroed, so the pointers left unset, such as the description, are null and must become empty
    // strings.
    rc_client_achievement_t achievement{};
    achievement.id = 21;
    // Markup passes through unchanged, so whoever displays the title has to treat it as plain
    // text.
    achievement.title = "Title <b>kept</b>";
    achievement.points = 10;
    achievement.category = RC_CLIENT_ACHIEVEMENT_CATEGORY_UNOFFICIAL;
    achievement.type = RC_CLIENT_ACHIEVEMENT_TYPE_MISSABLE;
    achievement.state = RC_CLIENT_ACHIEVEMENT_STATE_DISABLED;
    // Only the hardcore bit is set. The record's unlocked follows the softcore bit alone and stays
    // false, while unlockedHardcore is true.
    achievement.unlocked = RC_CLIENT_ACHIEVEMENT_UNLOCKED_HARDCORE;
    achievement.rarity = 12.5f;
    // Five bytes: the four characters and their terminator.
    std::memcpy(achievement.measured_progress, "3/10", 5);
    const RAAchievementDetails details = RAAchievementDetails::fromClientAchievement(&achievement);
    QCOMPARE(details.title, QStringLiteral("Title <b>kept</b>"));
    QCOMPARE(details.description, QString());
    QCOMPARE(details.points, 10);
    QVERIFY(details.unofficial);
    QVERIFY(details.missable);
    QVERIFY(!details.progression);
    QVERIFY(!details.winCondition);
    QVERIFY(details.disabled);
    QVERIFY(!details.unlocked);
    QVERIFY(details.unlockedHardcore);
    QCOMPARE(details.measuredProgress, QStringLiteral("3/10"));
    QCOMPARE(details.rarity, 12.5f);
    QVERIFY(!details.challengeActive);
    // No badge name, no badge addresses.
    QCOMPARE(details.badgeUrl, QString());
    QCOMPARE(details.lockedBadgeUrl, QString());
    // unlock_time is 0 here, which means no time and not the start of 1970.
    QCOMPARE(details.unlockTime, QString());
}

// The client's fixed-size texts are read within their size, terminated or not.
void TstRAGameProgress::fullFixedTextsStayInTheirFields()
{
    rc_client_achievement_t achievement{};
    // Each field is filled to its last byte, leaving no terminator inside it.
    std::memset(achievement.badge_name, 'B', sizeof(achievement.badge_name));
    std::memset(achievement.measured_progress, 'M', sizeof(achievement.measured_progress));
    achievement.measured_percent = 1.0f;
    const RAAchievementDetails details = RAAchievementDetails::fromClientAchievement(&achievement);
    // All 8 and 24 characters must survive. A longer result would mean reading into the next
    // field, a shorter one that the last byte was taken for a terminator.
    QCOMPARE(details.badgeName, QString(8, QLatin1Char('B')));
    QCOMPARE(details.measuredProgress, QString(24, QLatin1Char('M')));
}

void TstRAGameProgress::unlockTimeIsLocalTimeInEnglish()
{
    // 1704067200 is midnight UTC on 1 January 2024, a Monday. In another time zone the hour, and
    // possibly the day, would differ.
    QCOMPARE(RAAchievementDetails::formatUnlockTime(1704067200), QStringLiteral("Monday January 1 00:00:00 2024"));
    QCOMPARE(RAAchievementDetails::formatUnlockTime(0), QString());
    rc_client_achievement_t achievement{};
    achievement.unlock_time = 1704067200;
    QCOMPARE(RAAchievementDetails::fromClientAchievement(&achievement).unlockTime,
             QStringLiteral("Monday January 1 00:00:00 2024"));
}

void TstRAGameProgress::noGameHasNoImageUrl()
{
    // No game loaded is a normal case for callers and yields an empty address.
    QCOMPARE(RAGameProgress::getGameImageUrl(nullptr), QString());
}

QTEST_GUILESS_MAIN(TstRAGameProgress)
#include "tst_ragameprogress.moc"
