/*
 * Shows a shopping-cart row whose left click opens the shop page through uiutil::openWebPage and
 * then closes the dropdown it sits in. The address is fetched once, at construction, while the
 * label text is renewed on each language change.
 */
#include "platform/desktop/window/DeviceSwitcherDropdownStoreItem.h"

#include "platform/desktop/widgets/LabelIcon.h"
#include "platform/desktop/widgets/supportlinks.h"
#include "platform/desktop/widgets/uiutil.h"
#include "platform/desktop/window/DeviceSwitcherDropdown.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>

DeviceSwitcherDropdownStoreItem::DeviceSwitcherDropdownStoreItem(QWidget* parent)
    : QWidget(parent), shopUrl(supportlinks::shop())
{
    layout = new QHBoxLayout(this);
    label = new LabelIcon(QStringLiteral(":/icons/shopping-cart.svg"), QSize(16, 16), this, QString(), false);
    // A plain QWidget subclass paints no style sheet background unless this attribute is set.
    setAttribute(Qt::WA_StyledBackground);
    setCursor(Qt::PointingHandCursor);
    label->setObjectName(QStringLiteral("storeLabel"));
    layout->setContentsMargins(0, 8, 0, 8);
    layout->addWidget(label, 0, Qt::AlignCenter);
    retranslate();
}

void DeviceSwitcherDropdownStoreItem::retranslate()
{
    label->setText(tr("View more"));
}

void DeviceSwitcherDropdownStoreItem::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
        return;
    }
    QWidget::changeEvent(event);
}

void DeviceSwitcherDropdownStoreItem::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    uiutil::openWebPage(shopUrl);
    // The cast gives null under any other parent, so the page still opens there and nothing is
    // closed.
    if (auto* dropdown = qobject_cast<DeviceSwitcherDropdown*>(parentWidget()))
        dropdown->hideDropdown();
}
