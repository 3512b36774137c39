/*
 * Works out which of a reader's two firmwares, core and device, the manifest can replace, and
 * returns the choice as flags plus a version text. Both tables go through the same filter,
 * allowedEntry, which yields an entry only if the reader's type and board revision are listed and
 * this application is new enough for it. requiredUpdate then compares versions and sets one flag
 * per firmware, so the two decisions stay independent. Nothing is kept between calls.
 */
#include "update/DeviceUpdateCheck.h"

#include <QDebug>

#include <optional>

namespace DeviceUpdateCheck {

namespace {

std::optional<UpdateMetadata::Device> allowedEntry(const UpdateMetadata::DeviceEntries& entries,
                                                   const QString& deviceType, const QString& hardwareKey,
                                                   const VersionProperties::Version& appVersion, const char* latestText,
                                                   const char* tooOldText)
{
    // Both levels are tested first because value() returns a default-built entry for a missing
    // key, which would pass on as if the manifest had listed it.
    if (!entries.contains(deviceType) || !entries.value(deviceType).contains(hardwareKey))
        return std::nullopt;
    const UpdateMetadata::Device entry = entries.value(deviceType).value(hardwareKey);
    qInfo() << latestText << entry.versionText;
    // The minimum counts only for mandatory entries, and an equal version passes: a minimum of 2.1
    // stops application 2.0 but not 2.1.
    if (entry.mandatory && entry.minimumAppVersion > appVersion) {
        qInfo().nospace().noquote() << tooOldText << entry.minimumAppVersion.toString();
        return std::nullopt;
    }
    return entry;
}

} // namespace

DeviceUpdateAdvisor::Advice requiredUpdate(const UpdateMetadata::DeviceEntries& coreEntries,
                                           const UpdateMetadata::DeviceEntries& deviceEntries,
                                           const DeviceUpdateAdvisor::Reader& reader,
                                           const VersionProperties::Version& appVersion)
{
    const QString hardwareKey = QStringLiteral("hw%1").arg(reader.boardRevision);
    qInfo() << "Update check for" << reader.deviceType << "boardRevision:" << reader.boardRevision
            << "hwKey:" << hardwareKey;

    uint8_t flags = UpdateMetadata::NoUpdate;
    QString coreVersionText;
    if (const auto entry =
            allowedEntry(coreEntries, reader.deviceType, hardwareKey, appVersion, "Latest core firmware update is",
                         "Core update available but requires newer Vistrel version: ")) {
        coreVersionText = entry->versionText;
        // Legacy GB firmware always takes the current core, whatever version it reports.
        const bool legacyGb =
            (reader.productId == VidPidPairs::LegacyGbTessik || reader.productId == VidPidPairs::GbTessik) &&
            reader.deviceFirmwareVersion.isLegacyReaderFirmware();
        // Strictly newer, so a reader already at the manifest's version, or ahead of it, is left
        // alone. The legacy case skips this comparison, but still needs an entry that allowedEntry
        // let through.
        if (entry->version > reader.coreFirmwareVersion || legacyGb) {
            qInfo() << "Core update available!";
            flags |= UpdateMetadata::CoreFirmware;
        }
    }

    QString deviceVersionText;
    if (const auto entry =
            allowedEntry(deviceEntries, reader.deviceType, hardwareKey, appVersion, "Latest device firmware update is",
                         "Device update available but requires newer Vistrel version: ")) {
        deviceVersionText = entry->versionText;
        if (entry->version > reader.deviceFirmwareVersion) {
            qInfo() << "Device firmware update available for" << reader.productName;
            flags |= UpdateMetadata::DeviceFirmware;
        }
    }

    DeviceUpdateAdvisor::Advice advice;
    advice.type = static_cast<UpdateMetadata::DeviceUpdateType>(flags);
    // The flags decide what is shown, since a version text is also filled in for a firmware that
    // needs no update. With core 1.4 and device 2.0 both flagged the result is "1.4+2.0"; with
    // neither it stays empty.
    if (flags & UpdateMetadata::CoreFirmware)
        advice.versionText += coreVersionText;
    if (flags & UpdateMetadata::DeviceFirmware) {
        if (!advice.versionText.isEmpty())
            advice.versionText += QLatin1Char('+');
        advice.versionText += deviceVersionText;
    }
    return advice;
}

} // namespace DeviceUpdateCheck
