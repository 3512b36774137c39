#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

// Receives the addresses the program hands to the desktop, in place of a browser or file manager:
// QDesktopServices::setUrlHandler(scheme, &recorder, "open").
class UrlRecorder : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> opened;

public slots:
    void open(const QUrl& url);
};
