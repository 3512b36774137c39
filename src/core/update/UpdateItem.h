/*
 * Pairs a port name with an update type, for use in QVariant.
 */
#pragma once

#include "services/UpdateMetadata.h"

#include <QMetaType>
#include <QString>

struct UpdateItem
{
    QString portName;
    UpdateMetadata::DeviceUpdateType type = UpdateMetadata::CoreFirmware;
};

Q_DECLARE_METATYPE(UpdateItem)
