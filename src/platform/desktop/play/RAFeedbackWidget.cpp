/*
 * Keeps one label per id and lays them out in a grid, trackers first and icons below. The show and
 * remove methods change the map and then call relayout, which rebuilds the whole grid and ends by
 * deciding whether the widget is visible. What kind a label is depends on its object name alone.
 */
#include "platform/desktop/play/RAFeedbackWidget.h"

#include "platform/desktop/widgets/uiutil.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"

#include <QGridLayout>
#include <QLabel>

namespace {

// These names also sort the labels in relayout and updateVisibility, so a label with neither name
// is not placed in the grid.
const QString TrackerName = QStringLiteral("leaderboardTrackerLabel");
const QString IndicatorName = QStringLiteral("challengeIndicatorLabel");

} // namespace

RAFeedbackWidget::RAFeedbackWidget(QWidget* parent) : QWidget(parent)
{
    grid = new QGridLayout;
    setAttribute(Qt::WA_StyledBackground);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setAlignment(Qt::AlignRight | Qt::AlignTop);
    grid->setSpacing(2);
    setLayout(grid);
    hide();
}

RAFeedbackWidget::~RAFeedbackWidget()
{
    clearIndicators();
}

QLabel* RAFeedbackWidget::labelFor(int id)
{
    if (QLabel* label = labels.value(id))
        return label;
    auto* label = new QLabel(this);
    label->setAlignment(Qt::AlignCenter);
    labels.insert(id, label);
    return label;
}

void RAFeedbackWidget::showLeaderboardTracker(int32_t id, QString value)
{
    QLabel* label = labelFor(id);
    label->setTextFormat(Qt::PlainText);
    label->setText(value);
    uiutil::setObjectAndAccessibleName(this, label, TrackerName);
    relayout();
}

void RAFeedbackWidget::showChallengeIndicator(uint32_t achievementId, QByteArray iconData)
{
    // Ids above the int range become negative keys; removeIndicator needs the same converted
    // value.
    QLabel* label = labelFor(int(achievementId));
    const QPixmap icon = uiutil::decodeIcon(iconData, iconSize);
    // Without a usable icon an existing label keeps its picture, and a new one stays nameless and
    // out of the grid.
    if (!icon.isNull()) {
        label->setPixmap(icon);
        label->setFixedSize(iconSize, iconSize);
        uiutil::setObjectAndAccessibleName(this, label, IndicatorName);
    }
    relayout();
}

void RAFeedbackWidget::removeIndicator(int id)
{
    QLabel* label = labels.take(id);
    if (!label)
        return;
    label->deleteLater();
    relayout();
}

void RAFeedbackWidget::clearIndicators()
{
    for (QLabel* label : std::as_const(labels))
        label->deleteLater();
    labels.clear();
    relayout();
}

void RAFeedbackWidget::relayout()
{
    // Deleting a layout item leaves its widget alive, so the labels can be placed again.
    while (QLayoutItem* item = grid->takeAt(0))
        delete item;
    row = 0;
    for (auto it = labels.cbegin(); it != labels.cend(); ++it) {
        if (it.value()->objectName() == TrackerName)
            grid->addWidget(it.value(), row++, 0, 1, columns);
    }
    column = 0;
    for (auto it = labels.cbegin(); it != labels.cend(); ++it) {
        if (it.value()->objectName() != IndicatorName)
            continue;
        // Icons start on the row after the last tracker. With two trackers and five icons, four
        // icons fill row 2 and the fifth opens row 3.
        grid->addWidget(it.value(), row, column);
        if (++column == columns) {
            column = 0;
            ++row;
        }
    }
    updateVisibility();
}

void RAFeedbackWidget::updateVisibility()
{
    bool tracker = false;
    bool indicator = false;
    for (const QLabel* label : std::as_const(labels)) {
        tracker = tracker || label->objectName() == TrackerName;
        indicator = indicator || label->objectName() == IndicatorName;
        if (tracker && indicator)
            break;
    }
    // The settings are read only here, so a change shows at the next change of an indicator.
    SettingsStore* settings = SettingsStore::instance();
    setVisible((tracker && settings->getBool(SettingsKeys::SHOW_LEADERBOARDS_TRACKER, true)) ||
               (indicator && settings->getBool(SettingsKeys::SHOW_CHALLENGE_INDICATORS, true)));
}
