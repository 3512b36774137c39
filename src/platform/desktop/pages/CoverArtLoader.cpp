#include "platform/desktop/pages/CoverArtLoader.h"

#include "services/Paths.h"
#include "services/WebServicePolicy.h"

#include <QCoreApplication>
#include <QDebug>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QUrl>

namespace {

// One manager and one disk cache for every cover: two caches on one folder would each count and expire the other's
// files.
QNetworkAccessManager* coverNetwork()
{
    static QPointer<QNetworkAccessManager> manager;
    if (!manager) {
        manager = new QNetworkAccessManager(QCoreApplication::instance());
        manager->setCache(new QNetworkDiskCache(manager));
    }
    return manager;
}

} // namespace

CoverArtLoader::CoverArtLoader(QObject* parent)
    : QObject(parent), cacheFolderName(QStringLiteral("cache")),
      userAgent(QStringLiteral("Mozilla/5.0 (Windows NT 10.0; Win64; x64; rv:53.0) Gecko/20100101 Firefox/53.0"))
{
}

bool CoverArtLoader::load(const QUrl& url)
{
    const QString text = url.toString();
    lastCoverArtUrl = text;
    if (text.isEmpty())
        return false;
    // Any other scheme would be read on this thread: a file address naming a pipe never answers.
    if (!WebServicePolicy::isPermitted(url)) {
        qWarning().noquote() << "Cover art address refused, not fetched:" << WebServicePolicy::loggedUrl(url);
        return false;
    }

    // A reader change asks again for the cover of the cartridge it just saw: the reply on its way is that answer, and a
    // second request would be shown twice.
    if (pendingReply && pendingReply->request().url().toString() == text)
        return true;

    QNetworkAccessManager* manager = coverNetwork();
    // Set at every load: the folder is made again when it was removed since.
    static_cast<QNetworkDiskCache*>(manager->cache())->setCacheDirectory(getCacheDir().absolutePath());
    QNetworkRequest request = WebServicePolicy::request(url, TransferTimeoutMs);
    request.setHeader(QNetworkRequest::UserAgentHeader, userAgent);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferCache);
    QNetworkReply* reply = manager->get(request);
    // The loader's own: a reply still on its way goes with the loader.
    reply->setParent(this);
    WebServicePolicy::watch(reply, MaxCoverArtBytes);
    pendingReply = reply;
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        if (pendingReply == reply)
            pendingReply = nullptr;
        processServerResponse(reply);
        reply->deleteLater();
    });
    return true;
}

void CoverArtLoader::forget()
{
    lastCoverArtUrl.clear();
}

QDir CoverArtLoader::getCacheDir()
{
    QDir folder(Paths::getAppDataPath());
    if (!folder.exists(cacheFolderName))
        folder.mkpath(cacheFolderName);
    folder.cd(cacheFolderName);
    return folder;
}

void CoverArtLoader::processServerResponse(QNetworkReply* response)
{
    if (!response)
        return;
    // A reply for a cover no longer asked for (a cartridge removed, replaced, another reader) must not be shown.
    const QString requested = response->request().url().toString();
    if (lastCoverArtUrl.isEmpty() || requested != lastCoverArtUrl) {
        qDebug() << "Dropped a cover reply for a cartridge no longer shown";
        return;
    }

    const bool failed = response->error() != QNetworkReply::NoError;
    const QByteArray bytes = failed ? QByteArray() : WebServicePolicy::takeBody(response);
    if (failed || bytes.size() > MaxCoverArtBytes) {
        qCritical() << "Network error" << response->error();
        emit onCoverArtFailed();
        return;
    }
    QImage image;
    image.loadFromData(bytes);
    emit onCoverArtLoaded(image);
}
