/*
 * Draws one reader row, with name and serial number on the left and the status on the right, and
 * reports clicks. The row does not know its reader: whoever creates it stores the port as a
 * dynamic property, and a left press sends that port out through onClicked.
 */
#include "platform/desktop/window/DeviceSwitcherDropdownItem.h"

#include "platform/desktop/widgets/LabelIcon.h"
#include "platform/desktop/widgets/uiutil.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

DeviceSwitcherDropdownItem::DeviceSwitcherDropdownItem(const QString& productName, const QString& serialNumber,
                                                       const QString& status, QWidget* parent)
    : QWidget(parent)
{
    layout = new QHBoxLayout(this);
    // The test is on the exact untranslated word: "Active" gets the first icon, while any other
    // text, such as the dropdown's "Standby", gets the second.
    iconPath = status == QLatin1String("Active") ? QStringLiteral(":/icons/active-dot.svg")
                                                 : QStringLiteral(":/icons/warning-dot.svg");
    statusLabel = new LabelIcon(iconPath, QSize(8, 8), this, status, true);
    textLayout = new QVBoxLayout();
    textHolder = new QWidget(this);
    // Reader names and serial numbers come from the reader: never rich text.
    nameLabel = new QLabel(this);
    nameLabel->setTextFormat(Qt::PlainText);
    nameLabel->setText(productName);
    serialLabel = new QLabel(this);
    serialLabel->setTextFormat(Qt::PlainText);
    serialLabel->setText(QStringLiteral("#") + serialNumber);

    setAttribute(Qt::WA_StyledBackground);
    setCursor(Qt::PointingHandCursor);
    // The name goes to the label inside the LabelIcon, so style rules for statusLabel reach the
    // text itself.
    uiutil::setObjectAndAccessibleName(this, statusLabel->label(), QStringLiteral("statusLabel"));
    uiutil::setObjectAndAccessibleName(this, nameLabel, QStringLiteral("deviceLabel"));
    uiutil::setObjectAndAccessibleName(this, serialLabel, QStringLiteral("serialLabel"));
    textLayout->setContentsMargins(0, 0, 0, 0);
    textLayout->setSpacing(2);
    textLayout->addWidget(nameLabel, 0, Qt::AlignLeft | Qt::AlignVCenter);
    textLayout->addWidget(serialLabel, 0, Qt::AlignLeft | Qt::AlignVCenter);
    textHolder->setLayout(textLayout);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->addWidget(textHolder, 1, Qt::AlignLeft);
    layout->addWidget(statusLabel, 0, Qt::AlignRight);
}

void DeviceSwitcherDropdownItem::mousePressEvent(QMouseEvent* event)
{
    // A row whose port was never set has an invalid property and stays silent.
    if (event->button() == Qt::LeftButton && property("port").isValid())
        emit onClicked(property("port").toString());
    // A slot of onClicked may have rebuilt the list by now. The dropdown removes rows with
    // deleteLater(), so this object still exists here.
    QWidget::mousePressEvent(event);
}
