/*
 * Runs LeakSanitizer's check on demand in builds with the address or leak sanitizer; in other
 * builds the call does nothing.
 */
#include "services/leakcheck.h"

#if defined(__SANITIZE_ADDRESS__)
#define VISTREL_LEAK_CHECKER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
#define VISTREL_LEAK_CHECKER 1
#endif
#endif
#ifdef VISTREL_LEAK_CHECKER
#include <sanitizer/lsan_interface.h>
#endif

namespace leakcheck {

void now()
{
#ifdef VISTREL_LEAK_CHECKER
    __lsan_do_leak_check();
#endif
}

} // namespace leakcheck
