#pragma once

#include "services/UpdateMetadata.h"
#include "services/VersionProperties.h"
#include "services/VidPidPairs.h"

#include <QString>

#include <cstdint>

// What the reader discovery asks of the update manifest. The manifest and the rules that read it belong to the
// update library, which builds on this one, so discovery reaches them only through this interface.
class DeviceUpdateAdvisor
{
public:
    // What the firmware check needs to know of one connected reader.
    struct Reader
    {
        QString deviceType;
        QString productName;
        int boardRevision = 0;
        VidPidPairs::Pid productId{};
        VersionProperties::Version coreFirmwareVersion{VersionProperties::CoreFirmware, 0, 0, 0};
        VersionProperties::Version deviceFirmwareVersion{VersionProperties::ReaderFirmware, 0, 0, 0};
    };

    struct Advice
    {
        UpdateMetadata::DeviceUpdateType type = UpdateMetadata::NoUpdate;
        // The versions offered, "core+reader" when both are: part of the notification's key.
        QString versionText;
    };

    virtual ~DeviceUpdateAdvisor() = default;

    virtual bool isMetadataFetched() const = 0;
    virtual Advice adviseDeviceUpdate(const Reader& reader) const = 0;
    virtual void setDeviceBoardRevision(const QString& deviceType, uint8_t boardRevision) = 0;
    virtual void setDeviceSerialNumber(const QString& deviceType, const QString& serialNumber) = 0;
};
