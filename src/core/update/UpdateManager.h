#pragma once

#include "device/DeviceUpdateAdvisor.h"
#include "services/UpdateMetadata.h"

#include <QFuture>
#include <QJsonObject>
#include <QMap>
#include <QMutex>
#include <QNetworkReply>
#include <QObject>
#include <QString>

#include <atomic>
#include <cstdint>
#include <optional>

// Fetches and holds the update manifest: the application entry and, per device type id ("gb-tessik") and hardware
// key ("hw1"), the newest core firmware and reader firmware. Lives on the application's worker thread; the reader
// manager reads the tables and writes the revision and serial tables from the GUI thread, and the firmware download
// reads those from yet another thread, so every table is behind one mutex and handed out as a copy. A manifest is
// published whole: a reader sees the old tables or the new ones, never a mix.
class UpdateManager : public QObject, public DeviceUpdateAdvisor
{
    Q_OBJECT

public:
    using DeviceEntries = UpdateMetadata::DeviceEntries;

    struct Manifest
    {
        UpdateMetadata::Application application;
        DeviceEntries core;
        DeviceEntries device;
    };

    static const QString DEFAULT_SERVICE_URL;
    static constexpr int TRANSFER_TIMEOUT_MS = 30000;
    static constexpr qint64 MAX_MANIFEST_BYTES = 1024 * 1024;

    explicit UpdateManager(QObject* parent = nullptr);
    ~UpdateManager() override;

    bool isMetadataFetched() const override { return m_metadataFetched.load(std::memory_order_acquire); }
    Advice adviseDeviceUpdate(const Reader& reader) const override;
    UpdateMetadata::Application getApplicationMetadata() const;
    DeviceEntries getCoreMetadata() const;
    DeviceEntries getDeviceMetadata() const;

    void setDeviceBoardRevision(const QString& deviceType, uint8_t boardRevision) override;
    void setDeviceSerialNumber(const QString& deviceType, const QString& serialNumber) override;
    std::optional<uint8_t> getDeviceBoardRevision(const QString& deviceType) const;
    QString getDeviceSerialNumber(const QString& deviceType) const;

    // Replaces the tables with manifest at once on the calling thread and emits onUpdateMetadataReady: the step a
    // parsed manifest ends in.
    void setManifest(const Manifest& manifest);

    void parseApiResponse(const QByteArray& data);
    // Three dot-separated decimal parts; a part that is missing, not a number, negative or above 65535 reads as 0.
    static VersionProperties::Version parseVersion(const QString& text, int kind);

    void setTransferTimeout(int milliseconds) { m_transferTimeoutMs = milliseconds; }

public slots:
    // Fetches the manifest: a pool task hands the request to this object's thread and waits until it is sent.
    void runUpdateCheck();
    void onApiRequestFinished(QNetworkReply* reply);

signals:
    void onUpdateMetadataReady();

private:
    void sendManifestRequest();
    void parseHardwareEntries(const QJsonObject& hardware, const QString& component, int kind,
                              DeviceEntries& entries) const;
    void parseDesktopEntries(const QJsonObject& desktop, UpdateMetadata::Application& application) const;

    mutable QMutex m_mutex;
    Manifest m_manifest;
    QMap<QString, uint8_t> m_boardRevisions;
    QMap<QString, QString> m_serialNumbers;
    std::atomic<bool> m_metadataFetched{false};
    std::atomic<bool> m_closing{false};
    std::atomic<int> m_transferTimeoutMs{TRANSFER_TIMEOUT_MS};
    QFuture<void> m_pendingCheck;
};
