#include "device/processend.h"

#include "device/CartridgeSaveWrites.h"
#include "device/TemporaryRomFiles.h"
#include "services/CrashReportScope.h"
#include "services/CrashReporter.h"
#include "services/LogMessageHandler.h"
#include "services/LogTail.h"
#include "services/SettingsStore.h"
#include "services/leakcheck.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

#include <dlfcn.h>
#include <unistd.h>

namespace {

// Set once the end's own steps may run at an exit(): what they touch has been made.
std::atomic<bool> exitTakesTheEnd{false};
// The thread taking the end's steps, 0 before any does.
std::atomic<pid_t> endingThread{0};

bool onMainThread()
{
    return gettid() == getpid();
}

} // namespace

namespace processend {

void endProcess(int status)
{
    // Two ends at once (an exit() on a thread of its own while the GUI thread quits): the first takes the steps and
    // ends the process; the other touches nothing from here on.
    pid_t none = 0;
    if (!endingThread.compare_exchange_strong(none, gettid()) && none != gettid()) {
        for (;;)
            pause();
    }
    // The reader thread may still be writing a save to the cartridge (the end came from a stuck core, an exit() or
    // a quit signal): ending now would leave the cartridge half new, half old. A write the reader thread still has
    // queued would begin after this wait and be cut by _Exit, so none begins from here on.
    CartridgeSaveWrites::instance()->closeAfterRunning();
    SettingsStore::instance()->sync();
    TemporaryRomFiles::removeAll();
    CrashReporter::shutdown();
    closeRunLog();
    leakcheck::now();
    std::fflush(nullptr);
    std::_Exit(status);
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
    on_exit([](int status, void*) { endProcess(status); }, nullptr);
    exitTakesTheEnd = true;
}

} // namespace processend

// The program's exit, found by the loader before the C library's for the program, the libraries and the cores it
// loads. A core or a library may call exit() from a thread of its own while the GUI thread runs on: the C library's
// exit would run the handlers registered after the end's own and the static destructors first, and take down Qt's
// state under the threads still using it, whose crash would cut the save write the end waits for. From any thread but
// the main one the end takes its steps at once instead, before anything is destroyed. On the main thread nothing else
// runs meanwhile, and exit goes on as the C library's does.
extern "C" void exit(int status) noexcept
{
    if (exitTakesTheEnd && (!onMainThread() || endingThread != 0))
        processend::endProcess(status);
    using Exit = void (*)(int);
    static const auto libraryExit = reinterpret_cast<Exit>(dlsym(RTLD_NEXT, "exit"));
    if (libraryExit)
        libraryExit(status);
    std::_Exit(status);
}
