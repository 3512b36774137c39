#pragma once

#include <QObject>

#include <cstdint>

class DeviceBase;
class InputController;

// The process-wide input state. For now it knows whether it was initialised and accepts what the host and the game
// view call; the controller thread, the per-port state and the listeners are not built yet.
class InputState : public QObject
{
    Q_OBJECT

public:
    static InputState* instance();

    bool isInitialized() const { return m_initialized; }

    void initialize();
    // The host's callbacks object (the input library cannot name the host's classes): its "onRumble" goes to the
    // controllers once they exist.
    void connectToRetroCore(QObject* callbacks);
    void setActiveDevice(DeviceBase* device);
    InputController* getInputController() const { return nullptr; }
    int32_t getInputState(unsigned port, unsigned device, unsigned index, unsigned id) const;
    uint16_t getButtonMask(unsigned port) const;

    // Safe to call more than once and without an earlier initialisation.
    void shutdown();

public slots:
    void handleUIKeyPress(uint index, uint retroKey, int axisValue);
    void handleUIKeyPress(uint index, uint retroKey);
    void handleUIKeyRelease(uint index, uint retroKey);

private:
    InputState() = default;

    bool m_initialized = false;
};
