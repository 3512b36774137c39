/*
 * Asks the update service for its manifest, turns the JSON into tables of firmware and application
 * releases, and publishes them to other threads. A check runs from runUpdateCheck through a pool
 * task to sendManifestRequest on this object's thread; the reply then goes through
 * onApiRequestFinished and parseApiResponse to setManifest. Parsing works on a private copy, and
 * the mutex is held only for copying in or out. The board revisions and serial numbers share that
 * mutex but are set by callers, not by the manifest, and are also written to the settings.
 */
#include "update/UpdateManager.h"

#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"
#include "services/WebServicePolicy.h"
#include "services/util.h"
#include "update/DFUDevice.h"
#include "update/DeviceUpdateCheck.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMutexLocker>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QThread>
#include <QUrlQuery>
#include <QtConcurrent/QtConcurrentRun>

#include <cmath>

namespace {

constexpr qlonglong maxVersionPart = 65535;

bool isSha256Text(const QString& text)
{
    static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]{64}$"));
    return hex.match(text).hasMatch();
}

// A missing revision counts as 0 and is well formed. The number 2 gives 2, while 2.5, 256, -1 and
// the string "2" give 0 with wellFormed set to false.
int readRevision(const QJsonValue& value, bool* wellFormed)
{
    *wellFormed = true;
    if (value.isUndefined())
        return 0;
    // The default of -1 makes a value that is not a number fail the range check as well.
    const double number = value.toDouble(-1);
    if (!value.isDouble() || number < 0 || number > 255 || std::floor(number) != number) {
        *wellFormed = false;
        return 0;
    }
    return static_cast<int>(number);
}

// A device type id becomes part of a settings key.
bool isDeviceTypeKey(const QString& text)
{
    static const QRegularExpression key(QStringLiteral("^[a-z0-9-]{1,32}$"));
    return key.match(text).hasMatch();
}

} // namespace

const QString UpdateManager::DEFAULT_SERVICE_URL = QStringLiteral("https://api.corvane.com");

UpdateManager::UpdateManager(QObject* parent) : QObject(parent)
{
}

UpdateManager::~UpdateManager()
{
    // The pool task may be blocked in its queued call to this object; dropping that call releases it.
    m_closing.store(true);
    // Repeated, not done once: the task may have passed its m_closing test just before the flag
    // was set and post its call after the first removal. Waiting here also keeps the members alive
    // while the task reads them. If no check was ever started, the default future already counts
    // as finished and the loop is skipped.
    while (!m_pendingCheck.isFinished()) {
        QCoreApplication::removePostedEvents(this, QEvent::MetaCall);
        QThread::yieldCurrentThread();
    }
}

UpdateMetadata::Application UpdateManager::getApplicationMetadata() const
{
    // The returned copy is made before the lock is released, so callers never touch the shared
    // table itself.
    QMutexLocker locker(&m_mutex);
    return m_manifest.application;
}

DeviceUpdateAdvisor::Advice UpdateManager::adviseDeviceUpdate(const Reader& reader) const
{
    // The getters take m_mutex themselves. It is not recursive, so calling this with the mutex
    // held would deadlock.
    return DeviceUpdateCheck::requiredUpdate(getCoreMetadata(), getDeviceMetadata(), reader,
                                             util::getAppVersionNumber());
}

UpdateManager::DeviceEntries UpdateManager::getCoreMetadata() const
{
    QMutexLocker locker(&m_mutex);
    return m_manifest.core;
}

UpdateManager::DeviceEntries UpdateManager::getDeviceMetadata() const
{
    QMutexLocker locker(&m_mutex);
    return m_manifest.device;
}

void UpdateManager::setDeviceBoardRevision(const QString& deviceType, uint8_t boardRevision)
{
    {
        // The inner scope releases the mutex before the settings are written, so readers of the
        // tables do not wait for the store.
        QMutexLocker locker(&m_mutex);
        m_boardRevisions.insert(deviceType, boardRevision);
    }
    // Kept until a run for the type succeeds: a reader left in DFU mode by a pulled cable, a crash or a restart of
    // the program is still flashed for this request when it comes back.
    if (isDeviceTypeKey(deviceType))
        SettingsStore::instance()->setValue(DFUDevice::boardRevisionKey(deviceType), int(boardRevision));
}

void UpdateManager::setDeviceSerialNumber(const QString& deviceType, const QString& serialNumber)
{
    {
        QMutexLocker locker(&m_mutex);
        m_serialNumbers.insert(deviceType, serialNumber);
    }
    // A type id that does not fit a settings key is still kept in memory, but is not there after a
    // restart.
    if (isDeviceTypeKey(deviceType))
        SettingsStore::instance()->setValue(DFUDevice::serialKey(deviceType), serialNumber);
}

std::optional<uint8_t> UpdateManager::getDeviceBoardRevision(const QString& deviceType) const
{
    QMutexLocker locker(&m_mutex);
    const auto it = m_boardRevisions.constFind(deviceType);
    // Keeps "never set" apart from revision 0, which is a valid board revision.
    if (it == m_boardRevisions.cend())
        return std::nullopt;
    return it.value();
}

