#pragma once

#include <chrono>

class QObject;
class QThread;
class RAController;
class RetroCoreCallbacks;
class RetroCoreFunctions;

// "RetroThread", where the host and its parts run: made at the host's setup as the host's child, started once the
// host, the core's entry points and callbacks, the rewind and savestate managers and, in inline audio mode, the audio
// output live there, and stopped bounded, the achievements client ending on it first.
class HostThread
{
public:
    explicit HostThread(QObject* host);

    QThread* thread() const { return mThread; }
    void start(QObject* host, RetroCoreFunctions* functions, RetroCoreCallbacks* callbacks);
    // Any thread.
    bool isRunning() const;
    // False when it still runs after timeout.
    bool stop(RAController* achievements, std::chrono::milliseconds timeout);

private:
    QThread* mThread;
};
