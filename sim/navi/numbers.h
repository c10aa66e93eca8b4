#pragma once
// Numbers as the stand-in's options and control requests take them.
#include <cstdint>
#include <optional>
#include <string_view>

namespace sim::navi {

// A decimal or 0x-hexadecimal number up to `largest`; empty for anything else.
std::optional<std::uint64_t> ParseNumber(std::string_view text, std::uint64_t largest);

// A byte count: a number with an optional K or M (binary units) after it, up to 1 TB.
std::optional<std::uint64_t> ParseByteCount(std::string_view text);

}  // namespace sim::navi
