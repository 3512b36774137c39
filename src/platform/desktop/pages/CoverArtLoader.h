#pragma once

#include <QDir>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>

class QNetworkReply;
class QUrl;

// Fetches a cartridge's cover through the one network manager and disk cache of every cover (in the application data
// folder), at an address the web service policy permits, with the reply bounded in size and time. Only the reply to
// the address asked for last is reported. GUI thread only.
class CoverArtLoader : public QObject
{
    Q_OBJECT

public:
    // A cover reply larger than this counts as a network error.
    static constexpr qint64 MaxCoverArtBytes = 8 * 1024 * 1024;
    static constexpr int TransferTimeoutMs = 3000;

    explicit CoverArtLoader(QObject* parent = nullptr);

    // Asks for the cover at url in place of any cover asked for before; a request for the same address still on its way
    // is kept, not made again. False when the address is not fetched (empty, or refused by the web service policy):
    // nothing is reported for it.
    bool load(const QUrl& url);
    // Nothing is reported for the covers asked for so far, unless the next load asks again for the address whose reply
    // is still on its way.
    void forget();
    QString getLastCoverArtUrl() const { return lastCoverArtUrl; }
    QDir getCacheDir();

signals:
    // The image is null when the body is no picture.
    void onCoverArtLoaded(QImage image);
    void onCoverArtFailed();

public slots:
    void processServerResponse(QNetworkReply* response);

private:
    QString cacheFolderName;
    QString userAgent;
    QString lastCoverArtUrl;
    QPointer<QNetworkReply> pendingReply;
};
