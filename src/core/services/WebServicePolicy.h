#pragma once

#include <QNetworkRequest>
#include <QString>
#include <QUrl>

class QNetworkReply;

// The one address and transport policy of every web client: https only (http only to this machine, for tests and
// local services), certificate verification always on with the user's extra certificate authorities trusted beside
// the system's, an inactivity time-out and a body cap per request, and addresses logged without their query.
class WebServicePolicy
{
public:
    // The service base from the setting (its default when unset or blank), the path appended. An address that the
    // policy refuses gives an invalid QUrl and one warning naming the setting.
    static QUrl serviceUrl(const QString& settingKey, const QString& defaultBase, const QString& path);

    // https with a host, or http to 127.0.0.1, ::1 or localhost.
    static bool isPermitted(const QUrl& url);

    // A GET request for url with the time-out and the TLS configuration of the policy.
    static QNetworkRequest request(const QUrl& url, int transferTimeoutMs);

    // Aborts the reply once its body passes maxBodyBytes or it is redirected to an address the policy refuses; the
    // reply then finishes with an error and wasRefused tells why it was aborted. The body is read as it arrives, into
    // a buffer of at most maxBodyBytes + 1 bytes: the reader takes it with takeBody, not from the reply itself.
    static void watch(QNetworkReply* reply, qint64 maxBodyBytes);
    // The redirect part of watch alone, for a reply without a body (a HEAD request).
    static void watchRedirects(QNetworkReply* reply);
    static bool wasRefused(const QNetworkReply* reply);
    // The body of a watched reply as far as it was read, with whatever the reply still holds; once, when it finished.
    static QByteArray takeBody(QNetworkReply* reply);

    // The reply's error text with its address reduced to what loggedUrl gives.
    static QString errorText(const QNetworkReply* reply);
    // The address without query, fragment or user information: what may go into a log.
    static QString loggedUrl(const QUrl& url);
};
