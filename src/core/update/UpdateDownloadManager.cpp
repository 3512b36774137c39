/*
 * Fetches a firmware image over https and carries it through deciphering and a SHA-256 check into
 * a temporary file. A download starts in downloadFirmware, continues in handleReply when the reply
 * finishes, and reaches storeImage only if the digest matches. Each step that fails emits its
 * signal and stops there. The one temporary file is shared by successive downloads, so its content
 * belongs to the latest stored image.
 */
#include "update/UpdateDownloadManager.h"

#include "services/WebServicePolicy.h"
#include "update/UpdateDownloadDecryptor.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDebug>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QScopeGuard>
#include <QTemporaryFile>
#include <QUrlQuery>

UpdateDownloadManager::UpdateDownloadManager(QObject* parent)
    : QObject(parent), m_network(new QNetworkAccessManager(this)), m_file(new QTemporaryFile(this))
{
    // QTemporaryFile no longer deletes the file by itself; the destructor has to.
    m_file->setAutoRemove(false);
}

UpdateDownloadManager::~UpdateDownloadManager()
{
    m_file->close();
    // The name stays empty until the file is first opened, so an object that stored nothing has
    // nothing to remove.
    if (!m_file->fileName().isEmpty())
        m_file->remove();
}

void UpdateDownloadManager::downloadFirmware(const QUrl& url, const QString& expectedSha256,
                                             const QString& serialNumber)
{
    QUrl address = url;
    // Starts from the query already in the address: "?a=1" becomes "?a=1&serial=...&t=...".
    QUrlQuery query(address);
    query.addQueryItem(QStringLiteral("serial"), serialNumber);
    query.addQueryItem(QStringLiteral("t"), QString::number(QDateTime::currentSecsSinceEpoch()));
    address.setQuery(query);
    qInfo().noquote() << "UpdateDownloadManager::downloadFirmware - downloading from"
                      << WebServicePolicy::loggedUrl(address);
    if (!WebServicePolicy::isPermitted(address)) {
        qCritical() << "Network error: the firmware address is not https";
        // Emitted before this call returns, so the signals must be connected before a download is
        // started.
        emit onDownloadFailed(tr("The firmware address is not a secure (https) address."));
        return;
    }

    QNetworkReply* reply = m_network->get(WebServicePolicy::request(address, m_transferTimeoutMs));
    WebServicePolicy::watch(reply, MAX_IMAGE_BYTES);
    // The lambda holds its own copies of the digest and serial, since the caller's strings may be
    // gone when the reply finishes.
    connect(reply, &QNetworkReply::finished, this,
            [this, reply, expectedSha256, serialNumber] { handleReply(reply, expectedSha256, serialNumber); });
}

void UpdateDownloadManager::handleReply(QNetworkReply* reply, const QString& expectedSha256,
                                        const QString& serialNumber)
{
    // Covers every return below. Deletion is deferred because this code runs inside the reply's
    // own signal.
    const auto release = qScopeGuard([reply] { reply->deleteLater(); });
    if (reply->error() != QNetworkReply::NoError) {
        const QString error = WebServicePolicy::errorText(reply);
        qCritical().noquote() << "Network error:" << error;
        emit onDownloadFailed(tr("The firmware could not be downloaded: %1").arg(error));
        return;
    }
    const QByteArray body = WebServicePolicy::takeBody(reply);
    // A body of exactly 16 MiB still passes.
    if (body.size() > MAX_IMAGE_BYTES) {
        qCritical() << "Network error: the firmware image is larger than" << MAX_IMAGE_BYTES << "bytes";
        emit onDownloadFailed(tr("The firmware image is larger than any reader's firmware."));
        return;
    }
    qInfo() << "UpdateDownloadManager::downloadFirmware - received" << body.size() << "bytes (encrypted)";

    const QByteArray image = UpdateDownloadDecryptor::decrypt(body, serialNumber);
    // An empty body ends here as well, because decrypt refuses empty input.
    if (image.isEmpty()) {
        qCritical() << "UpdateDownloadManager::downloadFirmware - decryption failed";
        emit onDecryptionFailed();
        return;
    }
    // toHex() gives lower-case digits and the comparison is case sensitive, so the expected digest
    // has to come in lower case.
    const QString digest = QString::fromLatin1(QCryptographicHash::hash(image, QCryptographicHash::Sha256).toHex());
    if (digest != expectedSha256) {
        qWarning().noquote() << "Firmware checksum mismatch - expected:" << expectedSha256 << "got:" << digest;
        emit onChecksumMismatch();
        return;
    }
    storeImage(image);
}

void UpdateDownloadManager::storeImage(const QByteArray& image)
{
    // A second download reuses the file: it is emptied first so no byte of an earlier, longer image stays behind.
    if (!m_file->open() || !m_file->resize(0)) {
        // Read before close(), which resets the error string.
        const QString error = m_file->errorString();
        m_file->close();
        qCritical().noquote() << "Failed to open temp file:" << error;
        emit onDownloadFailed(tr("The firmware could not be stored in a temporary file: %1").arg(error));
        return;
    }
    const qint64 written = m_file->write(image);
    // write() may only fill a buffer, so a full disk can first show up in flush().
    const bool flushed = written == image.size() && m_file->flush();
    if (!flushed) {
        const QString error = m_file->errorString();
        m_file->close();
        qCritical().noquote() << "Failed to write firmware to temp file:" << error;
        emit onDownloadFailed(tr("The firmware could not be stored in a temporary file: %1").arg(error));
        return;
    }
    m_file->close();
    qInfo() << "UpdateDownloadManager::downloadFirmware - firmware ready," << image.size() << "bytes";
    // The file stays owned by this object and a later download empties it, so the receiver must
    // finish reading before the next one.
    emit onDownloaded(m_file);
}
