#include "device/processend.h"

#include "device/CartridgeSaveWrites.h"
#include "device/TemporaryRomFiles.h"
#include "services/CrashReportScope.h"
#include "services/CrashReporter.h"
#include "services/LogMessageHandler.h"
#include "services/LogTail.h"
#include "services/SettingsStore.h"
#include "services/leakcheck.h"

#include <QDebug>
#include <QString>

#include <atomic>
#include <cstdio>
#include <cstdlib>

#include <pthread.h>
#include <unistd.h>

namespace {

// Set once the end's own steps may run at an exit(): what they touch has been made.
std::atomic<bool> exitTakesTheEnd{false};
// The process that made it so. A child that a library made by fork() shares its memory, not its end: the parent's
// settings, temporary copies, crash session and save write are the parent's to finish.
std::atomic<pid_t> endingProcess{0};
// The thread whose end holds, 0 before any began.
std::atomic<pid_t> endingThread{0};
// The thread inside endProcess's steps, and the status they end with.
std::atomic<pid_t> stepsThread{0};
std::atomic<int> stepsStatus{0};
std::atomic<bool> mainThreadExitRunsHandlers{false};

bool onMainThread()
{
    return gettid() == getpid();
}

[[noreturn]] void endAtOnce(int status)
{
    std::fflush(nullptr);
    std::_Exit(status);
}

// False when another thread's end began first.
bool holdTheEnd()
{
    pid_t none = 0;
    return endingThread.compare_exchange_strong(none, gettid()) || none == gettid();
}

// The end under way on another thread ends the process. It waits for the save write under way, which cannot end if
// it is this thread's own.
[[noreturn]] void leaveTheEndToItsThread()
{
    CartridgeSaveWrites::instance()->cutOnThisThread();
    for (;;)
        pause();
}

QString currentThreadName()
{
    char name[16] = {};
    if (pthread_getname_np(pthread_self(), name, sizeof name) != 0 || name[0] == '\0')
        return QString::number(gettid());
    return QString::fromLocal8Bit(name);
}

} // namespace

namespace processend {

void endProcess(int status)
{
    // Something the steps below call ended the process again: running them again from the top could wait for a lock
    // this thread already holds.
    if (stepsThread == gettid())
        endAtOnce(stepsStatus);
    if (!holdTheEnd())
        leaveTheEndToItsThread();
    stepsStatus = status;
    stepsThread = gettid();
    // The reader thread may still be writing a save to the cartridge (the end came from a stuck core, an exit() or
    // a quit signal): ending now would leave the cartridge half new, half old. A write the reader thread still has
    // queued would begin after this wait and be cut by _Exit, so none begins from here on.
    CartridgeSaveWrites::instance()->cutOnThisThread();
    CartridgeSaveWrites::instance()->closeAfterRunning();
    SettingsStore::instance()->sync();
    TemporaryRomFiles::removeAll();
    CrashReporter::shutdown();
    closeRunLog();
    leakcheck::now();
    endAtOnce(status);
}

void beginEnd()
{
    if (!holdTheEnd())
        leaveTheEndToItsThread();
}

void endAtExit()
{
    // Exit handlers and the destructors of static objects run in the reverse order of their registration: what the
    // handler touches is made before it, so that it is still there when the handler runs, and while it waits for a
    // save write that goes on using the write registry and the crash reporter on the reader's thread. The temporary
    // copies' list is made before main.
    SettingsStore::instance();
    CartridgeSaveWrites::instance();
    CrashReportScope::instance();
    LogTail::instance();
    // An end that reaches the C library's exit all the same (the lost display's, main's return in a build that checks
    // leaks) takes the same steps once the handlers registered after this one have run.
    on_exit([](int status, void*) { endProcess(status); }, nullptr);
    endingProcess = getpid();
    exitTakesTheEnd = true;
}

void letMainThreadExitRunHandlers()
{
    mainThreadExitRunsHandlers = true;
}

void takeEndAtExit(int status)
{
    if (!exitTakesTheEnd)
        return;
    if (getpid() != endingProcess)
        endAtOnce(status);
    if (stepsThread == gettid())
        endAtOnce(stepsStatus);
    if (onMainThread() && mainThreadExitRunsHandlers.exchange(false))
        return;
    if (const pid_t holder = endingThread; holder != 0 && holder != gettid()) {
        qInfo().noquote() << QStringLiteral("exit(%1) was called on the thread %2 while Vistrel was already ending: "
                                            "that end goes on, with its own status")
                                 .arg(status)
                                 .arg(currentThreadName());
        leaveTheEndToItsThread();
    }
    // The C library's exit would run the handlers registered after the end's own and the static destructors first,
    // and take down Qt's state under the threads still using it (the core's, the reader's, the audio's, a library's),
    // whose crash would cut the save write the end waits for.
    qWarning().noquote() << QStringLiteral("exit(%1) was called on the thread %2: Vistrel ends with that status, "
                                           "through its own last steps")
                                .arg(status)
                                .arg(currentThreadName());
    endProcess(status);
}

} // namespace processend
