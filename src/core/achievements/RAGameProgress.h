#pragma once

#include "achievements/RAAchievementDetails.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>

// The current game's achievements and points, handed out as a copy.
class RAGameProgress
{
public:
    uint32_t gameId = 0;
    QString title;
    QByteArray iconData;
    QList<RAAchievementDetails> achievements;
    int earnedPoints = 0;
    int totalPoints = 0;

    int countUnlocked(bool hardcore) const;
    QString gamePageUrl() const;
};
