#pragma once

#include "device/DeviceProperties.h"

class DeviceHardwareStreaming;

// Armed right after a good READY unit: leaving the scope before the DONE was waited for drains the reader's output
// up to its DONE, so the next transaction does not read the rest of this one.
class DrainGuard
{
public:
    DrainGuard(DeviceHardwareStreaming* device, DeviceProperties::Command command);
    ~DrainGuard();
    DrainGuard(const DrainGuard&) = delete;
    DrainGuard& operator=(const DrainGuard&) = delete;

    void disarm() { m_armed = false; }
    bool isArmed() const { return m_armed; }

private:
    DeviceHardwareStreaming* m_device;
    DeviceProperties::Command m_command;
    bool m_armed = true;
};
