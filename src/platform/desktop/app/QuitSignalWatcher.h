#pragma once

#include <QObject>

class QSocketNotifier;

// Turns SIGTERM and SIGINT into a Qt signal on the thread that made the watcher, so that the event loop can end and
// the normal shutdown run. The signal handler only writes the signal number into a pipe; Qt reads it.
class QuitSignalWatcher : public QObject
{
    Q_OBJECT

public:
    explicit QuitSignalWatcher(QObject* parent = nullptr);
    ~QuitSignalWatcher() override;

signals:
    void onQuitRequested(int signalNumber);

private:
    void handleActivated();

    QSocketNotifier* m_notifier = nullptr;
};
