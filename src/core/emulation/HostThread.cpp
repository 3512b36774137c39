#include "emulation/HostThread.h"

#include "emulation/AudioDevice.h"
#include "emulation/RAController.h"
#include "emulation/RetroCoreCallbacks.h"
#include "emulation/RetroCoreFunctions.h"
#include "emulation/RewindManager.h"
#include "emulation/SavestateManager.h"

#include <QDeadlineTimer>
#include <QDebug>
#include <QThread>

HostThread::HostThread(QObject* host) : mThread(new QThread(host))
{
    mThread->setObjectName(QStringLiteral("RetroThread"));
}

void HostThread::start(QObject* host, RetroCoreFunctions* functions, RetroCoreCallbacks* callbacks)
{
    AudioDevice::setAdaptiveAudioMode();
    AudioDevice::setupAudioThread();
    host->moveToThread(mThread);
    functions->moveToThread(mThread);
    callbacks->moveToThread(mThread);
    if (!AudioDevice::isThreadedAudio())
        AudioDevice::instance()->moveWithOutputToThread(mThread);
    RewindManager::instance()->initialize(functions, mThread);
    RewindManager::instance()->moveToThread(mThread);
    SavestateManager::instance()->initialize(functions, mThread);
    SavestateManager::instance()->moveToThread(mThread);
    // For an unprivileged Linux thread this changes nothing; it is asked for all the same.
    mThread->start(QThread::TimeCriticalPriority);
}

bool HostThread::isRunning() const
{
    return mThread->isRunning();
}

bool HostThread::stop(RAController* achievements, std::chrono::milliseconds timeout)
{
    if (mThread->isFinished() || !mThread->isRunning())
        return true;
    // The achievements client ends on its own thread while event loops still run: later, in static destruction, it
    // could neither abort its requests nor join its network thread. The thread quits once that has run.
    if (achievements && achievements->thread() == mThread) {
        QThread* retroThread = mThread;
        QMetaObject::invokeMethod(
            achievements,
            [achievements, retroThread] {
                achievements->shutdown();
                retroThread->quit();
            },
            Qt::QueuedConnection);
    } else {
        mThread->quit();
    }
    if (mThread->wait(QDeadlineTimer(timeout)))
        return true;
    qCritical() << "RetroThread did not stop within" << timeout.count() << "ms";
    return false;
}
