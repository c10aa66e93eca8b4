#pragma once
// The boot modes the unit's boot writes into BOOTMODE of the boot argument area for an update.
#include <cstdint>
#include <string>

namespace refitter {

inline constexpr std::uint32_t kBootModeSilent = 0x00FFA5A5;    // no progress screen, 4 MB chunks
inline constexpr std::uint32_t kBootModeRegistry = 0x000EA5A5;  // the package's folder from the registry
// Any other value: the package at the fixed path.

inline bool IsSilentRun(std::uint32_t bootMode) { return bootMode == kBootModeSilent; }

// The package's path (ANSI): "\Storage Card\" + the registry's "Path" + "\app.vrk" for
// kBootModeRegistry, else "\Storage Card\vr_k3@01\app.vrk".
std::string PackagePathFor(std::uint32_t bootMode);

}  // namespace refitter
