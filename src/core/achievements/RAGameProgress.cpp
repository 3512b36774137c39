/*
 * Answers questions about a held game record: unlock counts, lookup by id, web addresses and the
 * console's name. Apart from updateConsoleName, which must run after consoleId is set, nothing
 * here changes the record.
 */
#include "achievements/RAGameProgress.h"

#include "achievements/rc_client.h"

#include <rcheevos/rc_consoles.h>

#include <algorithm>
#include <cstring>

const QString RAGameProgress::UnknownConsoleName = QStringLiteral("Unknown");

int RAGameProgress::countUnlocked(bool hardcore) const
{
    return int(std::count_if(achievements.cbegin(), achievements.cend(), [hardcore](const RAAchievementDetails& a) {
        return hardcore ? a.unlockedHardcore : a.unlocked;
    }));
}

// Returns a copy; an unknown id gives a default record whose id is 0, which is how a caller can
// tell.
RAAchievementDetails RAGameProgress::findAchievement(uint32_t id) const
{
    for (const RAAchievementDetails& achievement : achievements) {
        if (achievement.id == id)
            return achievement;
    }
    return RAAchievementDetails();
}

// Empty for a null client, no identified game, no badge or a failed lookup; fetchImages then skips
// the icon.
QString RAGameProgress::getGameImageUrl(rc_client_t* client)
{
    const rc_client_game_t* game = client ? rc_client_get_game_info(client) : nullptr;
    if (!game || game->id == 0 || !game->badge_name || !*game->badge_name)
        return QString();
    char buffer[256] = {};
    if (rc_client_game_get_image_url(game, buffer, sizeof(buffer)) != RC_OK)
        return QString();
    return QString::fromUtf8(buffer, qsizetype(qstrnlen(buffer, sizeof(buffer))));
}

QString RAGameProgress::gamePageUrl() const
{
    return QStringLiteral("%1%2").arg(rapages::gamePageBase()).arg(gameId);
}

void RAGameProgress::updateConsoleName()
{
    const char* name = rc_console_name(int(consoleId));
    // The library names an unknown id "Unknown" itself; an empty or missing name reads the same.
    consoleName = name && *name ? QString::fromUtf8(name) : UnknownConsoleName;
}
