#pragma once

#include <QList>
#include <QNetworkAccessManager>
#include <QObject>
#include <QUrl>

// The user's browser for addresses the program hands out: loads the page and follows its redirects, at once when
// told to, later by follow(), or never. Usable as QDesktopServices::setUrlHandler(scheme, &browser, "open").
class ScriptedBrowser : public QObject
{
    Q_OBJECT

public:
    enum class Mode
    {
        Follow,
        Hold
    };

    void follow(const QUrl& url, int hops = 3);

    Mode mode = Mode::Follow;
    QList<QUrl> opened;
    QList<int> pages; // HTTP status of every page the browser ended on; 0 when nothing answered

public slots:
    void open(const QUrl& url);

private:
    QNetworkAccessManager m_network;
};
