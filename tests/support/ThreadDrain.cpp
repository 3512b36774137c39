/*
 * Waits by queueing a no-op on a thread and polling a flag until it has run; the pool wait first
 * lets the pool empty, then drains the caller's own queue the same way.
 */
#include "support/ThreadDrain.h"

#include <QDeadlineTimer>
#include <QObject>
#include <QTest>
#include <QThread>
#include <QThreadPool>

#include <atomic>
#include <memory>

bool ThreadDrain::thread(QThread* thread, int timeoutMs)
{
    if (!thread)
        return false;
    // Shared, because after a time-out the no-op may still run and store its flag once this
    // function has returned.
    auto ran = std::make_shared<std::atomic_bool>(false);
    // A receiver living on the target thread; it deletes itself there once the no-op has run.
    auto* receiver = new QObject;
    receiver->moveToThread(thread);
    QMetaObject::invokeMethod(
        receiver,
        [ran, receiver] {
            ran->store(true, std::memory_order_release);
            receiver->deleteLater();
        },
        Qt::QueuedConnection);
    return QTest::qWaitFor([&ran] { return ran->load(std::memory_order_acquire); }, timeoutMs);
}

bool ThreadDrain::pool(QThreadPool* pool, int timeoutMs)
{
    if (!pool)
        return false;
    const QDeadlineTimer deadline(timeoutMs);
    if (!QTest::qWaitFor([pool] { return pool->waitForDone(0); }, timeoutMs))
        return false;
    // Both waits share one time budget; the drain gets at least 1 ms.
    return postedEvents(int(qMax<qint64>(1, deadline.remainingTime())));
}

bool ThreadDrain::postedEvents(int timeoutMs)
{
    return thread(QThread::currentThread(), timeoutMs);
}
