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

// What every manifest record has. versionText is always the "%0.%1.%2" form of version, so "1.2" keys as "1.2.0".
struct Metadata
{
    QString url;
    QString md5;
    QString checksum; // the manifest's "sha256"
    QString component;
    QString changelog;
    VersionProperties::Version version;
    QString versionText;

    void setVersion(int kind, int major, int minor, int patch)
    {
        version = VersionProperties::Version(kind, major, minor, patch);
        versionText = version.toString();
    }
    VersionProperties::Version getVersion() const { return version; }
    QString getVersionString() const { return version.toString(); }
    void setDetails(const QString& newUrl, const QString& newMd5, const QString& sha256, const QString& newChangelog,
                    const QString& newComponent)
    {
        url = newUrl;
        md5 = newMd5;
        checksum = sha256;
        changelog = newChangelog;
        component = newComponent;
    }
};

// One manifest entry for a device type and board revision (core firmware or reader firmware).
struct Device : Metadata
{
    Device() { version = {VersionProperties::ReaderFirmware, 0, 0, 0}; }

    bool mandatory = false;
    VersionProperties::Version minimumAppVersion{VersionProperties::Application, 0, 0, 0};
};

// The manifest's entry for the desktop application.
struct Application : Metadata
{
    Application() { version = {VersionProperties::Application, 0, 0, 0}; }

    bool mandatory = false;
};

// Per device type id ("gb-tessik") and hardware key ("hw1"), the manifest's newest entry.
using DeviceEntries = QMap<QString, QMap<QString, Device>>;

} // namespace UpdateMetadata

Q_DECLARE_METATYPE(UpdateMetadata::DeviceUpdateType)
Q_DECLARE_METATYPE(UpdateMetadata::Device)
Q_DECLARE_METATYPE(UpdateMetadata::Application)
