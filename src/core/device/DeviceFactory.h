#pragma once

#include "services/VersionProperties.h"

#include <QSerialPortInfo>

class DeviceBase;

// Chooses the dialect a serial port is spoken to in: by product id for the streaming-only readers, otherwise by the
// reader firmware version that one signature exchange reports.
class DeviceFactory
{
public:
    static constexpr VersionProperties::Version StreamingThreshold{VersionProperties::ReaderFirmware, 9, 5, 0};

    // Never null; the caller owns the reader (no parent).
    static DeviceBase* create(const QSerialPortInfo& port, bool regionLock);
    // The reader firmware version, or {0, 0, 0} on any failure. Leaves the port closed; a port that another process
    // holds is not written to.
    static VersionProperties::Version probeVersion(const QSerialPortInfo& port);

    static bool isStreamingOnlyProduct(quint16 productId);
};
