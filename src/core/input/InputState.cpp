#include "input/InputState.h"

#include <QDebug>

InputState* InputState::instance()
{
    static InputState state;
    return &state;
}

void InputState::shutdown()
{
    if (!m_initialized) {
        return;
    }
    qDebug() << "Shutting down InputState";
    m_initialized = false;
}
