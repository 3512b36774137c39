#pragma once

class QThread;
class QThreadPool;

// "Nothing happened" is only worth asserting once the work that could have made it happen has run. These waits post
// a no-op behind what a thread or pool already holds and return when it has run (events of the calling thread keep
// being processed meanwhile, so a worker that calls back into it cannot deadlock the wait). Each returns false on
// time-out: a test asserts it.
class ThreadDrain
{
public:
    static constexpr int DefaultTimeoutMs = 20000;

    // Every event posted to thread before the call has been delivered. The calling thread is allowed.
    static bool thread(QThread* thread, int timeoutMs = DefaultTimeoutMs);
    // Every task queued or running on pool has ended, then the events those tasks posted to the calling thread (a
    // QFutureWatcher's signals, queued results) have been delivered.
    static bool pool(QThreadPool* pool, int timeoutMs = DefaultTimeoutMs);
    // The calling thread's own posted events.
    static bool postedEvents(int timeoutMs = DefaultTimeoutMs);
};
