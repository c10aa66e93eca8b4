/*
 * Both paths come from RunFilePath; McuSimulator::Start takes an empty one as a missing unit root.
 */
#include "sim/mcu/sim_paths.h"

#include "platform/fs/unit_layout.h"

namespace sim::mcu {

std::string ControlEndpointPath() { return fs::RunFilePath("mcu-control.sock"); }
std::string CommandLogPath() { return fs::RunFilePath("mcu-commands.log"); }

}  // namespace sim::mcu
