#include "services/AnnouncementService.h"

#include "services/NotificationService.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"
#include "services/VidPidPairs.h"
#include "services/WebServicePolicy.h"
#include "services/util.h"

#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTextBoundaryFinder>
#include <QTimer>
#include <QUrlQuery>

#include <algorithm>

namespace {

const char* const tooLargeProperty = "vistrelTooLarge";
const char* const headersTooLargeProperty = "vistrelHeadersTooLarge";

qint64 headerBytes(const QNetworkReply* reply)
{
    qint64 total = 0;
    for (const QNetworkReply::RawHeaderPair& header : reply->rawHeaderPairs())
        total += header.first.size() + header.second.size();
    return total;
}

// A white space a line may break at. The no-break spaces hold a number to its unit or a name together: the text is
// not cut there, as a line would not be.
bool isBreakingSpace(QChar c)
{
    return c.isSpace() && c != QChar(0x00A0) && c != QChar(0x202F) && c != QChar(0x2007);
}

// `text` cut to at most `maxChars` characters, the ellipsis included, at the last white space before the bound. A word
// that would leave less than half the bound is cut within. Every cut falls between whole characters as the reader
// sees them: an accent, a joined emoji or a flag stays with its base.
QString boundedText(const QString& text, qsizetype maxChars)
{
    if (text.size() <= maxChars)
        return text;
    // Whether a character boundary falls before a position depends on what precedes it and on the one character that
    // starts there: only the head is analysed, never a megabyte.
    const QString head = text.left(maxChars + 1);
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, head);
    const auto isCutAt = [&characters](qsizetype position) {
        characters.setPosition(position);
        return characters.isAtBoundary();
    };
    qsizetype end = maxChars - 1;
    qsizetype space = end;
    while (space > maxChars / 2 && !(isBreakingSpace(head.at(space)) && isCutAt(space)))
        --space;
    if (isBreakingSpace(head.at(space)) && isCutAt(space)) {
        end = space;
    } else if (!isCutAt(end)) {
        characters.setPosition(end);
        end = std::max<qsizetype>(characters.toPreviousBoundary(), 0);
    }
    while (end > 0 && head.at(end - 1).isSpace() && isCutAt(end - 1))
        --end;
    return head.left(end) + QChar(0x2026);
}

} // namespace

const QString AnnouncementService::DEFAULT_BASE_URL = QStringLiteral("https://api.corvane.com");

AnnouncementService* AnnouncementService::instance()
{
    static AnnouncementService service;
    return &service;
}

AnnouncementService::AnnouncementService(NotificationService* notifications, QObject* parent)
    : QObject(parent), m_notifications(notifications ? notifications : NotificationService::instance())
{
}

void AnnouncementService::initialize()
{
    ensureNetworkManager();
    m_pollTimer = new QTimer(this);

    connect(m_pollTimer, &QTimer::timeout, this, &AnnouncementService::fetchAnnouncements);

    m_pollTimer->start(POLL_INTERVAL_MS);
    fetchAnnouncements();
}

void AnnouncementService::updateConnectedReaders(const QMap<QString, quint16>& productIdsByPort)
{
    m_connectedReaders = productIdsByPort;
}

QString AnnouncementService::deviceTypeForProductId(quint16 productId)
{
    switch (productId) {
    case VidPidPairs::GbTessik:
    case VidPidPairs::LegacyGbTessik:
        return QStringLiteral("gb-tessik");
    case VidPidPairs::SnTessik:
        return QStringLiteral("sn-tessik");
    default:
        return {};
    }
}

QStringList AnnouncementService::getDeviceTypes() const
{
    QStringList types;
    for (const quint16 productId : m_connectedReaders) {
        const QString type = deviceTypeForProductId(productId);
        if (!type.isEmpty() && !types.contains(type))
            types.append(type);
    }
    return types;
}

QString AnnouncementService::buildQuery() const
{
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("app_version"), util::getAppVersion());
    query.addQueryItem(QStringLiteral("platform"), util::getPlatformName());
    const QStringList types = getDeviceTypes();
    if (!types.isEmpty())
        query.addQueryItem(QStringLiteral("device_types"), types.join(QLatin1Char(',')));
    return query.toString(QUrl::FullyEncoded);
}

QUrl AnnouncementService::endpointUrl() const
{
    QUrl url = WebServicePolicy::serviceUrl(SettingsKeys::ANNOUNCEMENTS_URL, DEFAULT_BASE_URL,
                                            QStringLiteral("/announcements"));
    if (url.isValid())
        url.setQuery(buildQuery(), QUrl::StrictMode);
    return url;
}

void AnnouncementService::ensureNetworkManager()
{
    if (m_networkManager)
        return;
    m_networkManager = new QNetworkAccessManager(this);
    connect(m_networkManager, &QNetworkAccessManager::finished, this, &AnnouncementService::onFetchFinished);
}

void AnnouncementService::fetchAnnouncements()
{
    const QUrl url = endpointUrl();
    if (!url.isValid())
        return;
    ensureNetworkManager();
    QNetworkRequest request = WebServicePolicy::request(url, m_transferTimeoutMs);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    QNetworkReply* reply = m_networkManager->get(request);
    WebServicePolicy::watch(reply, MAX_RESPONSE_BYTES);
    // Qt's transfer time-out starts again with every byte, so a server sending one byte a second would hold the
    // fetch open for good; this deadline covers the whole fetch, headers included (Qt offers no bound on those while
    // they arrive).
    QTimer::singleShot(m_transferTimeoutMs, reply, [reply] { reply->abort(); });
    connect(reply, &QNetworkReply::metaDataChanged, reply, [reply] {
        if (headerBytes(reply) > MAX_HEADER_BYTES) {
            reply->setProperty(headersTooLargeProperty, true);
            reply->abort();
        }
    });
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64 total) {
        if (received > MAX_RESPONSE_BYTES || total > MAX_RESPONSE_BYTES) {
            reply->setProperty(tooLargeProperty, true);
            reply->abort();
        }
    });
}

