#include "services/CrashReportUploader.h"

#include "services/CrashSignalHandler.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace {

constexpr qint64 maxAttachmentBytes = 1024 * 1024;

}

CrashReportUploader::CrashReportUploader(const QString& databasePath, const QUrl& address, QObject* parent)
    : QObject(parent), m_reportsPath(CrashSignalHandler::reportsPath(databasePath)), m_address(address)
{
}

void CrashReportUploader::start()
{
    // Reports carry reader serial numbers and settings: plain http only to this machine itself.
    const QString scheme = m_address.scheme().toLower();
    const QString host = m_address.host().toLower();
    const bool loopback =
        host == QLatin1String("127.0.0.1") || host == QLatin1String("::1") || host == QLatin1String("localhost");
    if (!m_address.isValid() || !(scheme == QLatin1String("https") || (scheme == QLatin1String("http") && loopback))) {
        qWarning() << "Crash report upload address must be https (or http to this machine); reports stay on disk";
        emit onFinished(0, 0);
        return;
    }
    const QDir dir(m_reportsPath);
    for (const QString& name : dir.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
        m_pending.append(dir.filePath(name));
    }
    sendNext();
}

void CrashReportUploader::sendNext()
{
    if (m_pending.isEmpty()) {
        emit onFinished(m_sent, m_failed);
        return;
    }
    const QString reportPath = m_pending.takeFirst();
    QFile file(reportPath);
    if (!file.open(QIODevice::ReadOnly)) {
        ++m_failed;
        sendNext();
        return;
    }
    QJsonObject report = QJsonDocument::fromJson(file.readAll()).object();
    file.close();
    if (report.isEmpty()) {
        // A damaged report is kept for a person to look at, never sent half-read.
        ++m_failed;
        sendNext();
        return;
    }
    const QString attachmentsPath = reportPath.chopped(5) + QStringLiteral(".attachments");
    QJsonObject attachments;
    for (const QFileInfo& info : QDir(attachmentsPath).entryInfoList(QDir::Files)) {
        QFile attachment(info.filePath());
        if (attachment.open(QIODevice::ReadOnly)) {
            attachments.insert(info.fileName(), QString::fromUtf8(attachment.read(maxAttachmentBytes)));
        }
    }
    report.insert(QStringLiteral("attachments"), attachments);

    QNetworkRequest request(m_address);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    request.setTransferTimeout(30000);
    QNetworkReply* reply = m_network.post(request, QJsonDocument(report).toJson(QJsonDocument::Compact));
    connect(reply, &QNetworkReply::finished, this, [this, reply, reportPath, attachmentsPath] {
        reply->deleteLater();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (reply->error() == QNetworkReply::NoError && status >= 200 && status < 300) {
            ++m_sent;
            QFile::remove(reportPath);
            QDir(attachmentsPath).removeRecursively();
        } else {
            ++m_failed;
            qWarning() << "Crash report upload failed:" << reply->errorString();
        }
        sendNext();
    });
}
