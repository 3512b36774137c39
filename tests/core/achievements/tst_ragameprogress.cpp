#include "achievements/RAGameProgress.h"

#include <QTest>

class TstRAGameProgress : public QObject
{
    Q_OBJECT

private slots:
    void countUnlockedFollowsTheMode_data();
    void countUnlockedFollowsTheMode();
    void gamePageUrlNamesTheGame();
};

void TstRAGameProgress::countUnlockedFollowsTheMode_data()
{
    QTest::addColumn<bool>("hardcore");
    QTest::addColumn<int>("expected");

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
    progress.achievements = {softcoreOnly, both, RAAchievementDetails()};
    QCOMPARE(progress.countUnlocked(hardcore), expected);
    QCOMPARE(RAGameProgress().countUnlocked(hardcore), 0);
}

void TstRAGameProgress::gamePageUrlNamesTheGame()
{
    RAGameProgress progress;
    progress.gameId = 1234;
    QCOMPARE(progress.gamePageUrl(), QStringLiteral("https://retroachievements.org/game/1234"));
}

QTEST_GUILESS_MAIN(TstRAGameProgress)
#include "tst_ragameprogress.moc"
