#pragma once
#include <string_view>

namespace pixbase {

// One debug line of the display library ("pixbase: <text>") in the unit log, under the program's
// name.
void LogLine(std::string_view text);

}  // namespace pixbase
