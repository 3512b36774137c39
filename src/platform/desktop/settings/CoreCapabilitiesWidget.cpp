/*
 * Builds a titled grid of capability items and rebuilds it when the language changes. Subclasses
 * supply the items and the column count, while this base keeps the flag bits, the layouts and the
 * way one item looks. A subclass calls setupLayout once, which ends in its own retranslate; from
 * then on a LanguageChange event leads to the same retranslate. Changing a flag touches only the
 * bits, so the grid shows it after the next rebuild.
 */
#include "platform/desktop/settings/CoreCapabilitiesWidget.h"

#include "platform/desktop/widgets/LabelIcon.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

// Only creates the parts. The layouts have no parent until they are installed, and setupLayout
// cannot be called from here because it ends in retranslate, which is still pure virtual while the
// base is being constructed.
CoreCapabilitiesWidget::CoreCapabilitiesWidget(const VidPidPairs::Pid& productId, QWidget* parent)
    : QWidget(parent), productId(productId), mainLayout(new QVBoxLayout), titleLabel(new QLabel(this)),
      gridLayout(new QGridLayout), gridContainer(new QWidget(this))
{
}

void CoreCapabilitiesWidget::setCapability(quint8 flag, bool on)
{
    // The complement is computed as an int and cast back to eight bits. With capabilities at 0x05,
    // clearing flag 0x04 masks with 0xFB and leaves 0x01; the other bits are untouched.
    if (on)
        capabilities |= flag;
    else
        capabilities &= static_cast<quint8>(~flag);
}

void CoreCapabilitiesWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

// The grid comes from retranslate, which every subclass ends with a rebuild: built here as well, each item would be
// made twice and the first set would linger until its deferred deletion.
void CoreCapabilitiesWidget::setupLayout()
{
    titleLabel->setObjectName(QStringLiteral("titleLabel"));
    mainLayout->addWidget(titleLabel);
    mainLayout->addWidget(gridContainer);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    mainLayout->setSpacing(10);
    mainLayout->setAlignment(Qt::AlignTop | Qt::AlignCenter);
    setLayout(mainLayout);
    // Kept last and dispatched to the subclass, so the subclass part of the object must already be
    // under construction or complete.
    retranslate();
}

void CoreCapabilitiesWidget::buildGrid()
{
    // Fills row by row: with three columns, item 4 lands in row 1, column 1. The subclass must set
    // columns above zero before there are items, since it is the divisor.
    for (int i = 0; i < items.size(); ++i)
        gridLayout->addWidget(createItem(items[i].first, items[i].second), i / columns, i % columns);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    gridLayout->setHorizontalSpacing(40);
    gridLayout->setVerticalSpacing(10);
    // The container takes the layout on the first build only; clearGrid empties that layout
    // without removing it, so later builds reuse it.
    if (gridContainer->layout() != gridLayout)
        gridContainer->setLayout(gridLayout);
}

void CoreCapabilitiesWidget::clearGrid()
{
    // takeAt hands over ownership of the layout item and returns null once the grid is empty,
    // which ends the loop.
    while (QLayoutItem* item = gridLayout->takeAt(0)) {
        // Deleting a layout item does not delete its widget, so the widget is released separately,
        // and only once control is back in the event loop.
        if (QWidget* widget = item->widget())
            widget->deleteLater();
        delete item;
    }
}

QWidget* CoreCapabilitiesWidget::createItem(const QString& text, bool supported)
{
    // The container is the parent from the start, so the item has an owner even on the first
    // build, when the grid layout is not yet installed.
    auto* item = new QWidget(gridContainer);
    auto* layout = new QHBoxLayout(item);
    auto* icon = new LabelIcon(supported ? supportedIconPath() : unsupportedIconPath(), QSize(7, 7), item, text);
    icon->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Keeps the state on the icon as a dynamic property, readable without comparing icon paths.
    icon->setProperty("supported", supported);
    layout->addWidget(icon);
    layout->setAlignment(Qt::AlignLeft);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return item;
}
