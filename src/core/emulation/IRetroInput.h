#pragma once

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
};
