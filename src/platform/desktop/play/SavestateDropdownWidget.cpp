/*
 * Builds a pop-up list of three actions and one row per savestate slot, and redraws the rows from
 * two members: the current slot and a flag per slot for whether it holds a state. Clicks leave as
 * signals and change no row by themselves; setCurrentSlot and setSlotStates bring the answer back
 * and both end in refreshSlots. Showing the list sizes it, places it and refreshes it, so
 * timestamps are read anew at each opening. finalizeLayout has to run before the first showing,
 * since until then the scroll area is in no layout.
 */
#include "platform/desktop/play/SavestateDropdownWidget.h"

#include "emulation/SavestateManager.h"
#include "platform/desktop/play/SavestateDropdownLabel.h"
#include "platform/desktop/widgets/uiutil.h"

#include <QDate>
#include <QDateTime>
#include <QEvent>
#include <QHideEvent>
#include <QLocale>
#include <QShowEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString PlainStyle = QStringLiteral("color: #bbb; background-color: transparent;");
const QString Separator = QStringLiteral("  \u00B7  ");

} // namespace

SavestateDropdownWidget::SavestateDropdownWidget(float opacity, QPoint anchor, QWidget* container, QWidget* parent)
    : QWidget(parent), anchor(anchor), container(container)
{
    frame = dropdownutil::buildFrame(this, opacity);
    setMinimumSize(150, 200);

    // The slot count is read once and fixes both the number of rows and the range setCurrentSlot
    // accepts. The flags must exist before buildItems, which makes one row per flag.
    slotStates = QList<bool>(SavestateManager::instance()->getSlotCount(), false);
    buildItems();
    hide();
}

// The label comes back without text; retranslate supplies it, so that a language change can
// replace it.
SavestateDropdownLabel* SavestateDropdownWidget::addActionEntry(const QString& name)
{
    auto* label = new SavestateDropdownLabel(frame.entries);
    label->setObjectName(name);
    uiutil::setAccessibleName(this, label, name);
    label->setCursor(Qt::PointingHandCursor);
    label->setStyleSheet(PlainStyle);
    frame.entriesLayout->addWidget(label);
    return label;
}

void SavestateDropdownWidget::buildItems()
{
    saveLabel = addActionEntry(QStringLiteral("saveLabel"));
    connect(saveLabel, &ClickableLabel::onClicked, this, [this] {
        emit saveRequested();
        hide();
    });
    loadLabel = addActionEntry(QStringLiteral("loadLabel"));
    connect(loadLabel, &ClickableLabel::onClicked, this, [this] {
        // The handler checks the state itself: on an empty slot a click emits nothing and the list
        // stays open.
        if (loadLabel->isDisabledState())
            return;
        emit loadRequested();
        hide();
    });
    deleteLabel = addActionEntry(QStringLiteral("deleteLabel"));
    deleteLabel->setDestructive(true);
    connect(deleteLabel, &ClickableLabel::onClicked, this, [this] {
        if (deleteLabel->isDisabledState())
            return;
        emit deleteRequested();
        hide();
    });
    dropdownutil::addSeparator(frame);

    for (int i = 0; i < slotStates.size(); ++i) {
        auto* label = new SavestateDropdownLabel(frame.entries);
        label->setObjectName(QStringLiteral("slotLabel"));
        label->setCursor(Qt::PointingHandCursor);
        label->setSlot(i);
        // The index is captured by value, so each row reports its own number. The list stays open,
        // and the highlight moves only once setCurrentSlot is called.
        connect(label, &ClickableLabel::onClicked, this, [this, i] { emit slotSelected(i); });
        slotLabels.append(label);
        frame.entriesLayout->addWidget(label);
    }
    // Has to wait until all labels exist, because it writes to the action labels and, through
    // refreshSlots, to the slot rows.
    retranslate();
}

void SavestateDropdownWidget::refreshSlots()
{
    // English month names and am/pm markers whatever the interface language.
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    for (int i = 0; i < slotLabels.size(); ++i) {
        SavestateDropdownLabel* label = slotLabels.at(i);
        label->setActive(i == currentSlot);
        QString text = tr("Slot %1").arg(i);
        if (slotStates.at(i)) {
            const QDateTime time = SavestateManager::instance()->getSlotTimestamp(i);
            // A state from today shows its time, as in "Slot 2 · 3:07 pm", one from another day
            // its date, as in "Slot 2 · Mar 5". Without a valid timestamp the row shows just the
            // slot number.
            if (time.isValid()) {
                const QString format =
                    time.date() == QDate::currentDate() ? QStringLiteral("h:mm ap") : QStringLiteral("MMM d");
                text += Separator + english.toString(time, format);
            }
        } else {
            text += Separator + tr("Empty");
        }
        label->setText(text);
    }
    updateActionStates();
}

void SavestateDropdownWidget::updateActionStates()
{
    // value() yields false for an index outside the list, so load and delete are also disabled
    // when there are no slots.
    const bool hasState = slotStates.value(currentSlot, false);
    loadLabel->setDisabledState(!hasState);
    deleteLabel->setDisabledState(!hasState);
}

void SavestateDropdownWidget::setCurrentSlot(int slot)
{
    if (slot < 0 || slot >= slotStates.size())
        return;
    currentSlot = slot;
    refreshSlots();
}

void SavestateDropdownWidget::setSlotStates(QList<bool> states)
{
    // Only the overlap is copied: a shorter list leaves the remaining flags as they were, a longer
    // one is cut. The flags thus stay as many as the labels, which refreshSlots needs for at(i).
    const qsizetype count = std::min(states.size(), slotStates.size());
    for (qsizetype i = 0; i < count; ++i)
        slotStates[i] = states.at(i);
    refreshSlots();
}

void SavestateDropdownWidget::setAnchor(QPoint point)
{
    anchor = point;
}

void SavestateDropdownWidget::finalizeLayout()
{
    dropdownutil::finishFrame(frame, false);
    frame.entries->adjustSize();
    // A content width of 120 gives 170, raised to 200; a width of 240 gives 290.
    setFixedWidth(std::clamp(frame.entries->sizeHint().width() + 50, 200, 350));
}

// Tall enough for every row when the space above the bar allows it; the rest scrolls by the wheel.
void SavestateDropdownWidget::fitHeight()
{
    const int wanted = std::max(minimumHeight(), frame.entries->sizeHint().height() + 20);
    // With the container at y 600 and the anchor at y 0 there is room for 590, so a wanted height
    // of 700 becomes 590. A room of 150 still gives the minimum of 200.
    const int room = container ? container->y() + anchor.y() - 10 : wanted;
    resize(width(), std::max(minimumHeight(), std::min(wanted, room)));
}

void SavestateDropdownWidget::showEvent(QShowEvent* event)
{
    // The height must be final before placing, since placeAbove subtracts it to find the top edge.
    fitHeight();
    dropdownutil::placeAbove(this, container, anchor);
    refreshSlots();
    QWidget::showEvent(event);
    emit toggled(true);
}

void SavestateDropdownWidget::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    emit toggled(false);
}

void SavestateDropdownWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
        return;
    }
    QWidget::changeEvent(event);
}

void SavestateDropdownWidget::retranslate()
{
    saveLabel->setText(tr("Save State"));
    loadLabel->setText(tr("Load State"));
    deleteLabel->setText(tr("Delete State"));
    refreshSlots();
}
