#pragma once

#include "services/Notification.h"

#include <QPointer>
#include <QSize>
#include <QWidget>

class NavbarNotificationDropdown;
class QPushButton;

// The bell of the top bar: a red dot while anything is unread, and the notification list under it on a click.
class NavbarNotificationButton : public QWidget
{
    Q_OBJECT

public:
    explicit NavbarNotificationButton(QWidget* parent = nullptr);
    ~NavbarNotificationButton() override;

    NavbarNotificationDropdown* getList() const;
    QPushButton* getIconButton() const { return iconButton; }
    void toggleList();
    void positionList();

signals:
    void clicked();

public slots:
    void handleNotificationAdded(Notification notification);
    void handleUnreadCountChanged(int count);
    void handleWindowResizeEvent(QSize size);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void setupLayout();
    void connectSignals();

    QPushButton* iconButton = nullptr;
    QPointer<NavbarNotificationDropdown> list;
};
