#pragma once
// The application upgrade that the upgrade menu asks for with [6A 00]: the microcontroller
// restarts the unit into an update boot that reads the package's folder from the registry. (How
// the microcontroller starts the update is its own; this is our model of it.)
#include <cstdint>
#include <span>

namespace sim::mcu {

inline constexpr std::uint8_t kApplicationUpgradeCommand[] = {0x6A, 0x00};
inline constexpr std::uint32_t kApplicationUpgradeBootMode = 0x000EA5A5;

// True (and the restart asked for) when `command` is the application upgrade.
bool HandleUpdateRequest(std::span<const std::uint8_t> command);

}  // namespace sim::mcu
