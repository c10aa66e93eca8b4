/*
 * Recognises the application upgrade by an exact match, logs it and asks for the restart; any
 * other command returns false with nothing done.
 */
#include "sim/mcu/update_request.h"

#include <algorithm>

#include "platform/win/unit_restart.h"
#include "sim/mcu/sim_log.h"

namespace sim::mcu {

bool HandleUpdateRequest(std::span<const std::uint8_t> command) {
  if (!std::ranges::equal(command, kApplicationUpgradeCommand)) return false;
  SimLine("the application upgrade was asked for: the unit restarts into the update");
  win::RequestUnitRestartForUpdate(kApplicationUpgradeBootMode);
  return true;
}

}  // namespace sim::mcu
