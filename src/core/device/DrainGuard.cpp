/*
 * Destroying a guard that is still armed drains the device for the stored command.
 */
#include "device/DrainGuard.h"

#include "device/DeviceHardwareStreaming.h"

DrainGuard::DrainGuard(DeviceHardwareStreaming* device, DeviceProperties::Command command)
    : m_device(device), m_command(command)
{
}

DrainGuard::~DrainGuard()
{
    if (m_armed && m_device)
        m_device->drainUntilDone(m_command);
}
