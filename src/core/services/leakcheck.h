#pragma once

// Whether this build runs a leak checker at exit, and a check now, for a process about to end by _Exit (which skips
// the check at exit).
namespace leakcheck {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool atExit = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
inline constexpr bool atExit = true;
#else
inline constexpr bool atExit = false;
#endif
#else
inline constexpr bool atExit = false;
#endif

void now();

} // namespace leakcheck
