#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>

class QNetworkAccessManager;
class QNetworkReply;

// Asks whether a service's host answers at all before the program talks to it. The callback runs only when it does.
class NetworkConnectivityChecker : public QObject
{
    Q_OBJECT

public:
    static const QString ACHIEVEMENTS_TARGET;
    static const QString DISCORD_TARGET;
    static const QString DEFAULT_TARGETS;

    explicit NetworkConnectivityChecker(QObject* parent = nullptr);

    void checkHostAvailability(const QUrl& url, const std::function<void()>& callback);
    void handleHostAvailabilityReply(QNetworkReply* reply, const QUrl& url, const std::function<void()>& callback);

    // The address checked for a named service ("achievements", "discord"), from SettingsKeys::CONNECTIVITY_TARGETS:
    // entries "name=url" separated by commas or white space. An unknown name gives an empty URL.
    static QUrl targetUrl(const QString& name);

private:
    QNetworkAccessManager* m_networkManager;
    int m_transferTimeoutMs;
};
