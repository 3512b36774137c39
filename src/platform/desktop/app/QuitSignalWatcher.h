#pragma once

#include <QObject>

class QSocketNotifier;

// Turns SIGTERM, SIGINT and SIGHUP into a Qt signal on the thread that made the watcher, so that the event loop can
// end and the normal shutdown run. The signal handler only writes the signal number into a pipe; Qt reads it.
//
// The handlers are installed by installHandlers(), first thing in qMain, before SDL (which would otherwise take
// SIGTERM and SIGINT for a quit event nobody reads) and before anything can block. A signal that arrives before a
// watcher exists waits in the pipe and is reported once the watcher is made.
class QuitSignalWatcher : public QObject
{
    Q_OBJECT

public:
    // Once per process; later calls do nothing. False when the pipe cannot be made (the signals keep their defaults).
    static bool installHandlers();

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
