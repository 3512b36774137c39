/*
 * Turns a rating into a row of star icons and a matching tooltip. Each new score empties the row
 * and builds it again with full stars, perhaps a half one, then empty ones. The tooltip follows
 * the score as drawn, in half steps, not the raw rating, so the words agree with the stars.
 */
#include "platform/desktop/pages/ScoreWidget.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QSvgRenderer>
#include <QSvgWidget>

#include <algorithm>
#include <cmath>

ScoreWidget::ScoreWidget(QWidget* parent) : QWidget(parent)
{
    m_layout = new QHBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(4);
    m_layout->setAlignment(Qt::AlignCenter);
}

void ScoreWidget::setScore(const double& rating)
{
    clear();
    // Not-a-number is caught first, because clamping does not bound it and converting it to int is
    // undefined.
    const double bounded = std::isnan(rating) ? 0.0 : std::clamp(rating, 0.0, double(m_starCount));
    const int whole = int(bounded);
    const double fraction = bounded - whole;
    m_shownScore = whole;
    for (int i = 0; i < whole; ++i) {
        addStar(QStringLiteral(":/icons/review-star-full.svg"));
    }
    // Rounds to the nearest shown step: 3.1 shows 3 stars, 3.4 shows 3.5 and 3.8 shows 4. A rating
    // of 5 has no fraction, so a sixth star cannot appear.
    if (fraction >= 0.7) {
        addStar(QStringLiteral(":/icons/review-star-full.svg"));
        m_shownScore += 1;
    } else if (fraction >= 0.2) {
        addStar(QStringLiteral(":/icons/review-star-half.svg"));
        m_shownScore += 0.5;
    }
    while (m_layout->count() < m_starCount) {
        addStar(QStringLiteral(":/icons/review-star-empty.svg"));
    }
    updateToolTip();
}

void ScoreWidget::clear()
{
    // takeAt hands over the layout item, which is deleted here; deleting it does not delete its
    // widget, so the star is released separately.
    while (QLayoutItem* item = m_layout->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->deleteLater();
        }
        delete item;
    }
    m_shownScore = 0;
}

void ScoreWidget::addStar(const QString& iconPath)
{
    auto* star = new QSvgWidget(iconPath, this);
    star->setFixedSize(m_starSize);
    star->renderer()->setAspectRatioMode(Qt::KeepAspectRatio);
    m_layout->addWidget(star);
}

void ScoreWidget::updateToolTip()
{
    // Checked from the highest score down, so the first match wins. Below 2 the tooltip is
    // cleared.
    if (m_shownScore >= 5) {
        setToolTip(tr("Perfect, highly recommended!"));
    } else if (m_shownScore >= 4.5) {
        setToolTip(tr("Awesome, definitely a must-play!"));
    } else if (m_shownScore >= 4) {
        setToolTip(tr("Great, would replay more than once."));
    } else if (m_shownScore >= 3.5) {
        setToolTip(tr("Best enjoyed in a full playthrough."));
    } else if (m_shownScore >= 3) {
        setToolTip(tr("Good, worth giving it a try."));
    } else if (m_shownScore >= 2.5) {
        setToolTip(tr("Fun, but could be better."));
    } else if (m_shownScore >= 2) {
        setToolTip(tr("Not our no. 1 favorite."));
    } else {
        setToolTip(QString());
    }
}

void ScoreWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        updateToolTip();
        return;
    }
    QWidget::changeEvent(event);
}
