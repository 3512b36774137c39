#pragma once

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>
#include <QWidget>

class NotificationWidget;
class QVBoxLayout;

// The column of in-game cards at the picture's top-left corner, oldest on top.
class NotificationAreaWidget : public QWidget
{
    Q_OBJECT

public:
    static constexpr int maxVisible = 7;

    explicit NotificationAreaWidget(QWidget* parent = nullptr);

    // The cards in order of arrival; a card leaves the list when its fade-out has ended.
    QList<NotificationWidget*> getNotifications() const { return notifications; }
    NotificationWidget* getPersistentNotification() const { return persistent; }
    int getViewportWidth() const { return viewportWidth; }

public slots:
    void addBasicNotification(QByteArray iconData, QString title, QString description);
    void addNotification(QByteArray iconData, QString title, QString description, QString extraInfo);
    void addNotification(QByteArray iconData, QString title, QString description);
    void addPersistentNotification(QByteArray iconData, QString title, QString description, QString extraInfo);
    void addPersistentNotification(QByteArray iconData, QString title, QString description);
    void removePersistentNotification();
    void removeNotification(NotificationWidget* notification);
    void clearNotifications();
    void updateViewportWidth(int viewportWidth);

private:
    void createNotification(const QByteArray& iconData, const QString& title, const QString& description,
                            const QString& extraInfo, bool persistent);
    void removeWhenComplete(NotificationWidget* notification);

    QList<NotificationWidget*> notifications;
    NotificationWidget* persistent = nullptr;
    QVBoxLayout* layout = nullptr;
    int viewportWidth = 0;
    // Cards already fading out: asking one of them again changes nothing.
    QSet<NotificationWidget*> leaving;
};