void AnnouncementService::onFetchFinished(QNetworkReply* reply)
{
    reply->deleteLater();
    // The progress check may come after the last bytes of the reply arrived; then the size is checked here. The policy
    // reads at most one byte past the bound.
    const QByteArray body = WebServicePolicy::takeBody(reply);
    const bool tooLarge = reply->property(tooLargeProperty).toBool() || body.size() > MAX_RESPONSE_BYTES;
    if (tooLarge) {
        qWarning() << "Announcements response exceeds" << MAX_RESPONSE_BYTES << "bytes";
        return;
    }
    if (reply->property(headersTooLargeProperty).toBool()) {
        qWarning() << "Announcements response headers exceed" << MAX_HEADER_BYTES << "bytes";
        return;
    }
    if (reply->error() != QNetworkReply::NoError) {
        qWarning() << "Failed to fetch announcements:" << reply->errorString();
        return;
    }

    const QJsonDocument document = QJsonDocument::fromJson(body);
    if (!document.isObject()) {
        qWarning() << "Invalid announcements response format";
        return;
    }
    processAnnouncements(document.object().value(QStringLiteral("announcements")).toArray());
}

void AnnouncementService::processAnnouncements(const QJsonArray& announcements)
{
    QList<Announcement> retained;
    QSet<QString> idsInBatch;
    // The entries carry no date: the reply's order is their age, newest first as feeds list them. Only the newest are
    // taken, whether or not this run showed them already, so that a long reply never brings older ones up poll by poll.
    for (const QJsonValue& value : announcements) {
        if (idsInBatch.size() >= MAX_KEPT_ANNOUNCEMENTS)
            break;
        const QJsonObject object = value.toObject();
        Announcement announcement;
        announcement.id = object.value(QStringLiteral("id")).toString();
        if (announcement.id.isEmpty() || idsInBatch.contains(announcement.id))
            continue;
        // An id repeated within one reply is posted once; a second posting would replace the first entry.
        idsInBatch.insert(announcement.id);
        if (m_shownIds.contains(announcement.id))
            continue;
        announcement.title = boundedText(object.value(QStringLiteral("title")).toString(), MAX_TITLE_CHARS);
        announcement.message = boundedText(object.value(QStringLiteral("message")).toString(), MAX_MESSAGE_CHARS);
        announcement.actionLabel =
            boundedText(object.value(QStringLiteral("action_label")).toString(), MAX_ACTION_LABEL_CHARS);
        announcement.actionUrl = object.value(QStringLiteral("action_url")).toString();
        const QJsonArray targets = object.value(QStringLiteral("target_devices")).toArray();
        for (const QJsonValue& target : targets)
            announcement.targetDevices.append(target.toString());
        announcement.priority = object.value(QStringLiteral("priority")).toInt(0);
        retained.append(announcement);
    }

    std::stable_sort(retained.begin(), retained.end(),
                     [](const Announcement& a, const Announcement& b) { return a.priority > b.priority; });
    for (const Announcement& announcement : retained)
        showAnnouncement(announcement);
    withdrawBeyondBound(idsInBatch);
}

void AnnouncementService::withdrawBeyondBound(const QSet<QString>& newestIds)
{
    const QList<Notification> centre = m_notifications->getNotifications();
    qsizetype excess = -MAX_KEPT_ANNOUNCEMENTS;
    for (const Notification& notification : centre) {
        if (m_shownIds.contains(notification.key))
            ++excess;
    }
    // The centre lists the newest first. A withdrawn entry stores nothing: it is no dismissal of the user's.
    for (auto it = centre.crbegin(); it != centre.crend() && excess > 0; ++it) {
        if (m_shownIds.contains(it->key) && !newestIds.contains(it->key)) {
            m_notifications->withdrawNotification(it->id);
            --excess;
        }
    }
}

void AnnouncementService::showAnnouncement(const Announcement& announcement)
{
    m_shownIds.insert(announcement.id);

    QList<NotificationAction> actions;
    if (!announcement.actionLabel.isEmpty() && !announcement.actionUrl.isEmpty()) {
        const QString actionUrl = announcement.actionUrl;
        actions.append({announcement.actionLabel, [self = QPointer(this), actionUrl] {
                            if (self)
                                self->openActionUrl(actionUrl);
                        }});
    }
    m_notifications->addNotification(announcement.title, announcement.message, actions, announcement.id, false, 0);
}

bool AnnouncementService::isOpenableActionUrl(const QUrl& url)
{
    return WebServicePolicy::isPermitted(url);
}

void AnnouncementService::openActionUrl(const QString& actionUrl)
{
    // The address comes from the network: only what the address policy permits may reach the desktop's handler.
    const QUrl url(actionUrl, QUrl::TolerantMode);
    if (!isOpenableActionUrl(url)) {
        qWarning() << "Ignored announcement link that is not an https address:" << actionUrl;
        return;
    }
    emit onOpenUrlRequested(url);
}
