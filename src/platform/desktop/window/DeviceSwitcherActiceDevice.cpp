/*
 * Lays out the box that names the active reader. It handles no presses itself: the switcher
 * connects to the dropdown button, and a press on the box's own area passes up to the switcher as
 * its parent.
 */
#include "platform/desktop/window/DeviceSwitcherActiceDevice.h"

#include "platform/desktop/widgets/LabelIcon.h"
#include "platform/desktop/widgets/uiutil.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace {

const QString dropdownIcon = QStringLiteral(":/icons/switcher-arrow.svg");

} // namespace

DeviceSwitcherActiceDevice::DeviceSwitcherActiceDevice(QWidget* parent) : QWidget(parent)
{
    layout = new QHBoxLayout(this);
    nameLabel = new LabelIcon(QStringLiteral(":/icons/active-dot.svg"), QSize(10, 10), this, QString(), false);
    dropdownButton = new QPushButton(this);

    // A plain QWidget subclass needs this to paint a background set in a style sheet.
    setAttribute(Qt::WA_StyledBackground);
    setCursor(Qt::PointingHandCursor);
    uiutil::setObjectAndAccessibleName(this, this, QStringLiteral("DeviceSwitcherActiceDevice"));
    uiutil::setObjectAndAccessibleName(this, nameLabel, QStringLiteral("activeLabel"));
    uiutil::setObjectAndAccessibleName(this, dropdownButton, QStringLiteral("dropDownButton"));
    // Keeps the box from shrinking below 90 pixels of label for a short name.
    nameLabel->setLabelMinimumWidth(nameMinimumWidth);
    dropdownButton->setFlat(true);
    dropdownButton->setIcon(QIcon(dropdownIcon));
    dropdownButton->setIconSize(QSize(10, 10));
    layout->setContentsMargins(10, 7, 10, 5);
    layout->setSpacing(20);
    // The label takes the spare width, which holds the button at the right edge.
    layout->addWidget(nameLabel, 1, Qt::AlignLeft | Qt::AlignVCenter);
    layout->addWidget(dropdownButton, 0, Qt::AlignRight | Qt::AlignVCenter);
}

// Only the product name is used; the serial number in the second half is ignored.
void DeviceSwitcherActiceDevice::setDevice(const QPair<QString, QString>& device)
{
    deviceName = device.first;
    nameLabel->setText(device.first);
}
