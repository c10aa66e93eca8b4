#pragma once
#include <string_view>

namespace fs {

// One line of diagnostics about the unit's files (a damaged registry, a failed write), for the
// developer; the programs' own debug lines go to the unit log.
void DebugLine(std::string_view text);

}  // namespace fs
