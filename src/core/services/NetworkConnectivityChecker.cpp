/*
 * Sends a HEAD request to a service's address and runs the caller's callback once the host has
 * answered. checkHostAvailability filters the address and starts the request, and
 * handleHostAvailabilityReply judges the result when the reply finishes. targetUrl supplies the
 * address of a named service from the settings. Failures are only logged, so a caller learns of
 * success alone.
 */
#include "services/NetworkConnectivityChecker.h"

#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"
#include "services/WebServicePolicy.h"

#include <QDebug>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>

const QString NetworkConnectivityChecker::ACHIEVEMENTS_TARGET = QStringLiteral("achievements");
const QString NetworkConnectivityChecker::DISCORD_TARGET = QStringLiteral("discord");
const QString NetworkConnectivityChecker::DEFAULT_TARGETS =
    QStringLiteral("achievements=https://retroachievements.org,discord=https://discord.com");

NetworkConnectivityChecker::NetworkConnectivityChecker(QObject* parent)
    : QObject(parent), m_networkManager(new QNetworkAccessManager(this)), m_transferTimeoutMs(3000)
{
}

void NetworkConnectivityChecker::checkHostAvailability(const QUrl& url, const std::function<void()>& callback)
{
    // An empty URL, as targetUrl gives for an unknown name, is invalid and stops here without a
    // callback.
    if (!url.isValid()) {
        qWarning() << "Host" << url << "is not valid";
        return;
    }

    if (!WebServicePolicy::isPermitted(url)) {
        qWarning().noquote() << "Host address refused:" << WebServicePolicy::loggedUrl(url);
        return;
    }

    QNetworkReply* reply = m_networkManager->head(WebServicePolicy::request(url, m_transferTimeoutMs));
    WebServicePolicy::watchRedirects(reply);
    // With this as context, the lambda is dropped if the checker is destroyed first. The URL and
    // callback are captured by value because the caller's references may be gone by then.
    connect(reply, &QNetworkReply::finished, this,
            [this, reply, url, callback] { handleHostAvailabilityReply(reply, url, callback); });
}

void NetworkConnectivityChecker::handleHostAvailabilityReply(QNetworkReply* reply, const QUrl& url,
                                                             const std::function<void()>& callback)
{
    if (!reply)
        return;

    const QNetworkReply::NetworkError error = reply->error();
    // A host that refuses (403) or does not know (404) the address still answers, which is all that is asked here.
    const bool reachable = error == QNetworkReply::NoError || error == QNetworkReply::ContentAccessDenied ||
                           error == QNetworkReply::ContentNotFoundError;
    // The reply is still emitting finished at this point, so it must not be deleted directly.
    reply->deleteLater();

    if (reachable) {
        if (callback)
            callback();
    } else {
        qWarning() << "Host" << url << "not available";
    }
}

QUrl NetworkConnectivityChecker::targetUrl(const QString& name)
{
    const QVariant stored = SettingsStore::instance()->getValue(SettingsKeys::CONNECTIVITY_TARGETS, DEFAULT_TARGETS);
    // An INI file hands back a list when the text holds unquoted commas.
    const QString text =
        stored.userType() == QMetaType::QStringList ? stored.toStringList().join(QLatin1Char(',')) : stored.toString();
    // A run of commas and white space counts as one separator, so entries may also stand on
    // separate lines.
    static const QRegularExpression separators(QStringLiteral("[,\\s]+"));
    const QStringList entries = text.split(separators, Qt::SkipEmptyParts);
    for (const QString& entry : entries) {
        const qsizetype equals = entry.indexOf(QLatin1Char('='));
        // Only the first equals sign splits, so "name=x?a=b" yields "x?a=b". An entry without a
        // name is skipped, and the first matching entry wins.
        if (equals > 0 && entry.left(equals) == name)
            return QUrl(entry.mid(equals + 1));
    }
    return {};
}
