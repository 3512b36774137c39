#pragma once

#include <QDeadlineTimer>
#include <QObject>

class QSocketNotifier;

// Turns SIGTERM, SIGINT and SIGHUP into a Qt signal on the thread that made the watcher, so that the event loop can
// end and the normal shutdown run. The signal handler only writes the signal number into a pipe; Qt reads it.
//
// The handlers are installed by installHandlers(), first thing in qMain, before SDL (which would otherwise take
// SIGTERM and SIGINT for a quit event nobody reads) and before anything can block. A signal that arrives before a
// watcher exists waits in the pipe and is reported once the watcher is made; a wait before then that could last
// (waitForReadable) sees it at once.
class QuitSignalWatcher : public QObject
{
    Q_OBJECT

public:
    // Once per process; later calls do nothing. False when the pipe cannot be made (the signals keep their defaults).
    static bool installHandlers();

    enum class Wait
    {
        Readable,
        QuitRequested,
        TimedOut
    };
    // For a step before the event loop: waits until `fd` is readable, a quit signal has arrived (now or earlier, and
    // not yet reported) or the deadline has passed. The signal is still reported to the watcher made later.
    static Wait waitForReadable(int fd, QDeadlineTimer deadline);

    // Installs the handlers when that has not happened yet.
    explicit QuitSignalWatcher(QObject* parent = nullptr);
    // Gives the signals back to their previous handlers.
    ~QuitSignalWatcher() override;

    // Reports at once every signal that has arrived so far; for a caller about to wait outside the event loop.
    void takePending();

signals:
    void onQuitRequested(int signalNumber);

private:
    QSocketNotifier* m_notifier = nullptr;
};
