#include "device/processend.h"

#include "device/TemporaryRomFiles.h"
#include "services/CrashReporter.h"
#include "services/LogMessageHandler.h"
#include "services/SettingsStore.h"
#include "services/leakcheck.h"

#include <cstdio>
#include <cstdlib>

namespace processend {

void endProcess(int status)
{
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
    // Exit handlers and the destructors of static objects run in the reverse order of their registration: the store
    // is made before the handler, so that it is still there when the handler runs.
    SettingsStore::instance();
    on_exit([](int status, void*) { endProcess(status); }, nullptr);
}

} // namespace processend
