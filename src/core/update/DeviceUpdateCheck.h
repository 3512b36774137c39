#pragma once

#include "device/DeviceUpdateAdvisor.h"
#include "services/UpdateMetadata.h"
#include "services/VersionProperties.h"

namespace DeviceUpdateCheck {

// Which firmware updates a reader needs, given the manifest's core and reader firmware tables and the version of
// this application: an entry marked mandatory that asks for a newer application than this one is not offered.
DeviceUpdateAdvisor::Advice requiredUpdate(const UpdateMetadata::DeviceEntries& coreEntries,
                                           const UpdateMetadata::DeviceEntries& deviceEntries,
                                           const DeviceUpdateAdvisor::Reader& reader,
                                           const VersionProperties::Version& appVersion);

} // namespace DeviceUpdateCheck
