#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QWidget>

#include <cstdint>

class QGridLayout;
class QLabel;

// The achievement indicators at the picture's top-right corner: one line per leaderboard tracker, above the icons of
// the primed achievements four to a line. Tracker and achievement ids share one map.
class RAFeedbackWidget : public QWidget
{
    Q_OBJECT

public:
    static constexpr int columns = 4;
    static constexpr int iconSize = 32;

    explicit RAFeedbackWidget(QWidget* parent = nullptr);
    ~RAFeedbackWidget() override;

    QGridLayout* getGrid() const { return grid; }
    QLabel* getLabel(int id) const { return labels.value(id); }

public slots:
    void showLeaderboardTracker(int32_t id, QString value);
    void showChallengeIndicator(uint32_t achievementId, QByteArray iconData);
    void removeIndicator(int id);
    void clearIndicators();

private:
    QLabel* labelFor(int id);
    void relayout();
    void updateVisibility();

    QGridLayout* grid = nullptr;
    QMap<int, QLabel*> labels;
    int row = 0;
    int column = 0;
};
