/*
 * Takes one reader in DFU mode through a firmware update. openPort announces the reader, the
 * queued onReady leads to fetchUpdate, which picks the manifest record and starts the download,
 * and the downloaded file arrives in run, which hands its bytes to dfu_run and reports the result.
 * The stage only moves forward, so a late or repeated signal cannot start a step twice. Success
 * and failure both finish through end, which emits onEnded once.
 */
#include "update/DFUDevice.h"

#include "services/CrashReporter.h"
#include "services/SettingsStore.h"
#include "update/UpdateDownloadManager.h"
#include "update/UpdateManager.h"
#include "update/dfu.h"

#include <QDeadlineTimer>
#include <QDebug>
#include <QTemporaryFile>
#include <QThread>
#include <QTimer>
#include <algorithm>

#include <chrono>

namespace {

// Ties the USB ids shown in DFU mode to the device type used in manifest and settings keys, and to
// the kind of image the reader takes.
struct TypeEntry
{
    VidPidPairs::VidPid ids;
    const char* deviceType;
    int dfuDeviceType;
};

// Ids missing here make fetchUpdate give up before any download. One type can have several id
// pairs for the same kind of image, as gb-tessik does.
constexpr TypeEntry typeTable[] = {
    {{0x1209, 0xDB42}, "gb-tessik", DFUDevice::CoreFirmware},
    {{0x16D0, 0x123B}, "gb-tessik", DFUDevice::CoreFirmware},
    {{0x16D0, 0x123C}, "gb-tessik", DFUDevice::DeviceFirmware},
    {{0x16D0, 0x1416}, "sn-tessik", DFUDevice::CoreFirmware},
    {{0x16D0, 0x1417}, "sn-tessik", DFUDevice::DeviceFirmware},
    {{0x16D0, 0x1414}, "n64-tessik", DFUDevice::CoreFirmware},
    {{0x16D0, 0x1415}, "n64-tessik", DFUDevice::DeviceFirmware},
};

// Process-wide, so that several readers waiting for the manifest ask for it once a minute together.
std::atomic<qint64> lastMetadataRequestMs{-1};

// Taken from the steady clock, so that setting the system time neither shortens nor stretches the
// wait between requests.
qint64 monotonicMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

const char* resultName(int result)
{
    switch (result) {
    case dfu::EX_USAGE:
        return "usage error";
    case dfu::EX_SOFTWARE:
        return "internal software error";
    case dfu::EX_IOERR:
        return "input/output error";
    case dfu::EX_PROTOCOL:
        return "protocol error";
    default:
        return "unknown result";
    }
}

QString hex(quint16 value)
{
    return QString::number(value, 16);
}

} // namespace

// The update manager is used but not owned, so it has to outlive the device. The timer is a child
// and therefore moves along when the device is moved to its own thread.
DFUDevice::DFUDevice(VidPidPairs::VidPid ids, int dfuDeviceType, const QString& name, UpdateManager* updateManager,
                     QObject* parent)
    : QObject(parent), m_name(name), m_ids(ids), m_dfuDeviceType(dfuDeviceType), m_updateManager(updateManager),
      m_downloadManager(new UpdateDownloadManager(this)), m_metadataRetry(new QTimer(this))
{
    m_metadataRetry->setInterval(MetadataRetryMs);
    // Single shot: askForMetadata starts it anew each time, so polling goes on only while the
    // manifest is missing.
    m_metadataRetry->setSingleShot(true);
    connect(m_metadataRetry, &QTimer::timeout, this, &DFUDevice::fetchUpdate);
    // Queued: the manager's relay of onReady is posted before a run that ends at once posts its end.
    connect(this, &DFUDevice::onReady, this, &DFUDevice::fetchUpdate, Qt::QueuedConnection);
    connect(m_downloadManager, &UpdateDownloadManager::onDownloaded, this, &DFUDevice::run);
    // A wrong digest and a failed decryption count as refusals and emit onRefused first; a failed
    // download below only ends the run.
    connect(m_downloadManager, &UpdateDownloadManager::onChecksumMismatch, this,
            [this] { refuse(Refusal::DigestMismatch); });
    connect(m_downloadManager, &UpdateDownloadManager::onDecryptionFailed, this,
            [this] { refuse(Refusal::Undecipherable); });
    connect(m_downloadManager, &UpdateDownloadManager::onDownloadFailed, this, [this](const QString& reason) {
        qCritical().noquote() << "Firmware download failed for device" << m_name + QStringLiteral(":") << reason;
        end(false);
    });
}

