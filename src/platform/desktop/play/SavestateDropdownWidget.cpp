#include "platform/desktop/play/SavestateDropdownWidget.h"

#include "emulation/SavestateManager.h"
#include "platform/desktop/play/SavestateDropdownLabel.h"
#include "platform/desktop/window/uiutil.h"

#include <QDate>
#include <QDateTime>
#include <QEvent>
#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QHideEvent>
#include <QLocale>
#include <QScrollArea>
#include <QScrollBar>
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
    outerLayout = new QVBoxLayout(this);
    outerLayout->setContentsMargins(0, 0, 0, 0);
    outerLayout->setAlignment(Qt::AlignLeft);

    entriesLayout = new QVBoxLayout();
    entriesLayout->setContentsMargins(0, 0, 0, 0);
    entriesLayout->setSpacing(2);
    entriesLayout->setAlignment(Qt::AlignTop);

    entries = new QWidget(this);
    entries->setObjectName(QStringLiteral("container"));
    entries->setLayout(entriesLayout);
    entries->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Minimum);

    wrapper = new QWidget(this);
    wrapper->setObjectName(QStringLiteral("scrollWrapper"));
    wrapper->setStyleSheet(QStringLiteral("background: black; border-radius: 10px;"));
    auto* wrapperLayout = new QVBoxLayout(wrapper);
    wrapperLayout->setContentsMargins(0, 0, 0, 0);
    wrapperLayout->setSpacing(0);

    scrollArea = new QScrollArea(this);

    opacityEffect = new QGraphicsOpacityEffect(this);
    opacityEffect->setOpacity(opacity);
    setGraphicsEffect(opacityEffect);

    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_AlwaysStackOnTop);
    setMinimumSize(150, 200);

    slotStates = QList<bool>(SavestateManager::instance()->getSlotCount(), false);
    buildItems();
    hide();
}

void SavestateDropdownWidget::buildItems()
{
    saveLabel = new SavestateDropdownLabel(entries);
    saveLabel->setObjectName(QStringLiteral("saveLabel"));
    uiutil::setAccessibleName(this, saveLabel, QStringLiteral("saveLabel"));
    saveLabel->setCursor(Qt::PointingHandCursor);
    saveLabel->setStyleSheet(PlainStyle);
    connect(saveLabel, &ClickableLabel::onClicked, this, [this] {
        emit saveRequested();
        hide();
    });
    entriesLayout->addWidget(saveLabel);

    loadLabel = new SavestateDropdownLabel(entries);
    loadLabel->setObjectName(QStringLiteral("loadLabel"));
    uiutil::setAccessibleName(this, loadLabel, QStringLiteral("loadLabel"));
    loadLabel->setCursor(Qt::PointingHandCursor);
    loadLabel->setStyleSheet(PlainStyle);
    connect(loadLabel, &ClickableLabel::onClicked, this, [this] {
        if (loadLabel->isDisabledState())
            return;
        emit loadRequested();
        hide();
    });
    entriesLayout->addWidget(loadLabel);

    deleteLabel = new SavestateDropdownLabel(entries);
    deleteLabel->setObjectName(QStringLiteral("deleteLabel"));
    uiutil::setAccessibleName(this, deleteLabel, QStringLiteral("deleteLabel"));
    deleteLabel->setCursor(Qt::PointingHandCursor);
    deleteLabel->setDestructive(true);
    connect(deleteLabel, &ClickableLabel::onClicked, this, [this] {
        if (deleteLabel->isDisabledState())
            return;
        emit deleteRequested();
        hide();
    });
    entriesLayout->addWidget(deleteLabel);

    addSeparator();

    for (int i = 0; i < slotStates.size(); ++i) {
        auto* label = new SavestateDropdownLabel(entries);
        label->setObjectName(QStringLiteral("slotLabel"));
        label->setCursor(Qt::PointingHandCursor);
        label->setSlot(i);
        connect(label, &ClickableLabel::onClicked, this, [this, i] { emit slotSelected(i); });
        slotLabels.append(label);
        entriesLayout->addWidget(label);
    }
    retranslate();
}

void SavestateDropdownWidget::addSeparator()
{
    auto* separator = new QFrame(entries);
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Sunken);
    separator->setStyleSheet(QStringLiteral("background-color: #444; margin: 5px 10px;"));
    separator->setFixedHeight(1);
    entriesLayout->addWidget(separator);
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
    scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollArea->horizontalScrollBar()->setEnabled(false);
    scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollArea->setContentsMargins(0, 0, 0, 0);
    scrollArea->setWidgetResizable(true);
    scrollArea->setFrameShape(QFrame::NoFrame);
    scrollArea->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    scrollArea->setStyleSheet(QStringLiteral("QScrollArea { padding-top: 10px; padding-bottom: 10px; }"));

    auto* holder = new QWidget();
    auto* holderLayout = new QVBoxLayout(holder);
    holderLayout->setContentsMargins(10, 0, 10, 0);
    holderLayout->addWidget(entries);
    scrollArea->setWidget(holder);

    wrapper->layout()->addWidget(scrollArea);
    outerLayout->addWidget(wrapper);

    entries->adjustSize();
    setFixedWidth(std::clamp(entries->sizeHint().width() + 50, 200, 350));
}

// Tall enough for every row when the space above the bar allows it; the rest scrolls by the wheel.
void SavestateDropdownWidget::fitHeight()
{
    const int wanted = std::max(minimumHeight(), entries->sizeHint().height() + 20);
    const int room = container ? container->y() + anchor.y() - 10 : wanted;
    resize(width(), std::max(minimumHeight(), std::min(wanted, room)));
}

void SavestateDropdownWidget::showEvent(QShowEvent* event)
{
    fitHeight();
    const QPoint origin = container ? container->pos() : QPoint();
    move(origin.x() + anchor.x() - width() / 2, origin.y() + anchor.y() - height() - 10);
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
