#pragma once

#include "services/VersionProperties.h"

#include <QMap>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <cstdint>

namespace UpdateMetadata {
Q_NAMESPACE

enum DeviceUpdateType : uint8_t
{
    NoUpdate = 0,
    CoreFirmware = 1,
    DeviceFirmware = 2,
    Both = CoreFirmware | DeviceFirmware,
};
Q_ENUM_NS(DeviceUpdateType)

inline uint8_t combineUpdateTypes(DeviceUpdateType first, DeviceUpdateType second)
{
    return static_cast<uint8_t>(static_cast<uint8_t>(first) | static_cast<uint8_t>(second));
}

// One manifest entry for a device type and board revision (core firmware or reader firmware).
struct Device
{
    VersionProperties::Version version{VersionProperties::ReaderFirmware, 0, 0, 0};
    bool mandatory = false;
    VersionProperties::Version minimumAppVersion{VersionProperties::Application, 0, 0, 0};
    QString versionText;
    QString url;
    QString checksum;
};

// The manifest's entry for the desktop application.
struct Application
{
    VersionProperties::Version version{VersionProperties::Application, 0, 0, 0};
    bool mandatory = false;
    QString versionText;
    QString url;
};

// Per device type id ("gb-tessik") and hardware key ("hw1"), the manifest's newest entry.
using DeviceEntries = QMap<QString, QMap<QString, Device>>;

} // namespace UpdateMetadata

Q_DECLARE_METATYPE(UpdateMetadata::DeviceUpdateType)
Q_DECLARE_METATYPE(UpdateMetadata::Device)
Q_DECLARE_METATYPE(UpdateMetadata::Application)
