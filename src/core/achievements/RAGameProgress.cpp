#include "achievements/RAGameProgress.h"

#include <algorithm>

int RAGameProgress::countUnlocked(bool hardcore) const
{
    return int(std::count_if(achievements.cbegin(), achievements.cend(), [hardcore](const RAAchievementDetails& a) {
        return hardcore ? a.unlockedHardcore : a.unlocked;
    }));
}

QString RAGameProgress::gamePageUrl() const
{
    return QStringLiteral("https://retroachievements.org/game/%1").arg(gameId);
}
