/*
 * Turns a click on the bell into an open or closed notification list and paints the unread dot.
 * The service's signals only ask for a repaint; paintEvent() then reads the unread count afresh,
 * so no count is kept here that could go stale. The list starts without a parent and is put into
 * the top-level window when it opens, where it can lie over the page instead of being cut off at
 * the bell's edges.
 */
#include "platform/desktop/window/NavbarNotificationButton.h"

#include "platform/desktop/widgets/uiutil.h"
#include "platform/desktop/window/NavbarNotificationDropdown.h"
#include "services/NotificationService.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

NavbarNotificationButton::NavbarNotificationButton(QWidget* parent) : QWidget(parent)
{
    iconButton = new QPushButton(this);
    list = new NavbarNotificationDropdown(nullptr);
    setupLayout();
    connectSignals();
}

NavbarNotificationButton::~NavbarNotificationButton()
{
    // The list has no parent until it is first opened.
    delete list;
}

NavbarNotificationDropdown* NavbarNotificationButton::getList() const
{
    return list;
}

void NavbarNotificationButton::setupLayout()
{
    setAttribute(Qt::WA_StyledBackground);
    setObjectName(QStringLiteral("navbarNotificationButton"));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFixedHeight(32);
    setFixedWidth(38);
    setGraphicsEffect(uiutil::createDropShadowEffect(this, 5, 5, 20, QColor(0, 0, 0, 100)));

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(10, 0, 10, 0);
    layout->setSpacing(0);
    iconButton->setObjectName(QStringLiteral("navbarNotificationIcon"));
    iconButton->setFlat(true);
    iconButton->setIcon(QIcon(QStringLiteral(":/icons/bell.svg")));
    iconButton->setIconSize(QSize(18, 18));
    iconButton->setFixedSize(18, 18);
    iconButton->setCursor(Qt::PointingHandCursor);
    layout->addWidget(iconButton);
    // The icon button consumes its own mouse presses, so they don't reach mousePressEvent(), which
    // serves the margin around the icon. Each press therefore toggles the list once.
    connect(iconButton, &QPushButton::clicked, this, &NavbarNotificationButton::toggleList);
}

void NavbarNotificationButton::connectSignals()
{
    NotificationService* service = NotificationService::instance();
    connect(service, &NotificationService::notificationAdded, this, &NavbarNotificationButton::handleNotificationAdded);
    connect(service, &NotificationService::unreadCountChanged, this,
            &NavbarNotificationButton::handleUnreadCountChanged);
}

void NavbarNotificationButton::handleNotificationAdded(Notification notification)
{
    Q_UNUSED(notification);
    update();
}

void NavbarNotificationButton::handleUnreadCountChanged(int count)
{
    Q_UNUSED(count);
    update();
}

void NavbarNotificationButton::handleWindowResizeEvent(QSize size)
{
    // No layout manages the list, so an open one has to be moved by hand. A hidden one is placed
    // when it opens.
    Q_UNUSED(size);
    if (list && list->isVisible())
        positionList();
}

void NavbarNotificationButton::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    if (NotificationService::instance()->getUnreadCount() <= 0)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(QStringLiteral("#E3180B")));
    painter.setPen(Qt::NoPen);
    // At the fixed width of 38 the dot covers x 30 to 37, inside the right margin, clear of the
    // icon at x 10 to 27.
    painter.drawEllipse(QRect(width() - 8, 0, 8, 8));
}

void NavbarNotificationButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        toggleList();
}

void NavbarNotificationButton::toggleList()
{
    if (!list)
        return;
    if (list->isVisible()) {
        list->hide();
    } else {
        NotificationService::instance()->dismissAllToasts();
        NotificationService::instance()->markAllAsRead();
        // A change of parent hides a widget, so show() has to come later. The size is settled
        // before positionList(), which uses the list's width.
        list->setParent(window());
        list->refresh();
        list->adjustSize();
        positionList();
        list->show();
        list->raise();
    }
    emit clicked();
}

void NavbarNotificationButton::positionList()
{
    // Aligns the right edges of list and bell. A bell at x 700, 38 wide, puts a 300 wide list at
    // 700 + 38 - 300 = 438.
    const QPoint p = mapTo(window(), QPoint(0, 0));
    list->move(p.x() + width() - list->width(), p.y() + height() + 10);
}
