#pragma once

#include "achievements/RAAchievementDetails.h"

#include <QByteArray>
#include <QList>
#include <QMainWindow>
#include <QString>
#include <QUrl>

class QLabel;
class QListWidget;

// The current game's achievements: a header with the game and its counts above one row per achievement.
class RAAchievementsWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit RAAchievementsWindow(QWidget* parent = nullptr);

    void setGameInfo(const QByteArray& iconData, const QString& title, int earned, int total, const QUrl& gamePage,
                     int earnedPoints, int totalPoints);
    void setAchievements(const QList<RAAchievementDetails>& achievements);
    void clearAchievements();
    QList<RAAchievementDetails> getAchievements() const { return achievements; }
    QUrl getGamePage() const { return gamePage; }

public slots:
    void updateAchievement(RAAchievementDetails achievement);

private:
    void refreshRows();

    QLabel* header = nullptr;
    QListWidget* rows = nullptr;
    QList<RAAchievementDetails> achievements;
    QUrl gamePage;
};
