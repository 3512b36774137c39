#pragma once

#include "device/DeviceUpdateAdvisor.h"
#include "services/UpdateMetadata.h"

#include <QFuture>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QString>

#include <atomic>
#include <cstdint>
#include <optional>

// Holds the parsed update manifest: the application entry and, per device type id ("gb-tessik") and hardware key
// ("hw1"), the newest core firmware and reader firmware. Lives on the application's worker thread; the reader manager
// reads the tables and writes the revision and serial tables from the GUI thread, and the firmware download reads
// those from yet another thread, so every table is behind one mutex and handed out as a copy. A manifest is
// published whole: a reader sees the old tables or the new ones, never a mix.
//
// The manifest source here is the one a caller stages (stageManifest, then runUpdateCheck) or publishes at once
// (setManifest); the network fetch and parser replace it without changing this interface.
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

    // The manifest the next runUpdateCheck publishes.
    void stageManifest(const Manifest& manifest);
    // Publishes the manifest at once on the calling thread and emits onUpdateMetadataReady.
    void setManifest(const Manifest& manifest);

public slots:
    // Publishes the staged manifest from the global thread pool; without one nothing is published.
    void runUpdateCheck();

signals:
    void onUpdateMetadataReady();

private:
    void publish(const Manifest& manifest);

    mutable QMutex m_mutex;
    Manifest m_manifest;
    std::optional<Manifest> m_staged;
    QMap<QString, uint8_t> m_boardRevisions;
    QMap<QString, QString> m_serialNumbers;
    std::atomic<bool> m_metadataFetched{false};
    QFuture<void> m_pendingCheck;
};
