#pragma once

#include <QString>

struct sp_port;

// Keeps one reader port to one opener: TIOCEXCL against other non-root programs, and a non-blocking advisory flock
// that every instance of this program (and its version probe) takes, which also holds against root.
class SerialPortLock
{
public:
    // Takes the open port exclusively. False when another process holds it or the descriptor is unusable;
    // errorCode (optional) then carries the errno.
    static bool acquire(sp_port* port, const QString& portName, int* errorCode = nullptr);
    // Gives the port back before it is closed; harmless on a port that was never taken.
    static void release(sp_port* port);
};
