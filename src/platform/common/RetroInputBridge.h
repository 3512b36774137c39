#pragma once

#include "emulation/IRetroInput.h"

// Hands the host the input state and the per-reader controls: the emulation and input libraries sit side by side and
// cannot name each other. Read by the core's callbacks on "RetroThread"; it holds no state of its own.
class RetroInputBridge : public IRetroInput
{
public:
    static RetroInputBridge* instance();

    void initialize() override;
    void connectToRetroCore(RetroCoreCallbacks* callbacks) override;
    void setActiveDevice(DeviceBase* device) override;
    int32_t getInputState(unsigned port, unsigned device, unsigned index, unsigned id) override;
    uint16_t getButtonMask(unsigned port) override;
    bool isInputDeviceTypeSupported(VidPidPairs::Pid type, const QString& name, unsigned retroDevice) override;

private:
    RetroInputBridge() = default;
};
