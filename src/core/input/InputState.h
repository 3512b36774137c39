#pragma once

#include <QObject>

// The process-wide input state. For now it only knows whether it was initialised; the controller thread, the
// per-port state and the listeners join with the input subsystem.
class InputState : public QObject
{
    Q_OBJECT

public:
    static InputState* instance();

    bool isInitialized() const { return m_initialized; }

    // Safe to call more than once and without an earlier initialisation.
    void shutdown();

private:
    InputState() = default;

    bool m_initialized = false;
};