QString UpdateManager::getDeviceSerialNumber(const QString& deviceType) const
{
    QMutexLocker locker(&m_mutex);
    // Gives an empty string for a type whose serial number was never set.
    return m_serialNumbers.value(deviceType);
}

// The order matters. The tables are in place before the flag is raised, and the release store
// pairs with the acquire load in isMetadataFetched, so a thread that sees the flag also sees the
// tables. The signal comes after the lock is released, because a directly connected slot may call
// the getters, which lock again.
void UpdateManager::setManifest(const Manifest& manifest)
{
    {
        QMutexLocker locker(&m_mutex);
        m_manifest = manifest;
    }
    m_metadataFetched.store(true, std::memory_order_release);
    emit onUpdateMetadataReady();
}

void UpdateManager::runUpdateCheck()
{
    // The future finishes once the request is sent, not when the reply arrives. This stops a
    // second hand-over, but a call made while the reply is under way sends another request.
    if (!m_pendingCheck.isFinished())
        return;
    m_pendingCheck = QtConcurrent::run([this]() {
        if (m_closing.load())
            return;
        // A blocking queued call deadlocks when made from the receiver's own thread, which is why
        // it is made from the pool.
        QMetaObject::invokeMethod(this, &UpdateManager::sendManifestRequest, Qt::BlockingQueuedConnection);
    });
}

void UpdateManager::sendManifestRequest()
{
    QUrl url = WebServicePolicy::serviceUrl(SettingsKeys::UPDATE_MANIFEST_URL, DEFAULT_SERVICE_URL,
                                            QStringLiteral("/v1/manifest"));
    // The check ends here without a signal, and the tables stay as they were.
    if (!url.isValid())
        return;
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("branch"), QStringLiteral("master"));
    query.addQueryItem(QStringLiteral("t"), QString::number(QDateTime::currentSecsSinceEpoch()));
    // Replaces any query the configured address already had.
    url.setQuery(query);

    qInfo().noquote() << "Checking for updates at" << WebServicePolicy::loggedUrl(url);
    // Each request gets its own manager. The handler is connected before deleteLater, and the
    // reply is the manager's child and goes with it, so onApiRequestFinished need not delete it.
    auto* manager = new QNetworkAccessManager(this);
    connect(manager, &QNetworkAccessManager::finished, this, &UpdateManager::onApiRequestFinished);
    connect(manager, &QNetworkAccessManager::finished, manager, &QObject::deleteLater);
    QNetworkReply* reply = manager->get(WebServicePolicy::request(url, m_transferTimeoutMs.load()));
    WebServicePolicy::watch(reply, MAX_MANIFEST_BYTES);
}

void UpdateManager::onApiRequestFinished(QNetworkReply* reply)
{
    // A failed check is only logged: the earlier tables stay and onUpdateMetadataReady is not
    // emitted.
    if (reply->error() != QNetworkReply::NoError) {
        qCritical().noquote() << "Network error when checking for updates:" << WebServicePolicy::errorText(reply);
        return;
    }
    const QByteArray body = WebServicePolicy::takeBody(reply);
    if (body.size() > MAX_MANIFEST_BYTES) {
        qCritical() << "Network error when checking for updates: the manifest is larger than" << MAX_MANIFEST_BYTES
                    << "bytes";
        return;
    }
    parseApiResponse(body);
}

// Unusable input does not stop the run. Text that is not JSON gives an empty object, the parsers
// below find nothing in it, and the current tables are published again with the ready signal.
void UpdateManager::parseApiResponse(const QByteArray& data)
{
    const QJsonDocument document = QJsonDocument::fromJson(data);
    if (!document.isObject())
        qWarning() << "The update manifest is not a JSON object: no records taken from it";
    const QJsonObject root = document.object();

    const QJsonValue hardwareValue = root.value(QStringLiteral("hardware"));
    if (!hardwareValue.isUndefined() && !hardwareValue.isObject())
        qWarning() << "The update manifest's \"hardware\" is not an object: no firmware records taken from it";
    const QJsonObject hardware = hardwareValue.toObject();
    const QJsonObject desktop = root.value(QStringLiteral("desktop")).toObject();

    Manifest manifest;
    {
        QMutexLocker locker(&m_mutex);
        // Parsing starts from the current tables, so a record that the new manifest omits or that
        // is refused keeps its earlier value. The lock is not held while parsing.
        manifest = m_manifest;
    }
    parseHardwareEntries(hardware, QStringLiteral("core"), VersionProperties::CoreFirmware, manifest.core);
    parseHardwareEntries(hardware, QStringLiteral("application"), VersionProperties::ReaderFirmware, manifest.device);
    parseDesktopEntries(desktop, manifest.application);

    qInfo().noquote() << "Update metadata parsed -" << manifest.core.size() << "core entries," << manifest.device.size()
                      << "device entries";
    setManifest(manifest);
}

