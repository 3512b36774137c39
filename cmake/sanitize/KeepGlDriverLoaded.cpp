// Linked into every program of the sanitizer build only.
// Mesa's software driver keeps two small blocks for the code it compiles at run time, pointed to only from its own
// data. Closing the X display unloads the driver before the leak check runs at exit, so the check reports them as
// leaked from an unknown module that no suppression can name. Held loaded, the driver keeps them reachable.
#include <dlfcn.h>

namespace {

__attribute__((constructor)) void keepGlDriverLoaded()
{
    dlopen(VISTREL_GL_DRIVER_PATH, RTLD_LAZY | RTLD_LOCAL | RTLD_NODELETE);
}

} // namespace
