#pragma once

#include <QObject>
#include <QString>

// The Discord presence as the window and the settings use it: the activity shown while a game runs.
class DiscordRichPresence : public QObject
{
    Q_OBJECT

public:
    explicit DiscordRichPresence(QObject* parent = nullptr);

    // The address probed before an automatic login: the connectivity checker's target of the service.
    static QString getServiceUrl();

    QString getActivityState() const { return activityState; }
    QString getActivityDetails() const { return activityDetails; }

signals:
    void onLoginStarted();
    void onActivityChanged(QString state, QString details);

public slots:
    void autoLogin();
    void setActivity(const QString& state, const QString& details);
    void clearActivity();

private:
    QString activityState;
    QString activityDetails;
};
