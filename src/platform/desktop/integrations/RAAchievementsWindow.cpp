#include "platform/desktop/integrations/RAAchievementsWindow.h"

#include "platform/desktop/widgets/uiutil.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

RAAchievementsWindow::RAAchievementsWindow(QWidget* parent) : QMainWindow(parent)
{
    uiutil::setObjectAndAccessibleName(this, this, QStringLiteral("achievementsWindow"));
    auto* body = new QWidget(this);
    auto* layout = new QVBoxLayout(body);
    header = new QLabel(body);
    header->setTextFormat(Qt::PlainText);
    uiutil::setObjectAndAccessibleName(this, header, QStringLiteral("achievementsHeader"));
    rows = new QListWidget(body);
    uiutil::setObjectAndAccessibleName(this, rows, QStringLiteral("achievementsList"));
    layout->addWidget(header);
    layout->addWidget(rows);
    setCentralWidget(body);
    resize(480, 560);
}

void RAAchievementsWindow::setGameInfo(const QByteArray& iconData, const QString& title, int earned, int total,
                                       const QUrl& page, int earnedPoints, int totalPoints)
{
    const QPixmap icon = uiutil::decodeIcon(iconData, 32);
    if (!icon.isNull())
        setWindowIcon(icon);
    gamePage = page;
    header->setText(
        QStringLiteral("%1  %2/%3  %4/%5").arg(title).arg(earned).arg(total).arg(earnedPoints).arg(totalPoints));
}

void RAAchievementsWindow::setAchievements(const QList<RAAchievementDetails>& list)
{
    achievements = list;
    refreshRows();
}

void RAAchievementsWindow::updateAchievement(RAAchievementDetails achievement)
{
    for (RAAchievementDetails& row : achievements) {
        if (row.id == achievement.id) {
            row = achievement;
            refreshRows();
            return;
        }
    }
}

void RAAchievementsWindow::clearAchievements()
{
    achievements.clear();
    header->clear();
    refreshRows();
}

void RAAchievementsWindow::refreshRows()
{
    rows->clear();
    for (const RAAchievementDetails& achievement : achievements) {
        auto* row = new QListWidgetItem(achievement.title, rows);
        row->setToolTip(achievement.description);
        row->setCheckState(achievement.unlocked || achievement.unlockedHardcore ? Qt::Checked : Qt::Unchecked);
        row->setFlags(row->flags() & ~Qt::ItemIsUserCheckable);
    }
}
