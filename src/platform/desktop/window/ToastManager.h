#pragma once

#include "services/Notification.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QWidget>

class ToastWidget;

// Draws the service's toasts as a stack under an anchor (the bell), oldest on top. Toasts only ask the service to
// dismiss them and fade out when it has; the ones below move up when a fade-out ends. The toasts are children of
// the given window, placed in its coordinates; its owner feeds the window's resizes to updatePositions.
class ToastManager : public QObject
{
    Q_OBJECT

public:
    ToastManager(QWidget* window, QObject* parent = nullptr);

    void setAnchor(QWidget* anchor);
    const QList<ToastWidget*>& getToasts() const { return toasts; }
    QColor getTheme() const { return theme; }

    static constexpr QPoint toastMargin{0, 25};

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

public slots:
    void handleToastAdded(Notification notification);
    void handleToastDismissed(QString id);
    void updatePositions();
    void setTheme(QColor color);

private:
    void removeToast(const QString& id);

    QPointer<QWidget> window;
    QPointer<QWidget> anchor;
    QList<ToastWidget*> toasts;
    QColor theme;
};
