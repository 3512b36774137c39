#pragma once

#include "achievements/RAAchievementDetails.h"

#include <QByteArray>
#include <QList>
#include <QMetaType>
#include <QString>

#include <cstdint>
#include <ctime>

typedef struct rc_client_t rc_client_t;

// The current game's achievements and points, handed out as a copy. The eight summary fields are one copy of the
// client's summary, in the current mode (hardcore unlocks while hardcore is on).
class RAGameProgress
{
public:
    static const QString UnknownConsoleName;

    uint32_t gameId = 0;
    QString title;
    uint32_t consoleId = 0;
    QString consoleName;
    QString hash;
    QString badgeName;
    QByteArray iconData;
    uint32_t numCoreAchievements = 0;
    uint32_t numUnofficialAchievements = 0;
    uint32_t numUnlockedAchievements = 0;
    uint32_t numUnsupportedAchievements = 0;
    int totalPoints = 0;
    int earnedPoints = 0;
    time_t beatenTime = 0;
    time_t completedTime = 0;
    QList<RAAchievementDetails> achievements;

    int countUnlocked(bool hardcore) const;
    RAAchievementDetails findAchievement(uint32_t id) const;
    static QString getGameImageUrl(rc_client_t* client);
    QString gamePageUrl() const;
    void updateConsoleName();
};

Q_DECLARE_METATYPE(RAGameProgress)
