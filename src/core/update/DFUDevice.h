#pragma once

#include "services/VidPidPairs.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>

class QTemporaryFile;
class QTimer;
class UpdateDownloadManager;
class UpdateManager;

// One reader in DFU mode, from the scan that finds it to the end of its run. Everything it does runs on its own
// "DFUDeviceThread"; the engine call blocks that thread for the whole flash. Every run that emitted onReady ends in
// exactly one onEnded, the destructor failing a run still open.
class DFUDevice : public QObject
{
    Q_OBJECT

public:
    enum DFUDeviceType
    {
        CoreFirmware = 0,
        DeviceFirmware = 1,
        Unknown = 2,
    };

    // Why a run was refused before anything was written to the reader, which stays in DFU mode as it was.
    enum class Refusal
    {
        // The deciphered image did not match the manifest's digest.
        DigestMismatch,
        // The downloaded image could not be deciphered.
        Undecipherable,
        // The manifest lists no image of this kind for the reader's type and board revision.
        NoManifestEntry,
        // Neither the request nor the settings hold the reader's board revision.
        NoBoardRevision,
    };
    Q_ENUM(Refusal)

    static constexpr int MetadataRetryMs = 60000;
    // Engine lines kept for the log and the breadcrumb of a failed run.
    static constexpr int KeptMessages = 8;

    DFUDevice(VidPidPairs::VidPid ids, int dfuDeviceType, const QString& name, UpdateManager* updateManager,
              QObject* parent = nullptr);
    ~DFUDevice() override;

    // The device type id ("gb-tessik") of the DFU-mode ids, empty for ids outside the table.
    static QString deviceTypeFor(VidPidPairs::VidPid ids);
    // 0 core firmware, 1 device firmware, 2 for ids outside the table.
    static int dfuDeviceTypeFor(VidPidPairs::VidPid ids);
    // The settings keys that keep a request's board revision and serial until a run for the type succeeds.
    static QString boardRevisionKey(const QString& deviceType);
    static QString serialKey(const QString& deviceType);

    QString getName() const { return m_name; }
    VidPidPairs::VidPid getIds() const { return m_ids; }

    // Set before the thread starts; the flag is owned by the manager, which raises it when the reader is lost.
    void setCancelFlag(std::shared_ptr<std::atomic<bool>> cancel) { m_cancel = std::move(cancel); }
    void setTransferTimeout(int milliseconds);

public slots:
    void openPort();
    void fetchUpdate();
    void run(QTemporaryFile* file);

signals:
    void onReady();
    void onEnded(bool success);
    // The run was refused before anything was written to the reader. Precedes the run's onEnded.
    void onRefused(DFUDevice::Refusal reason);
    void onProgress(int percent);
    // The engine could not open the reader: the user lacks access to the USB device.
    void onPermissionDenied();

private:
    enum class Stage
    {
        Created,
        Waiting,
        Downloading,
        Flashing,
        Ended,
    };

    void end(bool success);
    void abort(const QString& line);
    void refuse(Refusal reason, const QString& line = {});
    void askForMetadata();
    bool cancelled() const { return m_cancel && m_cancel->load(); }

    QString m_name;
    VidPidPairs::VidPid m_ids;
    int m_dfuDeviceType = Unknown;
    UpdateManager* m_updateManager = nullptr;
    UpdateDownloadManager* m_downloadManager = nullptr;
    QTimer* m_metadataRetry = nullptr;
    std::shared_ptr<std::atomic<bool>> m_cancel;
    Stage m_stage = Stage::Created;
    QString m_deviceType;
    QStringList m_engineLines;
};
