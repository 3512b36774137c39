/*
 * Shows the service's notifications as a scrolling column of entries, or a single label when there
 * are none. It never edits an entry in place: opening the list, a language change, Dismiss and
 * Clear all each lead to rebuild(), which throws the entries away and reads the service again. The
 * buttons of an entry act on the service through the notification's id, while a press elsewhere on
 * the entry is caught by the event filter and passed on as notificationClicked(). The class does
 * not listen to the service itself, so changes made elsewhere appear at the next refresh().
 */
#include "platform/desktop/window/NavbarNotificationDropdown.h"

#include "platform/desktop/widgets/ElidingButton.h"
#include "platform/desktop/widgets/WordBreakingLabel.h"
#include "services/NotificationService.h"

#include <QDateTime>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

QLabel* plainLabel(const QString& text, const QString& objectName, QWidget* parent)
{
    auto* label = new QLabel(parent);
    // The default format guesses, and would render text that looks like HTML as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setObjectName(objectName);
    return label;
}

} // namespace

NavbarNotificationDropdown::NavbarNotificationDropdown(QWidget* parent) : NavbarDropdownBase(1, 8.5, parent)
{
    mainLayout = new QVBoxLayout(this);
    scrollArea = new QScrollArea(this);
    contentWidget = new QWidget(scrollArea);
    contentLayout = new QVBoxLayout(contentWidget);
    emptyLabel = new QLabel(this);
    clearAllButton = new QPushButton(this);
    // Everything created above must exist by now: setupLayout() uses all of it and ends with a
    // first rebuild().
    setupLayout();
}

void NavbarNotificationDropdown::setupLayout()
{
    setFixedSize(300, 350);
    mainLayout->setContentsMargins(panelMargins());
    mainLayout->setSpacing(8);

    clearAllButton->setObjectName(QStringLiteral("notificationClearAllButton"));
    clearAllButton->setFlat(true);
    clearAllButton->setCursor(Qt::PointingHandCursor);
    connect(clearAllButton, &QPushButton::clicked, this, [this] {
        NotificationService::instance()->clearNotifications();
        rebuild();
    });

    // The content takes the viewport's width. With the horizontal bar off, anything wider could
    // not be reached.
    scrollArea->setWidgetResizable(true);
    scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scrollArea->setFrameShape(QFrame::NoFrame);
    scrollArea->setObjectName(QStringLiteral("notificationScrollArea"));
    contentLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout->setSpacing(6);
    contentWidget->setObjectName(QStringLiteral("notificationContentWidget"));
    scrollArea->setWidget(contentWidget);

    emptyLabel->setObjectName(QStringLiteral("notificationEmptyLabel"));
    emptyLabel->setAlignment(Qt::AlignCenter);
    retranslate();

    // Hidden widgets take no room in a layout, so the label has the panel to itself when the list
    // is empty, and otherwise the scroll area gets all the spare height.
    mainLayout->addWidget(emptyLabel, 0);
    mainLayout->addWidget(scrollArea, 1);
    mainLayout->addWidget(clearAllButton, 0, Qt::AlignRight);
    rebuild();
}

void NavbarNotificationDropdown::retranslate()
{
    clearAllButton->setText(tr("Clear all"));
    emptyLabel->setText(tr("No notifications"));
}

void NavbarNotificationDropdown::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
        // The ages and the Dismiss captions are translated when an entry is created, so the
        // entries have to be made anew.
        rebuild();
        return;
    }
    QWidget::changeEvent(event);
}

void NavbarNotificationDropdown::refresh()
{
    rebuild();
}

void NavbarNotificationDropdown::rebuild()
{
    while (QLayoutItem* item = contentLayout->takeAt(0)) {
        // A rebuild may run inside the click of a button of an old item: the item must outlive that click.
        if (QWidget* widget = item->widget()) {
            // Deletion waits for the event loop. Without hiding it now, the old entry could still
            // be seen among the new ones.
            widget->hide();
            widget->deleteLater();
        }
        // takeAt() hands over the layout item, which is separate from its widget. The stretch at
        // the end is an item with no widget, hence the check above.
        delete item;
    }
    const QList<Notification> notifications = NotificationService::instance()->getNotifications();
    if (notifications.isEmpty()) {
        emptyLabel->show();
        scrollArea->hide();
        clearAllButton->hide();
        return;
    }
    emptyLabel->hide();
    scrollArea->show();
    clearAllButton->show();
    // Entries keep the order in which the service returns them; nothing is sorted here.
    for (const Notification& notification : notifications)
        contentLayout->addWidget(createItem(notification), 0);
    // Takes up the spare height, so that a few entries stay at the top instead of spreading over
    // the panel.
    contentLayout->addStretch();
}

