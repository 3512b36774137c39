#pragma once

#include <QByteArray>
#include <QMetaType>
#include <QString>

#include <cstdint>

// One achievement of the current game as the interface shows it.
struct RAAchievementDetails
{
    uint32_t id = 0;
    QString title;
    QString description;
    int points = 0;
    bool unlocked = false;
    bool unlockedHardcore = false;
    QByteArray iconData;
};

Q_DECLARE_METATYPE(RAAchievementDetails)