DFUDevice::~DFUDevice()
{
    // A run closed while it waits or downloads, for instance because the reader was unplugged,
    // gets its onEnded here. Created is left out, since such a device has not announced itself.
    if (m_stage != Stage::Created && m_stage != Stage::Ended) {
        qCritical().noquote() << "Firmware update for device" << m_name << "ended before it was complete";
        end(false);
    }
}

QString DFUDevice::deviceTypeFor(VidPidPairs::VidPid ids)
{
    for (const TypeEntry& entry : typeTable)
        if (entry.ids == ids)
            return QString::fromLatin1(entry.deviceType);
    return {};
}

int DFUDevice::dfuDeviceTypeFor(VidPidPairs::VidPid ids)
{
    for (const TypeEntry& entry : typeTable)
        if (entry.ids == ids)
            return entry.dfuDeviceType;
    return Unknown;
}

QString DFUDevice::boardRevisionKey(const QString& deviceType)
{
    // For gb-tessik this gives firmwareUpdate/gb-tessik/boardRevision.
    return QStringLiteral("firmwareUpdate/%1/boardRevision").arg(deviceType);
}

QString DFUDevice::serialKey(const QString& deviceType)
{
    return QStringLiteral("firmwareUpdate/%1/serial").arg(deviceType);
}

void DFUDevice::setTransferTimeout(int milliseconds)
{
    m_downloadManager->setTransferTimeout(milliseconds);
}

void DFUDevice::openPort()
{
    // fetchUpdate does nothing in any stage but Waiting, so the stage is set before onReady queues
    // it.
    if (m_stage == Stage::Created)
        m_stage = Stage::Waiting;
    emit onReady();
}

// Reached from the queued onReady, the retry timer and the update manager's metadata signal, so it
// may run several times. The run stays in Waiting until a call finds the manifest.
void DFUDevice::fetchUpdate()
{
    // A manifest announced while the image is on its way or being flashed must not start a second download.
    if (m_stage != Stage::Waiting || cancelled())
        return;
    if (!m_updateManager->isMetadataFetched()) {
        qCritical() << "Metadata is not fetched!";
        askForMetadata();
        return;
    }
    m_metadataRetry->stop();

    m_deviceType = deviceTypeFor(m_ids);
    if (m_deviceType.isEmpty()) {
        abort(QString::asprintf("Cannot identify DFU device with VID:0x%04x PID:0x%04x - aborting update to avoid "
                                "damage",
                                m_ids.vid, m_ids.pid));
        return;
    }

    // 0 stands for an unknown revision. A value the update manager holds from the current request
    // wins over the stored one.
    int revision = m_updateManager->getDeviceBoardRevision(m_deviceType).value_or(0);
    QString serial = m_updateManager->getDeviceSerialNumber(m_deviceType);
    if (revision == 0) {
        // A reader left in DFU mode by a pulled cable, a crash or a restart: the request's values were kept.
        const int remembered = SettingsStore::instance()->getValue(boardRevisionKey(m_deviceType), 0).toInt();
        // A stored value outside 1 to 255 is ignored: 300 leaves the revision at 0 and the run is
        // refused below.
        if (remembered > 0 && remembered <= 255) {
            revision = remembered;
            // Replaced together with the revision, so that both values come from the same request.
            serial = SettingsStore::instance()->getValue(serialKey(m_deviceType), QString()).toString();
        }
    }
    if (revision == 0) {
        refuse(
            Refusal::NoBoardRevision,
            QStringLiteral("Board revision is 0 for device: %1 - aborting update to avoid damage").arg(m_deviceType));
        return;
    }
    // Revision 3 looks up the key hw3.
    const QString boardKey = QStringLiteral("hw%1").arg(revision);
    qInfo().noquote() << "DFU update for device:" << m_deviceType << "revision:" << revision
                      << "type:" << m_dfuDeviceType;

    UpdateMetadata::DeviceEntries entries;
    QString missing;
    if (m_dfuDeviceType == DeviceFirmware) {
        entries = m_updateManager->getDeviceMetadata();
        missing = QStringLiteral("No update metadata found for device: %1 %2 - aborting update to avoid damage");
    } else if (m_dfuDeviceType == CoreFirmware) {
        entries = m_updateManager->getCoreMetadata();
        missing = QStringLiteral("No update metadata found for core: %1 %2 - aborting update to avoid damage");
    } else {
        abort(QStringLiteral("Unknown DFU device type: %1 - aborting update to avoid damage").arg(m_dfuDeviceType));
        return;
    }
    const auto type = entries.constFind(m_deviceType);
    // Type and board must both match; there is no fallback to another board's image.
    if (type == entries.cend() || !type->contains(boardKey)) {
        refuse(Refusal::NoManifestEntry, missing.arg(m_deviceType, boardKey));
        return;
    }
    const UpdateMetadata::Device record = type->value(boardKey);
    // Set before the call, so that even a signal emitted during it would meet the new stage.
    m_stage = Stage::Downloading;
    m_downloadManager->downloadFirmware(QUrl(record.url), record.checksum, serial);
}

