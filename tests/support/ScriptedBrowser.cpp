/*
 * Plays a browser that fetches an address with GET and walks redirects by hand, one request per
 * hop, so that the hop count bounds the chain: starting from 3, a fourth redirect is not followed
 * and its own 3xx status lands in pages.
 */
#include "support/ScriptedBrowser.h"

#include <QNetworkReply>
#include <QNetworkRequest>

void ScriptedBrowser::open(const QUrl& url)
{
    opened.append(url);
    if (mode == Mode::Follow)
        follow(url);
}

void ScriptedBrowser::follow(const QUrl& url, int hops)
{
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply* reply = m_network.get(request);
    connect(reply, &QNetworkReply::finished, this, [this, reply, hops] {
        reply->deleteLater();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QUrl location = reply->header(QNetworkRequest::LocationHeader).toUrl();
        if (status / 100 == 3 && location.isValid() && hops > 0)
            follow(reply->url().resolved(location), hops - 1);
        else
            pages.append(status);
    });
}
