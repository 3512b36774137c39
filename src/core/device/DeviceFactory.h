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
    static constexpr unsigned ProbeTimeoutMs = 2000;
    // A reader that said nothing is asked again this often before it is given up: a busy machine can let a reply
    // come after the time-out, and a silence says nothing about the dialect.
    static constexpr int ProbeAttempts = 3;

    enum class ProbeOutcome
    {
        Answered,
        NoAnswer,
        // Not opened, or held by another process: nothing was asked.
        PortUnavailable,
    };

    // The reader object, or null for a reader that never answered the probe (it is not used then). The caller owns
    // the reader (no parent).
    static DeviceBase* create(const QSerialPortInfo& port, bool regionLock);
    // The reader firmware version, or {0, 0, 0} when the reader did not answer or the port could not be used (the
    // outcome tells which). Leaves the port closed; a port that another process holds is not written to.
    static VersionProperties::Version probeVersion(const QSerialPortInfo& port, ProbeOutcome* outcome = nullptr);

    static bool isStreamingOnlyProduct(quint16 productId);

    // For tests that reach the time-out of a silent reader; every probe afterwards waits this long per transfer.
    static void setProbeTimeout(unsigned timeoutMs);
};
