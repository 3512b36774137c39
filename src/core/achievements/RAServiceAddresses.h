#pragma once

#include <QString>
#include <QUrl>

// The achievements service's four addresses, each a setting with an https default, read through the web service
// policy: an address the policy refuses (plain http to another machine, a query) falls back to the default, so that
// no request or picture ever leaves over plain http.
class RAServiceAddresses
{
public:
    static const QString DEFAULT_API_URL;
    static const QString DEFAULT_IMAGE_URL;
    static const QString DEFAULT_MEDIA_URL;
    static const QString DEFAULT_SITE_URL;

    // The host of "/dorequest.php".
    static QUrl apiHost();
    // The host of "/Badge/<name>.png" and "/Images/<name>.png".
    static QUrl imageHost();
    // The host of "/UserPic/<user>.png".
    static QUrl mediaHost();
    // The web site of the game and achievement pages and of sign-up.
    static QUrl siteUrl();

    // Hands the API and image hosts to the rcheevos library (rc_api_set_host, rc_api_set_image_host), which copies
    // them; every request the library builds afterwards goes there.
    static void applyToLibrary();

private:
    static QUrl address(const QString& key, const QString& defaultBase);
};
