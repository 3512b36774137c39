#pragma once

#include "services/Notification.h"
#include "services/NotificationAction.h"

#include <QList>
#include <QWidget>

class AutoWrappingLabel;
class QLabel;
class QPushButton;
class QTimer;

// One toast: title, message, close button and action buttons. Its texts may come from the network, so they are
// shown as plain text. It only asks to be dismissed; the manager fades it out when the service agrees.
class ToastWidget : public QWidget
{
    Q_OBJECT

public:
    ToastWidget(const Notification& notification, QWidget* parent = nullptr);

    QString getId() const { return id; }
    int getDuration() const { return duration; }
    QTimer* getTimer() const { return timer; }
    void startTimer();

signals:
    void dismissed(QString id);
    void actionTriggered(QString id, int actionIndex);

public slots:
    void setTheme(QColor color);

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QString id;
    QString title;
    QString message;
    QList<NotificationAction> actions;
    int duration = 0;
    QLabel* titleLabel = nullptr;
    AutoWrappingLabel* messageLabel = nullptr;
    QPushButton* closeButton = nullptr;
    QWidget* actionsRow = nullptr;
    QTimer* timer = nullptr;
};
