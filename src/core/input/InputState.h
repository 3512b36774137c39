#pragma once

#include <QObject>

// The process-wide input state; the application object initialises it once at start-up.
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
