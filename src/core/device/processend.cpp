#include "device/processend.h"

#include "device/CartridgeSaveWrites.h"
#include "device/TemporaryRomFiles.h"
#include "services/CrashReportScope.h"
#include "services/CrashReporter.h"
#include "services/LogMessageHandler.h"
#include "services/LogTail.h"
#include "services/SettingsStore.h"
#include "services/leakcheck.h"

#include <cstdio>
#include <cstdlib>

namespace processend {

void endProcess(int status)
{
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
}

} // namespace processend
