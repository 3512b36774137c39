#pragma once

#include <QMetaType>
#include <QObject>
#include <cstdint>

// Only the update-type flags live here for now; the manifest entries join when the update subsystem is built.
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

} // namespace UpdateMetadata

Q_DECLARE_METATYPE(UpdateMetadata::DeviceUpdateType)
