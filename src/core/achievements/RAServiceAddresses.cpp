/*
 * Looks up the service's web addresses through the web service policy, one settings key and one
 * default per address. The rcheevos library holds its own copy of two of the hosts, so
 * applyToLibrary() has to run again before a changed address reaches the requests it builds.
 */
#include "achievements/RAServiceAddresses.h"

#include "services/SettingsKeys.h"
#include "services/WebServicePolicy.h"

#include <rcheevos/rc_api_request.h>

const QString RAServiceAddresses::DEFAULT_API_URL = QStringLiteral("https://retroachievements.org");
const QString RAServiceAddresses::DEFAULT_IMAGE_URL = QStringLiteral("https://media.retroachievements.org");
const QString RAServiceAddresses::DEFAULT_MEDIA_URL = QStringLiteral("https://media.retroachievements.org");
const QString RAServiceAddresses::DEFAULT_SITE_URL = QStringLiteral("https://retroachievements.org");

QUrl RAServiceAddresses::address(const QString& key, const QString& defaultBase)
{
    // The policy marks a refused address by returning an invalid URL, which is replaced by the
    // default as a whole.
    const QUrl url = WebServicePolicy::serviceUrl(key, defaultBase, QString());
    return url.isValid() ? url : QUrl(defaultBase);
}

QUrl RAServiceAddresses::apiHost()
{
    return address(SettingsKeys::ACHIEVEMENTS_API_URL, DEFAULT_API_URL);
}

QUrl RAServiceAddresses::imageHost()
{
    return address(SettingsKeys::ACHIEVEMENTS_IMAGE_URL, DEFAULT_IMAGE_URL);
}

QUrl RAServiceAddresses::mediaHost()
{
    return address(SettingsKeys::ACHIEVEMENTS_MEDIA_URL, DEFAULT_MEDIA_URL);
}

QUrl RAServiceAddresses::siteUrl()
{
    return address(SettingsKeys::ACHIEVEMENTS_SITE_URL, DEFAULT_SITE_URL);
}

void RAServiceAddresses::applyToLibrary()
{
    // The temporary byte array lives until the end of the statement, which suffices because the
    // library copies the text.
    rc_api_set_host(apiHost().toString(QUrl::FullyEncoded).toUtf8().constData());
    rc_api_set_image_host(imageHost().toString(QUrl::FullyEncoded).toUtf8().constData());
}
