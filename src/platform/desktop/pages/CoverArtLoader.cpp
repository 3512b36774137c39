#include "platform/desktop/pages/CoverArtLoader.h"

#include "services/Paths.h"

#include <QDebug>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

CoverArtLoader::CoverArtLoader(QObject* parent)
    : QObject(parent), cacheFolderName(QStringLiteral("cache")),
      userAgent(QStringLiteral("Mozilla/5.0 (Windows NT 10.0; Win64; x64; rv:53.0) Gecko/20100101 Firefox/53.0"))
{
}

bool CoverArtLoader::load(const QUrl& url)
{
    const QString text = url.toString();
    lastCoverArtUrl = text;
    const QString scheme = url.scheme().toLower();
    const bool web = scheme == QLatin1String("http") || scheme == QLatin1String("https");
    if (!url.isValid() || text.isEmpty() || !web) {
        // Any other scheme would be read on this thread: a file address naming a pipe never answers.
        if (!text.isEmpty() && !web)
            qWarning() << "Cover art address is not http or https, not fetched:" << url.scheme();
        return false;
    }

    auto* manager = new QNetworkAccessManager(this);
    auto* cache = new QNetworkDiskCache(this);
    connect(manager, &QNetworkAccessManager::finished, this, &CoverArtLoader::processServerResponse);
    connect(manager, &QNetworkAccessManager::finished, manager, &QObject::deleteLater);
    connect(manager, &QNetworkAccessManager::finished, cache, &QObject::deleteLater);
    cache->setCacheDirectory(getCacheDir().absolutePath());
    manager->setCache(cache);

    QNetworkRequest request(url);
    request.setTransferTimeout(TransferTimeoutMs);
    request.setHeader(QNetworkRequest::UserAgentHeader, userAgent);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferCache);
    limitCoverArtDownload(manager->get(request));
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

void CoverArtLoader::limitCoverArtDownload(QNetworkReply* reply)
{
    // The network thread reads ahead only as far as the read buffer while this thread takes the body as it arrives,
    // so an endless or huge body is cut off near the cap instead of filling memory.
    reply->setReadBufferSize(CoverArtReadBufferBytes);
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64 total) {
        Q_UNUSED(received);
        if (total > MaxCoverArtBytes) {
            qWarning() << "Cover art reply exceeds" << MaxCoverArtBytes << "bytes";
            reply->abort();
        }
    });
    connect(reply, &QNetworkReply::readyRead, this, [this, reply] {
        QByteArray& received = coverArtReceived[reply];
        received += reply->read(MaxCoverArtBytes + 1 - received.size());
        if (received.size() > MaxCoverArtBytes) {
            qWarning() << "Cover art reply exceeds" << MaxCoverArtBytes << "bytes";
            reply->abort();
        }
    });
}

void CoverArtLoader::processServerResponse(QNetworkReply* response)
{
    if (!response)
        return;
    QByteArray bytes = coverArtReceived.take(response);
    // A reply for a cover no longer asked for (a cartridge removed, replaced, another reader) must not be shown.
    const QString requested = response->request().url().toString();
    if (lastCoverArtUrl.isEmpty() || requested != lastCoverArtUrl) {
        qDebug() << "Dropped a cover reply for a cartridge no longer shown";
        return;
    }

    const bool failed = response->error() != QNetworkReply::NoError;
    if (!failed)
        bytes += response->read(MaxCoverArtBytes + 1 - bytes.size());
    if (failed || bytes.size() > MaxCoverArtBytes) {
        qCritical() << "Network error" << response->error();
        emit onCoverArtFailed();
        return;
    }
    QImage image;
    image.loadFromData(bytes);
    emit onCoverArtLoaded(image);
}
