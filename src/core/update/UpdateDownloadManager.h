#pragma once

#include <QObject>
#include <QString>
#include <QTemporaryFile>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

// Downloads one reader's enciphered firmware image, deciphers it, checks it against the manifest's SHA-256 and
// leaves it in a temporary file that lives, and is removed, with this object. Runs on its owner's thread; every
// download ends in exactly one of the four signals.
class UpdateDownloadManager : public QObject
{
    Q_OBJECT

public:
    static constexpr int TRANSFER_TIMEOUT_MS = 30000;
    static constexpr qint64 MAX_IMAGE_BYTES = 16 * 1024 * 1024;

    explicit UpdateDownloadManager(QObject* parent = nullptr);
    ~UpdateDownloadManager() override;

    void downloadFirmware(const QUrl& url, const QString& expectedSha256, const QString& serialNumber);

    void setTransferTimeout(int milliseconds) { m_transferTimeoutMs = milliseconds; }

signals:
    // The verified image, closed: the receiver reopens it and reads from the start.
    void onDownloaded(QTemporaryFile* file);
    void onChecksumMismatch();
    void onDecryptionFailed();
    // No image: the transfer failed or was refused, or the temporary file could not be written.
    void onDownloadFailed(QString reason);

private:
    void handleReply(QNetworkReply* reply, const QString& expectedSha256, const QString& serialNumber);
    void storeImage(const QByteArray& image);

    QNetworkAccessManager* m_network = nullptr;
    QTemporaryFile* m_file = nullptr;
    int m_transferTimeoutMs = TRANSFER_TIMEOUT_MS;
};
