#pragma once

#include <QObject>
#include <QSemaphore>
#include <QThread>

// Holds a thread's event loop inside one queued call until release() or destruction, so that work posted to that
// thread stays pending while a test looks at the state in between.
class ThreadHold
{
public:
    // False when the thread did not reach the hold within timeoutMs.
    bool hold(QThread* thread, int timeoutMs = 20000);
    void release();
    ~ThreadHold() { release(); }

private:
    QSemaphore mEntered;
    QSemaphore mGate;
    bool mHeld = false;
};