// Blocks the reader's thread until dfu_run returns. The image is read into memory and the file
// closed before flashing starts.
void DFUDevice::run(QTemporaryFile* file)
{
    if (m_stage == Stage::Flashing || m_stage == Stage::Ended)
        return;
    m_stage = Stage::Flashing;
    CrashReporter::addInfoBreadcrumb(QStringLiteral("firmware"), QStringLiteral("Firmware update started"),
                                     {{QStringLiteral("device"), m_name},
                                      {QStringLiteral("vid"), hex(m_ids.vid)},
                                      {QStringLiteral("pid"), hex(m_ids.pid)}});
    if (!file->open()) {
        qCritical().noquote() << "Failed to open firmware file:" << file->errorString();
        end(false);
        return;
    }
    const qint64 size = file->size();
    if (size <= 0) {
        file->close();
        abort(QStringLiteral("The firmware image is empty - aborting update to avoid damage"));
        return;
    }
    // Checked before readAll, so that the limit also bounds the memory taken.
    if (size > UpdateDownloadManager::MAX_IMAGE_BYTES) {
        file->close();
        abort(QStringLiteral("The firmware image of %1 bytes is larger than %2 bytes - aborting update to avoid damage")
                  .arg(size)
                  .arg(UpdateDownloadManager::MAX_IMAGE_BYTES));
        return;
    }
    const QByteArray image = file->readAll();
    file->close();
    // readAll reports a failure only through a shorter result, and a truncated image must not
    // reach the reader.
    if (image.size() != size) {
        qCritical().noquote() << "Failed to read firmware file:" << file->errorString();
        end(false);
        return;
    }

    dfu_options options;
    std::atomic<bool> never{false};
    // The engine and the sleep callback hold a bare pointer. The shared flag, or the local one
    // when none was set, stays valid until dfu_run has returned.
    const std::atomic<bool>* cancel = m_cancel ? m_cancel.get() : &never;
    options.cancel = cancel;
    // Sleeps in slices, so that a reader lost during a detach delay or a long poll ends its run at once.
    options.sleep = [cancel](unsigned int ms) {
        QDeadlineTimer deadline(ms, Qt::PreciseTimer);
        // A slice is at most 20 ms: a wait of 50 ms sleeps about 20, 20 and 10 ms and looks at the
        // flag between them. The added microsecond rounds up, so that a tiny remainder still
        // sleeps instead of spinning.
        while (!cancel->load() && !deadline.hasExpired())
            QThread::usleep(std::min<qint64>(deadline.remainingTimeNSecs() / 1000 + 1, 20000));
    };
    // Starts at -1 so that 0 percent is reported too.
    int lastPercent = -1;
    options.progress = [this, &lastPercent](unsigned int sent, unsigned int total) {
        // Multiplied in 64 bits, since sent * 100 passes 32 bits from about 43 million bytes on.
        // 1536 of 4096 gives 37; a total of 0 counts as finished.
        const int percent = total ? int(quint64(sent) * 100 / total) : 100;
        if (percent != lastPercent) {
            lastPercent = percent;
            emit onProgress(percent);
        }
    };
    bool accessDenied = false;
    options.message = [this, &accessDenied](const std::string& line) {
        const QString text = QString::fromStdString(line).trimmed();
        if (text.isEmpty())
            return;
        // The missing access is recognised by libusb's error name in the engine's text, so this
        // depends on the engine printing that name.
        accessDenied |= text.contains(QLatin1String("LIBUSB_ERROR_ACCESS"));
        m_engineLines.append(text);
        while (m_engineLines.size() > KeptMessages)
            m_engineLines.removeFirst();
    };

    const int result = dfu_run(5, m_ids.vid, m_ids.pid, reinterpret_cast<const unsigned char*>(image.constData()),
                               static_cast<unsigned int>(image.size()), options);
    if (accessDenied)
        emit onPermissionDenied();
    // -5 counts as success: a reader that restarts after taking its image can vanish before the
    // engine is done with it.
    if (result == 0 || result == -5) {
        if (result != 0)
            qInfo() << "dfu_run returned" << result << "(the reader left the bus on its final reset)";
        CrashReporter::addInfoBreadcrumb(QStringLiteral("firmware"), QStringLiteral("Firmware update completed"),
                                         {{QStringLiteral("device"), m_name}});
        // Forgotten on success only. After a failure the values stay, so that a later run can
        // still find the board revision.
        SettingsStore::instance()->remove(boardRevisionKey(m_deviceType));
        SettingsStore::instance()->remove(serialKey(m_deviceType));
        emit onProgress(100);
        end(true);
        return;
    }
    const QString last = m_engineLines.isEmpty() ? QStringLiteral("the engine gave no message") : m_engineLines.last();
    // The last two texts are filled in by one arg call, so a percent sign in the engine's message
    // is not taken for a placeholder.
    qCritical().noquote() << QStringLiteral("Firmware update failed for device %1: dfu_run returned %2 (%3): %4")
                                 .arg(m_name)
                                 .arg(result)
                                 .arg(QString::fromLatin1(resultName(result)), last);
    CrashReporter::addErrorBreadcrumb(QStringLiteral("firmware"), QStringLiteral("Firmware update failed"),
                                      {{QStringLiteral("device"), m_name},
                                       {QStringLiteral("result"), QString::number(result)},
                                       {QStringLiteral("message"), last}});
    end(false);
}

