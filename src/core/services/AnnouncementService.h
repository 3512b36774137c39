#pragma once

#include <QJsonArray>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUrl>

class NotificationService;
class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

struct Announcement
{
    QString id;
    QString title;
    QString message;
    QString actionLabel;
    QString actionUrl;
    QStringList targetDevices;
    int priority = 0;
};

// Polls the maker's announcements for this version, platform and the connected reader models, and posts each new
// one once per run into the notification centre. GUI thread only.
class AnnouncementService : public QObject
{
    Q_OBJECT

public:
    static const QString DEFAULT_BASE_URL;
    static constexpr int POLL_INTERVAL_MS = 300000;
    // The whole fetch's deadline, however slowly the server sends.
    static constexpr int TRANSFER_TIMEOUT_MS = 30000;
    // Announcements are a few short texts; a larger reply is refused before it is held in memory.
    static constexpr qint64 MAX_RESPONSE_BYTES = 1024 * 1024;
    // The reply's header fields together (names and values).
    static constexpr qint64 MAX_HEADER_BYTES = 32 * 1024;
    // The maker posts a handful at a time; the bell lists every entry as widgets, and each one it marks read is a
    // stored key. A few dozen keep the list instant and far exceed any real set of running announcements.
    static constexpr int MAX_KEPT_ANNOUNCEMENTS = 50;
    // The bell lays out each entry's whole text, and a reply under the body cap can still carry a megabyte in one
    // entry: its layout would hold the window for a minute. Real ones are a short line and a few sentences. Counted in
    // UTF-16 units, the ellipsis that marks a cut included.
    static constexpr int MAX_TITLE_CHARS = 120;
    static constexpr int MAX_MESSAGE_CHARS = 600;
    // The action is a button beside "Dismiss" in the bell's 300-pixel list, and a button does not wrap: its label sets
    // the list's least width. Real labels are two to four words ("Read the release notes", 22 characters), translated
    // ones a little longer; 32 keeps those whole and holds any other to about the list's width.
    static constexpr int MAX_ACTION_LABEL_CHARS = 32;

    static AnnouncementService* instance();

    // Public for tests that need a fresh service, as after a restart. Posts to `notifications`, or to the
    // process-wide service when it is null.
    explicit AnnouncementService(NotificationService* notifications = nullptr, QObject* parent = nullptr);

    void initialize();
    // Shortens the fetch's deadline, for tests.
    void setTransferTimeout(int milliseconds) { m_transferTimeoutMs = milliseconds; }

    QStringList getDeviceTypes() const;
    QString buildQuery() const;
    QUrl endpointUrl() const;
    void processAnnouncements(const QJsonArray& announcements);
    void showAnnouncement(const Announcement& announcement);

    static bool isOpenableActionUrl(const QUrl& url);
    static QString deviceTypeForProductId(quint16 productId);

signals:
    // An announcement's link the user chose; the desktop opens it, a core library never does.
    void onOpenUrlRequested(const QUrl& url);

public slots:
    // The connected readers as port name to USB product id; replaces the earlier list.
    void updateConnectedReaders(const QMap<QString, quint16>& productIdsByPort);
    void fetchAnnouncements();
    void onFetchFinished(QNetworkReply* reply);

private:
    void ensureNetworkManager();
    // Beyond the bound, takes this run's announcements that the reply no longer counts among its newest out of the
    // centre, oldest first.
    void withdrawBeyondBound(const QSet<QString>& newestIds);
    void openActionUrl(const QString& actionUrl);

    QNetworkAccessManager* m_networkManager = nullptr;
    QTimer* m_pollTimer = nullptr;
    QMap<QString, quint16> m_connectedReaders;
    QSet<QString> m_shownIds;
    NotificationService* m_notifications;
    int m_transferTimeoutMs = TRANSFER_TIMEOUT_MS;
};
