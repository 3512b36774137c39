#include "update/UpdateManager.h"

#include "services/util.h"
#include "update/DeviceUpdateCheck.h"

#include <QDebug>
#include <QMutexLocker>
#include <QtConcurrent/QtConcurrentRun>

UpdateManager::UpdateManager(QObject* parent) : QObject(parent)
{
}

UpdateManager::~UpdateManager()
{
    m_pendingCheck.waitForFinished();
}

UpdateMetadata::Application UpdateManager::getApplicationMetadata() const
{
    QMutexLocker locker(&m_mutex);
    return m_manifest.application;
}

DeviceUpdateAdvisor::Advice UpdateManager::adviseDeviceUpdate(const Reader& reader) const
{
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
    QMutexLocker locker(&m_mutex);
    m_boardRevisions.insert(deviceType, boardRevision);
}

void UpdateManager::setDeviceSerialNumber(const QString& deviceType, const QString& serialNumber)
{
    QMutexLocker locker(&m_mutex);
    m_serialNumbers.insert(deviceType, serialNumber);
}

std::optional<uint8_t> UpdateManager::getDeviceBoardRevision(const QString& deviceType) const
{
    QMutexLocker locker(&m_mutex);
    const auto it = m_boardRevisions.constFind(deviceType);
    if (it == m_boardRevisions.cend())
        return std::nullopt;
    return it.value();
}

QString UpdateManager::getDeviceSerialNumber(const QString& deviceType) const
{
    QMutexLocker locker(&m_mutex);
    return m_serialNumbers.value(deviceType);
}

void UpdateManager::stageManifest(const Manifest& manifest)
{
    QMutexLocker locker(&m_mutex);
    m_staged = manifest;
}

void UpdateManager::setManifest(const Manifest& manifest)
{
    publish(manifest);
}

void UpdateManager::runUpdateCheck()
{
    std::optional<Manifest> staged;
    {
        QMutexLocker locker(&m_mutex);
        staged = m_staged;
    }
    if (!staged) {
        qInfo() << "No update manifest to check against";
        return;
    }
    if (m_pendingCheck.isRunning())
        return;
    const Manifest manifest = *staged;
    m_pendingCheck = QtConcurrent::run([this, manifest]() { publish(manifest); });
}

void UpdateManager::publish(const Manifest& manifest)
{
    {
        QMutexLocker locker(&m_mutex);
        m_manifest = manifest;
    }
    m_metadataFetched.store(true, std::memory_order_release);
    emit onUpdateMetadataReady();
}
