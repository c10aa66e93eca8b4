#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace win::detail {

// One debug line of the window layer ("win: <text>") in the unit log: bad input, a full table, a
// message that found no window.
void DebugLine(std::string_view text);

// "0x1B", "0x196F": numbers as the debug lines show them.
std::string Hex(std::uint64_t value);

}  // namespace win::detail
