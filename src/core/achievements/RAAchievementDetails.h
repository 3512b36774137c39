#pragma once

#include <QByteArray>
#include <QMetaType>
#include <QString>

#include <cstdint>
#include <ctime>

struct rc_client_achievement_t;

// The service's web pages of achievements and games, on the web-site address setting; one definition for the program.
namespace rapages {
// The site followed by "/achievement/".
QString achievementPageBase();
// The site followed by "/game/".
QString gamePageBase();
} // namespace rapages

// One achievement of the current game as the interface shows it. Texts are kept as the service sent them: whoever
// shows them treats them as plain text.
struct RAAchievementDetails
{
    // Never announced nor listed.
    static constexpr uint32_t ReservedId = 101000001;

    uint32_t id = 0;
    QString title;
    QString description;
    int points = 0;
    int category = 0;
    int type = 0;
    QString badgeName;
    QString lockedBadgeUrl;
    QString badgeUrl;
    bool unofficial = false;
    int state = 0;
    // Set for an unlock in either mode.
    bool unlocked = false;
    bool unlockedHardcore = false;
    QString unlockTime;
    QString measuredProgress;
    float measuredPercent = 0.0f;
    // The unlocked badge image.
    QByteArray iconData;
    QByteArray lockedIcon;
    bool missable = false;
    bool progression = false;
    bool winCondition = false;
    bool disabled = false;
    bool challengeActive = false;
    QString pageUrl;
    float rarity = 0.0f;

    static RAAchievementDetails fromClientAchievement(const rc_client_achievement_t* achievement);
    static QString formatUnlockTime(time_t unlockTime);
};

Q_DECLARE_METATYPE(RAAchievementDetails)
