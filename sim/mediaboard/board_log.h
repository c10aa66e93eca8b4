#pragma once
#include <string>

namespace sim::mediaboard {

// A line of the board in the unit log ("mediaboard-sim: ...").
void BoardLine(const std::string& text);

}  // namespace sim::mediaboard
