#pragma once

#include "platform/desktop/window/NavbarDropdownBase.h"
#include "services/Notification.h"

class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

// The notification list under the bell: newest first, each with its age, message, actions and Dismiss. Titles and
// messages come from the network too, so they are shown as plain text.
class NavbarNotificationDropdown : public NavbarDropdownBase
{
    Q_OBJECT

public:
    explicit NavbarNotificationDropdown(QWidget* parent = nullptr);

    void refresh();
    void rebuild();
    QWidget* createItem(const Notification& notification);
    static QString relativeTime(const QDateTime& timestamp);
    static QString relativeTime(const QDateTime& timestamp, const QDateTime& now);

    QLabel* getEmptyLabel() const { return emptyLabel; }
    QPushButton* getClearAllButton() const { return clearAllButton; }
    QScrollArea* getScrollArea() const { return scrollArea; }

signals:
    void notificationClicked(QString id);
    void closed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void setupLayout();
    void retranslate();

    QVBoxLayout* mainLayout = nullptr;
    QScrollArea* scrollArea = nullptr;
    QWidget* contentWidget = nullptr;
    QVBoxLayout* contentLayout = nullptr;
    QLabel* emptyLabel = nullptr;
    QPushButton* clearAllButton = nullptr;
};