// The returned widget has no parent yet. The caller must put it in a layout or otherwise take
// ownership, as rebuild() does.
QWidget* NavbarNotificationDropdown::createItem(const Notification& notification)
{
    auto* item = new QWidget();
    item->setObjectName(QStringLiteral("notificationItem"));
    item->setAttribute(Qt::WA_StyledBackground);
    auto* layout = new QVBoxLayout(item);
    layout->setContentsMargins(10, 8, 10, 8);
    layout->setSpacing(5);

    // Titles and messages of any length and script wrap to the list's width: an entry that asked for more would widen
    // every entry with it and push their buttons out of sight.
    auto* header = new QHBoxLayout();
    header->setContentsMargins(0, 0, 0, 0);
    auto* title = new WordBreakingLabel(notification.title, item);
    title->setObjectName(QStringLiteral("notificationItemTitle"));
    header->addWidget(title, 1);
    header->addWidget(plainLabel(relativeTime(notification.timestamp), QStringLiteral("notificationItemTime"), item), 0,
                      Qt::AlignTop);

    auto* message = new WordBreakingLabel(notification.message, item);
    message->setObjectName(QStringLiteral("notificationItemMessage"));

    auto* actions = new QHBoxLayout();
    actions->setContentsMargins(0, 0, 0, 0);
    actions->setSpacing(12);
    // Copied for the handlers below: they outlive the notification reference, which points into a
    // local list of rebuild().
    const QString id = notification.id;
    for (const NotificationAction& action : notification.actions) {
        auto* button = new ElidingButton(action.label, item);
        button->setFlat(true);
        button->setCursor(Qt::PointingHandCursor);
        button->setObjectName(QStringLiteral("notificationActionPrimary"));
        const auto callback = action.callback;
        // The callback may run any code, even code that destroys this list, so the pointer is
        // checked again before hide().
        QPointer<NavbarNotificationDropdown> self(this);
        connect(button, &QPushButton::clicked, this, [self, callback, id] {
            if (callback)
                callback();
            // The entry is not rebuilt here. The list hides, and refresh() drops the entry at the
            // next opening.
            NotificationService::instance()->dismissNotification(id);
            if (self)
                self->hide();
        });
        actions->addWidget(button);
    }
    auto* dismiss = new QPushButton(tr("Dismiss"), item);
    dismiss->setFlat(true);
    dismiss->setCursor(Qt::PointingHandCursor);
    dismiss->setObjectName(QStringLiteral("notificationActionSecondary"));
    // Unlike an action, Dismiss leaves the list open, so the entries have to be rebuilt at once.
    connect(dismiss, &QPushButton::clicked, this, [this, id] {
        NotificationService::instance()->dismissNotification(id);
        rebuild();
    });
    actions->addWidget(dismiss);
    actions->addStretch();

    layout->addLayout(header);
    layout->addWidget(message);
    layout->addLayout(actions);
    item->installEventFilter(this);
    // Marks the widget as an entry for eventFilter() and carries the id to report.
    item->setProperty("notificationId", id);
    return item;
}

QString NavbarNotificationDropdown::relativeTime(const QDateTime& timestamp)
{
    return relativeTime(timestamp, QDateTime::currentDateTime());
}

QString NavbarNotificationDropdown::relativeTime(const QDateTime& timestamp, const QDateTime& now)
{
    // Whole units, rounded down: 59 s is "Just now", 60 s is 1m, 3599 s is 59m, 90000 s is 1d. A
    // timestamp ahead of now gives a negative number and also reads "Just now". From 604800 s,
    // seven days, the date is shown instead.
    const qint64 seconds = timestamp.secsTo(now);
    if (seconds <= 59)
        return tr("Just now");
    if (seconds <= 3599)
        return tr("%1m ago").arg(seconds / 60);
    if (seconds <= 86399)
        return tr("%1h ago").arg(seconds / 3600);
    if (seconds <= 604799)
        return tr("%1d ago").arg(seconds / 86400);
    return timestamp.toString(QStringLiteral("MMM d"));
}

bool NavbarNotificationDropdown::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        auto* widget = qobject_cast<QWidget*>(watched);
        // Entries are known by their property, not by a stored list, so rebuilt ones need no
        // bookkeeping. A left click on a button is consumed by the button and does not arrive
        // here.
        if (widget && widget->property("notificationId").isValid()) {
            emit notificationClicked(widget->property("notificationId").toString());
            // Consumes the press, so it does not travel on to the widgets behind the entry.
            return true;
        }
    }
    return NavbarDropdownBase::eventFilter(watched, event);
}

void NavbarNotificationDropdown::hideEvent(QHideEvent* event)
{
    // Sent from the hide event, so that closing by the bell and closing by an action button are
    // both reported without a signal at each place.
    emit closed();
    QWidget::hideEvent(event);
}
