#pragma once

#include <QCoreApplication>
#include <QSize>
#include <QWidget>

class QHBoxLayout;

// A game's rating as five stars (full, half or empty) with a short verdict as its tooltip.
class ScoreWidget : public QWidget
{
    Q_DECLARE_TR_FUNCTIONS(ScoreWidget)

public:
    explicit ScoreWidget(QWidget* parent = nullptr);

    // Ratings come from the game database: anything outside 0..5 (or not a number) is bounded, so the row always
    // holds exactly five stars.
    void setScore(const double& rating);
    void clear();
    void addStar(const QString& iconPath);
    void updateToolTip();

protected:
    void changeEvent(QEvent* event) override;

private:
    double m_shownScore = 0;
    QHBoxLayout* m_layout = nullptr;
    QSize m_starSize = QSize(18, 18);
    int m_starCount = 5;
};
