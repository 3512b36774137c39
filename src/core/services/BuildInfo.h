/*
 * Holds the product name and build number as compile-time text constants.
 */
#pragma once

namespace buildinfo {

inline constexpr char productName[] = "Vistrel";
inline constexpr char buildNumber[] = "2493228";

} // namespace buildinfo
