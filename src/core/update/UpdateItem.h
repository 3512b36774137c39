#pragma once

#include "services/UpdateMetadata.h"

#include <QString>

struct UpdateItem
{
    QString portName;
    UpdateMetadata::DeviceUpdateType type = UpdateMetadata::CoreFirmware;
};
