#pragma once
// Bytes as the unit's records and control requests write them: "34 01".
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace devices {

// Two upper-case hex digits per byte, separated by single spaces ("F3 00"); empty for no bytes.
std::string FormatHexBytes(std::span<const std::uint8_t> bytes);

// Reads bytes written as pairs of hex digits, in either case, with or without blanks between the
// bytes ("34 01", "3401"). Empty for anything else: an odd digit in a run, a character that is
// not a hex digit or a blank.
std::optional<std::vector<std::uint8_t>> ParseHexBytes(std::string_view text);

// "0x80000001".
std::string FormatHexWord(std::uint32_t value);

// A number in `base` (10 or 16), or in hex when it starts with "0x" or "0X"; empty for anything
// else, a sign or a value beyond 32 bits among it.
std::optional<std::uint32_t> ParseNumber(std::string_view text, int base);

}  // namespace devices
