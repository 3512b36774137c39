#pragma once

#include "services/VidPidPairs.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

// Fetches one core's zip archive into the reader's custom-core folder and unpacks the core library from it; the core
// file is written by the core library's installer, and a failure is told to the screen, which shows it.
class CoreDownloader : public QObject
{
    Q_OBJECT

public:
    static constexpr qint64 MaxArchiveBytes = 256LL * 1024 * 1024;
    static constexpr qint64 MaxEntryBytes = 256LL * 1024 * 1024;
    static constexpr int TransferTimeoutMs = 120 * 1000;

    struct UnpackResult
    {
        bool opened = false;
        QString file; // the library unpacked; empty when none was
    };

    // What became of a downloaded archive: written beside the core, unpacked and removed again, off the GUI thread.
    struct SaveResult
    {
        bool written = false;
        UnpackResult unpacked;
    };

    CoreDownloader(const VidPidPairs::Pid& productId, const QUrl& url, QObject* parent = nullptr);

    bool coreFileExists() const;
    QString getCorePath() const { return corePath; }
    QUrl getUrl() const { return url; }
    bool isDownloading() const { return transferring; }

    // Takes from the archive only the entry named entryName (a flat file name ending in ".so"), read whole and
    // installed over the file of that name in folder; when it fails, the file there stays as it was.
    static UnpackResult unpackArchive(const QString& archivePath, const QString& folder, const QString& entryName);
    // Writes body to archivePath, unpacks entryName beside it and removes the archive, whatever the outcome.
    static SaveResult saveAndUnpack(const QString& archivePath, const QByteArray& body, const QString& entryName);
    static bool isAcceptedEntryName(const QString& name);

public slots:
    void downloadCore();

signals:
    void onDownloadSucceded(QString path);
    // Before onDownloadFinished, with the failure for the user; the screen's alert for it may run a nested loop.
    void onDownloadFailed(QString message);
    void onDownloadFinished();

private:
    void handleReply();
    void handleSaved(const SaveResult& result);
    void finish(const QString& failure);

    VidPidPairs::Pid productId;
    QNetworkAccessManager* networkManager = nullptr;
    QNetworkReply* reply = nullptr;
    QUrl url;
    QString archivePath;
    QString corePath;
    QString userAgent;
    bool transferring = false;
};
