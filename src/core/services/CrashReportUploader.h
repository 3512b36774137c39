#pragma once

#include <QNetworkAccessManager>
#include <QObject>
#include <QStringList>
#include <QUrl>

// Sends the finished reports of the crash database to the configured address, one at a time, and deletes each one
// the server accepted. Reports stay on disk when the address is unusable or the server refuses them.
class CrashReportUploader : public QObject
{
    Q_OBJECT

public:
    CrashReportUploader(const QString& databasePath, const QUrl& address, QObject* parent = nullptr);

    void start();

signals:
    void onFinished(int sent, int failed);

private:
    void sendNext();

    QNetworkAccessManager m_network;
    QString m_reportsPath;
    QUrl m_address;
    QStringList m_pending;
    int m_sent = 0;
    int m_failed = 0;
};
