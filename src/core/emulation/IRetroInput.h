#pragma once

#include "services/VidPidPairs.h"

#include <QString>

#include <cstdint>

class DeviceBase;
class RetroCoreCallbacks;

// What the host asks of the input state. The input library sits beside this one and cannot be named from here, so
// the layer above both hands the host an implementation (RetroCore::setInput) before setup.
class IRetroInput
{
public:
    virtual ~IRetroInput() = default;

    virtual void initialize() = 0;
    virtual void connectToRetroCore(RetroCoreCallbacks* callbacks) = 0;
    virtual void setActiveDevice(DeviceBase* device) = 0;
    virtual int32_t getInputState(unsigned port, unsigned device, unsigned index, unsigned id) = 0;
    virtual uint16_t getButtonMask(unsigned port) = 0;
    // Whether the controls let the reader's ports take this libretro device for the chosen input device.
    virtual bool isInputDeviceTypeSupported(VidPidPairs::Pid, const QString&, unsigned) { return false; }
};
