#pragma once
#include <string_view>

namespace sim::navi {

// One line of the stand-in in the unit log: "[Navi] <text>".
void NaviLine(std::string_view text);

}  // namespace sim::navi
