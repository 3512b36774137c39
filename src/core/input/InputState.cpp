#include "input/InputState.h"

#include <QDebug>

InputState* InputState::instance()
{
    static InputState state;
    return &state;
}

void InputState::initialize()
{
    if (m_initialized) {
        qDebug() << "InputState already initialized";
        return;
    }
    m_initialized = true;
}

void InputState::connectToRetroCore(QObject* callbacks)
{
    if (!m_initialized) {
        qWarning() << "InputState not initialized, cannot connect to RetroCore";
        return;
    }
    if (!callbacks) {
        qCritical() << "Failed to get RetroCore callbacks";
        return;
    }
}

void InputState::setActiveDevice(DeviceBase*)
{
}

int32_t InputState::getInputState(unsigned, unsigned, unsigned, unsigned) const
{
    return 0;
}

uint16_t InputState::getButtonMask(unsigned) const
{
    return 0;
}

void InputState::handleUIKeyPress(uint, uint, int)
{
}
void InputState::handleUIKeyPress(uint, uint)
{
}
void InputState::handleUIKeyRelease(uint, uint)
{
}

void InputState::shutdown()
{
    if (!m_initialized) {
        return;
    }
    qDebug() << "Shutting down InputState";
    m_initialized = false;
}
