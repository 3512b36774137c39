/*
 * Sends the stored crash reports one at a time by HTTP POST and deletes each only after the server
 * has accepted it. start() queues the files, sendNext() takes one, and the end of its reply calls
 * sendNext() again until the queue is empty and onFinished carries the totals. That signal can
 * come from within start() itself, so connect to it first.
 */
#include "services/CrashReportUploader.h"

#include "services/CrashSignalHandler.h"
#include "services/WebServicePolicy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace {

// Applies to each attachment separately; of a longer one only the first 1,048,576 bytes are sent.
constexpr qint64 maxAttachmentBytes = 1024 * 1024;
// The service answers with its status; nothing of the body is used.
constexpr qint64 maxReplyBytes = 64 * 1024;

} // namespace

CrashReportUploader::CrashReportUploader(const QString& databasePath, const QUrl& address, QObject* parent)
    : QObject(parent), m_reportsPath(CrashSignalHandler::reportsPath(databasePath)), m_address(address)
{
}

// Call it once per object, as neither the queue nor the counters are reset. Files are queued in
// name order.
void CrashReportUploader::start()
{
    // Reports carry reader serial numbers and settings: plain http only to this machine itself.
    if (!WebServicePolicy::isPermitted(m_address)) {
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

// A report that cannot be read counts as failed and stays on disk, and the next one follows at
// once.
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
    // Text that is not valid JSON, or whose top level is not an object, also ends up empty here.
    if (report.isEmpty()) {
        // A damaged report is kept for a person to look at, never sent half-read.
        ++m_failed;
        sendNext();
        return;
    }
    // Cuts the five characters of ".json", so ab.json belongs to the folder ab.attachments. A
    // missing folder just gives an empty attachments object.
    const QString attachmentsPath = reportPath.chopped(5) + QStringLiteral(".attachments");
    QJsonObject attachments;
    for (const QFileInfo& info : QDir(attachmentsPath).entryInfoList(QDir::Files)) {
        QFile attachment(info.filePath());
        if (attachment.open(QIODevice::ReadOnly)) {
            attachments.insert(info.fileName(), QString::fromUtf8(attachment.read(maxAttachmentBytes)));
        }
    }
    report.insert(QStringLiteral("attachments"), attachments);

    QNetworkRequest request = WebServicePolicy::request(m_address, 30000);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    QNetworkReply* reply = m_network.post(request, QJsonDocument(report).toJson(QJsonDocument::Compact));
    WebServicePolicy::watch(reply, maxReplyBytes);
    connect(reply, &QNetworkReply::finished, this, [this, reply, reportPath, attachmentsPath] {
        reply->deleteLater();
        // Without an HTTP answer the attribute is missing and becomes 0, which fails the range
        // test below; 204 passes, 302 does not.
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (reply->error() == QNetworkReply::NoError && status >= 200 && status < 300) {
            ++m_sent;
            // The report goes first: if the program stops in between, the leftover folder is not
            // queued again.
            QFile::remove(reportPath);
            QDir(attachmentsPath).removeRecursively();
        } else {
            ++m_failed;
            qWarning() << "Crash report upload failed:" << reply->errorString();
        }
        sendNext();
    });
}