// Runs once per component over the same boards. With component "core", {"gb-tessik": [{"revision":
// 1, "core": {...}}]} fills entries["gb-tessik"]["hw1"]. If two boards give the same key, the
// later accepted one wins.
void UpdateManager::parseHardwareEntries(const QJsonObject& hardware, const QString& component, int kind,
                                         DeviceEntries& entries) const
{
    for (auto type = hardware.constBegin(); type != hardware.constEnd(); ++type) {
        const QString deviceType = type.key();
        if (!type.value().isArray()) {
            qWarning() << "Update manifest: the entry of" << deviceType << "is not an array";
            continue;
        }
        const QJsonArray boards = type.value().toArray();
        for (const QJsonValue& boardValue : boards) {
            const QJsonObject board = boardValue.toObject();
            bool wellFormed = true;
            const int revision = readRevision(board.value(QStringLiteral("revision")), &wellFormed);
            const QString boardKey = QStringLiteral("hw%1").arg(revision);
            // Not an error, as a board may offer just one of the components. Tested before the
            // revision warning, so a board is not reported for a component it lacks.
            if (!board.contains(component))
                continue;
            if (!wellFormed)
                qWarning() << "Update manifest: a revision of" << deviceType
                           << "is not a whole number from 0 to 255; it reads as" << boardKey;
            const QJsonObject firmware = board.value(component).toObject();
            // A missing field or one that is not a string reads as empty text.
            const auto text = [&firmware](const char* key) { return firmware.value(QLatin1String(key)).toString(); };

            UpdateMetadata::Device record;
            record.setDetails(text("url"), text("md5"), text("sha256"), text("changelog"), component);
            const VersionProperties::Version version = parseVersion(text("version"), kind);
            record.setVersion(kind, version.major, version.minor, version.patch);
            record.mandatory = firmware.value(QStringLiteral("mandatory")).toBool(false);
            record.minimumAppVersion = VersionProperties::Version(VersionProperties::Application, 0, 0, 0);

            QString refusal;
            if (!WebServicePolicy::isPermitted(QUrl(record.url, QUrl::StrictMode)))
                refusal = QStringLiteral("its url is not https");
            else if (!isSha256Text(record.checksum))
                refusal = QStringLiteral("its sha256 is not 64 hexadecimal characters");
            // Drops this record alone and goes on with the next board. If both checks would fail,
            // only the url is named in the log.
            if (!refusal.isEmpty()) {
                qWarning().noquote() << "Update manifest: dropped the" << component << "firmware of" << deviceType
                                     << boardKey << "-" << refusal;
                continue;
            }
            entries[deviceType][boardKey] = record;
        }
    }
}

// The first release listed for this platform decides: the search ends there whether it is accepted
// or refused, and later entries for the platform are not tried.
void UpdateManager::parseDesktopEntries(const QJsonObject& desktop, UpdateMetadata::Application& application) const
{
    if (!desktop.contains(QStringLiteral("vistrel")))
        return;
    QString platform = util::getPlatformName();
    // The manifest says "macos" where util says "osx"; without this mapping no release would match
    // there.
    if (platform == QLatin1String("osx"))
        platform = QStringLiteral("macos");
    const QJsonArray releases = desktop.value(QStringLiteral("vistrel")).toArray();
    for (const QJsonValue& releaseValue : releases) {
        const QJsonObject release = releaseValue.toObject();
        if (release.value(QStringLiteral("platform")).toString() != platform)
            continue;
        const QString url = release.value(QStringLiteral("url")).toString();
        const QUrl parsed(url, QUrl::StrictMode);
        // Checked before anything is written, so a refused release leaves the application entry
        // unchanged.
        if (!parsed.isValid() || parsed.scheme() != QLatin1String("https") || parsed.host().isEmpty()) {
            qWarning() << "Update manifest: the application release for" << platform
                       << "is offered to no one: its url is not https";
            return;
        }
        const VersionProperties::Version version =
            parseVersion(release.value(QStringLiteral("version")).toString(), VersionProperties::Application);
        application.setVersion(VersionProperties::Application, version.major, version.minor, version.patch);
        // The two empty strings stand where the firmware records pass their md5 and sha256; none
        // is read for a desktop release.
        application.setDetails(url, QString(), QString(), release.value(QStringLiteral("changelog")).toString(),
                               QStringLiteral("application"));
        return;
    }
}

VersionProperties::Version UpdateManager::parseVersion(const QString& text, int kind)
{
    // Empty parts are kept so the others hold their positions: "1..3" reads as 1, 0, 3.
    const QStringList parts = text.split(QLatin1Char('.'), Qt::KeepEmptyParts);
    int numbers[3] = {0, 0, 0};
    for (int i = 0; i < 3 && i < parts.size(); ++i) {
        bool ok = false;
        const qlonglong value = parts.at(i).toLongLong(&ok, 10);
        numbers[i] = ok && value >= 0 && value <= maxVersionPart ? static_cast<int>(value) : 0;
    }
    return VersionProperties::Version(kind, numbers[0], numbers[1], numbers[2]);
}