// The destructor, a late download signal and a refusal may all arrive here after the end. The
// stage changes before the signal, so a slot calling back finds the run closed.
void DFUDevice::end(bool success)
{
    if (m_stage == Stage::Ended)
        return;
    m_stage = Stage::Ended;
    m_metadataRetry->stop();
    emit onEnded(success);
}

void DFUDevice::abort(const QString& line)
{
    qCritical().noquote() << line;
    end(false);
}

// Has its own check of the stage, as otherwise a late signal would emit onRefused after onEnded.
void DFUDevice::refuse(Refusal reason, const QString& line)
{
    if (m_stage == Stage::Ended)
        return;
    if (!line.isEmpty())
        qCritical().noquote() << line;
    emit onRefused(reason);
    end(false);
}

void DFUDevice::askForMetadata()
{
    const qint64 now = monotonicMs();
    qint64 last = lastMetadataRequestMs.load();
    // A last value of -1 means nobody has asked yet. When several readers see the same old value,
    // the exchange lets one of them ask: with last at 10000, the first at 70000 or later wins and
    // the others only wait.
    if ((last < 0 || now - last >= MetadataRetryMs) && lastMetadataRequestMs.compare_exchange_strong(last, now))
        QMetaObject::invokeMethod(m_updateManager, &UpdateManager::runUpdateCheck, Qt::QueuedConnection);
    // Started even when another reader asked, so that this one tries again should that request
    // bring nothing.
    m_metadataRetry->start();
}
