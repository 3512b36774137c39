/*
 * Shows the service's toasts as a column in the window, below the anchor or in the top right
 * corner without one. A toast that wants to go only tells the service its id; the fade starts when
 * the service's toastDismissed() arrives, and removeToast() follows once it has ended. The toasts
 * list sets the order on screen, and updatePositions() recomputes the whole column after each
 * change.
 */
#include "platform/desktop/window/ToastManager.h"

#include "platform/desktop/widgets/ShadowOpacityEffect.h"
#include "platform/desktop/window/ToastWidget.h"
#include "services/NotificationService.h"

#include <QEvent>

#include <algorithm>

ToastManager::ToastManager(QWidget* window, QObject* parent) : QObject(parent), window(window)
{
    NotificationService* service = NotificationService::instance();
    connect(service, &NotificationService::toastAdded, this, &ToastManager::handleToastAdded);
    connect(service, &NotificationService::toastDismissed, this, &ToastManager::handleToastDismissed);
}

void ToastManager::setAnchor(QWidget* anchor)
{
    // The old anchor must stop reporting its moves here. A null anchor is allowed and selects the
    // corner position.
    if (this->anchor)
        this->anchor->removeEventFilter(this);
    this->anchor = anchor;
    // The bell takes its place only when the top bar is laid out, which can come after a toast and after the
    // window's own resize: the toasts follow it then.
    if (anchor)
        anchor->installEventFilter(this);
}

bool ToastManager::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == anchor && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        updatePositions();
    return QObject::eventFilter(watched, event);
}

void ToastManager::handleToastAdded(Notification notification)
{
    if (!window)
        return;
    auto* toast = new ToastWidget(notification, window);
    connect(toast, &ToastWidget::dismissed, this,
            [](const QString& id) { NotificationService::instance()->dismissToast(id); });
    if (theme.isValid())
        toast->setTheme(theme);
    // The toasts belong to the window, which may delete them first.
    connect(toast, &QObject::destroyed, this, [this, toast] { toasts.removeOne(toast); });
    // New toasts go to the end, so they appear below the older ones.
    toasts.append(toast);
    toast->show();
    toast->raise();
    updatePositions();

    auto* effect = new ShadowOpacityEffect(toast);
    // Transparent before the effect is attached, so the toast doesn't flash up at full strength
    // before it fades in.
    effect->setOpacity(0);
    toast->setGraphicsEffect(effect);
    effect->fadeIn();
    toast->startTimer();
}

void ToastManager::handleToastDismissed(QString id)
{
    ToastWidget* toast = nullptr;
    for (ToastWidget* candidate : std::as_const(toasts)) {
        if (candidate->getId() == id) {
            toast = candidate;
            break;
        }
    }
    if (!toast)
        return;
    // Reuses the effect from the fade-in, since setting a new one would delete it.
    auto* effect = qobject_cast<ShadowOpacityEffect*>(toast->graphicsEffect());
    if (!effect) {
        effect = new ShadowOpacityEffect(toast);
        toast->setGraphicsEffect(effect);
    }
    // Removal goes by id, so it simply finds nothing if the toast is already gone. Until then the
    // fading toast keeps its place in the column.
    connect(effect, &ShadowOpacityEffect::fadeOutFinished, this, [this, id] { removeToast(id); });
    effect->fadeOut();
}

void ToastManager::removeToast(const QString& id)
{
    for (qsizetype i = 0; i < toasts.size(); ++i) {
        if (toasts.at(i)->getId() == id) {
            // Out of the list at once, so the others can close up. The deletion waits because this
            // runs inside a signal of the toast's own effect.
            toasts.takeAt(i)->deleteLater();
            break;
        }
    }
    updatePositions();
}

void ToastManager::updatePositions()
{
    if (!window)
        return;
    int offset = 0;
    for (ToastWidget* toast : std::as_const(toasts)) {
        int x = 0;
        int y = 0;
        if (anchor) {
            // mapTo() requires the window to be an ancestor of the anchor.
            const QPoint p = anchor->mapTo(window, QPoint(0, 0));
            x = p.x() + anchor->width() - toast->width();
            y = p.y() + anchor->height() + toastMargin.y();
        } else {
            x = window->width() - toast->width() - toastMargin.x();
            y = toastMargin.y();
        }
        // The inner max keeps the upper bound from falling below 0, which std::clamp does not
        // allow. A toast wider than the window starts at x 0.
        x = std::clamp(x, 0, std::max(0, window->width() - toast->width()));
        toast->move(x, y + offset);
        // Leaves a gap of 10: toasts 60 and 80 high put the next ones at offsets 70 and 160.
        offset += toast->height() + 10;
    }
}

void ToastManager::setTheme(QColor color)
{
    // Kept for toasts still to come; until a valid colour is set, new ones keep their own look.
    theme = color;
    for (ToastWidget* toast : std::as_const(toasts))
        toast->setTheme(color);
}
