#include "device/processend.h"

#include <cstdio>
#include <cstdlib>

#include <dlfcn.h>

// The program's exit. The executable is the first object in the loader's lookup order and exports this symbol (see
// the link options in src/CMakeLists.txt), so every library, preloaded library and core the program loads binds its
// exit() here rather than to the C library's; a definition in a shared layer would come after the C library in that
// order and be found by nobody but the layers themselves.
extern "C" void exit(int status) noexcept
{
    processend::takeEndAtExit(status);
    using Exit = void (*)(int);
    static const auto libraryExit = reinterpret_cast<Exit>(dlsym(RTLD_NEXT, "exit"));
    if (libraryExit)
        libraryExit(status);
    std::fflush(nullptr);
    std::_Exit(status);
}
