/*
 * Turns one achievement of the rcheevos client into a self-contained record of Qt strings, numbers
 * and flags. The texts are copied, so the record stays usable after the client frees its own data.
 * fromClientAchievement does the work through the small helpers above it, which replace null
 * texts, failed image lookups and non-finite numbers with empty or zero values. The image bytes
 * are not filled here, only the addresses they are fetched from.
 */
#include "achievements/RAAchievementDetails.h"

#include "achievements/RAServiceAddresses.h"
#include "achievements/rc_client.h"

#include <QDateTime>
#include <QLocale>

#include <cmath>

namespace {
// The trailing slash is removed because callers append paths that begin with one; keeping it would
// give "//achievement/".
QString siteBase()
{
    return RAServiceAddresses::siteUrl().toString(QUrl::StripTrailingSlash);
}

QString text(const char* value)
{
    return value ? QString::fromUtf8(value) : QString();
}

// The client's fixed-size texts are not trusted to be terminated.
template <size_t N> QString fixedText(const char (&value)[N])
{
    return QString::fromUtf8(value, qsizetype(qstrnlen(value, N)));
}

QString imageUrl(const rc_client_achievement_t* achievement, int state)
{
    char buffer[256] = {};
    if (rc_client_achievement_get_image_url(achievement, state, buffer, sizeof(buffer)) != RC_OK)
        return QString();
    return QString::fromUtf8(buffer, qsizetype(qstrnlen(buffer, sizeof(buffer))));
}

// The finite test has to come first: NaN compares false with both bounds and would pass through
// std::clamp unchanged. So 133 becomes 100, -5 becomes 0 and NaN becomes 0.
float clampedPercent(float value)
{
    if (!std::isfinite(value))
        return 0.0f;
    return std::clamp(value, 0.0f, 100.0f);
}
} // namespace

QString rapages::achievementPageBase()
{
    return siteBase() + QStringLiteral("/achievement/");
}

QString rapages::gamePageBase()
{
    return siteBase() + QStringLiteral("/game/");
}

RAAchievementDetails RAAchievementDetails::fromClientAchievement(const rc_client_achievement_t* achievement)
{
    RAAchievementDetails details;
    if (!achievement)
        return details;
    details.id = achievement->id;
    details.title = text(achievement->title);
    details.description = text(achievement->description);
    details.points = int(achievement->points);
    details.category = achievement->category;
    details.type = achievement->type;
    details.badgeName = fixedText(achievement->badge_name);
    details.state = achievement->state;
    // The field is a bit mask: 3 sets both flags, 1 only the first.
    details.unlocked = (achievement->unlocked & RC_CLIENT_ACHIEVEMENT_UNLOCKED_SOFTCORE) != 0;
    details.unlockedHardcore = (achievement->unlocked & RC_CLIENT_ACHIEVEMENT_UNLOCKED_HARDCORE) != 0;
    details.unlockTime = formatUnlockTime(achievement->unlock_time);
    details.measuredProgress = fixedText(achievement->measured_progress);
    details.measuredPercent = clampedPercent(achievement->measured_percent);
    details.unofficial = achievement->category == RC_CLIENT_ACHIEVEMENT_CATEGORY_UNOFFICIAL;
    details.missable = achievement->type == RC_CLIENT_ACHIEVEMENT_TYPE_MISSABLE;
    details.progression = achievement->type == RC_CLIENT_ACHIEVEMENT_TYPE_PROGRESSION;
    details.winCondition = achievement->type == RC_CLIENT_ACHIEVEMENT_TYPE_WIN;
    details.disabled = achievement->state == RC_CLIENT_ACHIEVEMENT_STATE_DISABLED;
    details.pageUrl = rapages::achievementPageBase() + QString::number(achievement->id);
    details.rarity = std::isfinite(achievement->rarity) ? achievement->rarity : 0.0f;
    // Without a badge name both addresses stay empty, and fetchImages then requests nothing for
    // this achievement. The ACTIVE state yields the locked picture, UNLOCKED the coloured one.
    if (!details.badgeName.isEmpty()) {
        details.lockedBadgeUrl = imageUrl(achievement, RC_CLIENT_ACHIEVEMENT_STATE_ACTIVE);
        details.badgeUrl = imageUrl(achievement, RC_CLIENT_ACHIEVEMENT_STATE_UNLOCKED);
    }
    return details;
}

// Zero means no unlock and gives an empty text. The C locale keeps day and month names English
// whatever the user's language: 86400 in UTC reads "Friday January 2 00:00:00 1970".
QString RAAchievementDetails::formatUnlockTime(time_t unlockTime)
{
    if (unlockTime == 0)
        return QString();
    const QDateTime local = QDateTime::fromSecsSinceEpoch(qint64(unlockTime), Qt::LocalTime);
    return QLocale::c().toString(local, QStringLiteral("dddd MMMM d hh:mm:ss yyyy"));
}
