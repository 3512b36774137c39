/*
 * Stacks notification cards in a column and decides when they go. A new card fades in at the
 * bottom and, unless it is persistent, is removed once it reports that its texts have been shown.
 * Removal takes two steps: the card fades out while still in the list and the layout, then its
 * signal takes it out of both and deletes it. One persistent card at a time is tracked, and it
 * stays until it is asked to go.
 */
#include "platform/desktop/play/NotificationAreaWidget.h"

#include "platform/desktop/play/NotificationWidget.h"

#include <QVBoxLayout>

#include <utility>

NotificationAreaWidget::NotificationAreaWidget(QWidget* parent) : QWidget(parent)
{
    layout = new QVBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout->setSpacing(10);
    setLayout(layout);
}

void NotificationAreaWidget::createNotification(const QByteArray& iconData, const QString& title,
                                                const QString& description, const QString& extraInfo, bool isPersistent)
{
    // This only starts the oldest card's fade; the card keeps its place until the fade ends.
    if (notifications.size() > maxVisible)
        removeNotification(notifications.first());
    auto* card = new NotificationWidget(iconData, title, description, viewportWidth, extraInfo, this);
    notifications.append(card);
    layout->addWidget(card);
    card->showAnimated();
    if (isPersistent)
        persistent = card;
    else
        removeWhenComplete(card);
}

// The state is checked first because a card that has already sent scrollComplete stops its check
// timer, so waiting for the signal could leave a persistent card standing.
void NotificationAreaWidget::removeWhenComplete(NotificationWidget* notification)
{
    if (notification->isScrollComplete()) {
        removeNotification(notification);
        return;
    }
    connect(notification, &NotificationWidget::scrollComplete, this,
            [this, notification] { removeNotification(notification); });
}

void NotificationAreaWidget::addBasicNotification(QByteArray iconData, QString title, QString description)
{
    createNotification(iconData, title, description, QString(), false);
}

void NotificationAreaWidget::addNotification(QByteArray iconData, QString title, QString description, QString extraInfo)
{
    createNotification(iconData, title, description, extraInfo, false);
}

void NotificationAreaWidget::addNotification(QByteArray iconData, QString title, QString description)
{
    createNotification(iconData, title, description, QString(), false);
}

void NotificationAreaWidget::addPersistentNotification(QByteArray iconData, QString title, QString description,
                                                       QString extraInfo)
{
    // With a persistent card present only its extra text changes; icon, title and description are
    // ignored.
    if (persistent) {
        persistent->setExtraInfo(extraInfo);
        return;
    }
    createNotification(iconData, title, description, extraInfo, true);
}

void NotificationAreaWidget::addPersistentNotification(QByteArray iconData, QString title, QString description)
{
    addPersistentNotification(iconData, title, description, QString());
}

void NotificationAreaWidget::removePersistentNotification()
{
    if (!persistent)
        return;
    // Cleared before the card has gone, so the next persistent notification gets a card of its
    // own.
    NotificationWidget* card = std::exchange(persistent, nullptr);
    removeWhenComplete(card);
}

void NotificationAreaWidget::removeNotification(NotificationWidget* notification)
{
    // The list lookup only compares pointers, so a late scrollComplete from a card dropped by
    // clearNotifications ends here.
    if (!notification || !notifications.contains(notification))
        return;
    if (notification == persistent)
        persistent = nullptr;
    if (leaving.contains(notification))
        return;
    leaving.insert(notification);
    connect(notification, &NotificationWidget::hideAnimationFinished, this, [this, notification] {
        layout->removeWidget(notification);
        notifications.removeAll(notification);
        leaving.remove(notification);
        notification->deleteLater();
    });
    notification->hideAnimated();
}

void NotificationAreaWidget::clearNotifications()
{
    for (NotificationWidget* card : std::as_const(notifications)) {
        connect(card, &NotificationWidget::hideAnimationFinished, card, &QObject::deleteLater);
        card->hideAnimated();
    }
    notifications.clear();
    leaving.clear();
    persistent = nullptr;
}

void NotificationAreaWidget::updateViewportWidth(int width)
{
    // Kept for cards created later, which take their width from it.
    viewportWidth = width;
    for (NotificationWidget* card : std::as_const(notifications))
        card->updateViewportWidth(width);
}
