#pragma once
#include <string>

namespace sim::mcu {

// One debug line of the simulator in the unit log: "[McuSim] <text>".
void SimLine(const std::string& text);

}  // namespace sim::mcu
