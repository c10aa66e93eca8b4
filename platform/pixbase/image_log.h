#pragma once
#include <string_view>

namespace pixbase {

// One debug line of the image, pack, surface and shared-memory code ("pixbase: <text>"), written
// to stderr until the unit log takes the platform's lines.
void LogImageLine(std::string_view text);

}  // namespace pixbase
