#pragma once
#include <string_view>

namespace pixbase {

// One debug line of the text renderer and the code-page conversion ("pixbase: <text>"), written to
// stderr until the unit log takes the platform's lines.
void LogTextLine(std::string_view text);

}  // namespace pixbase
