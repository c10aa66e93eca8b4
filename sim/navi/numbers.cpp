/*
 * Reads unsigned numbers that must fill the whole text: a sign, a blank, a leftover character or
 * an overflow gives nothing.
 */
#include "sim/navi/numbers.h"

#include <charconv>

namespace sim::navi {

std::optional<std::uint64_t> ParseNumber(std::string_view text, std::uint64_t largest) {
  int base = 10;
  // "0x" alone stays decimal and fails at the "x".
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    text.remove_prefix(2);
    base = 16;
  }
  if (text.empty()) return std::nullopt;
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  if (error != std::errc() || end != text.data() + text.size() || value > largest) return std::nullopt;
  return value;
}

std::optional<std::uint64_t> ParseByteCount(std::string_view text) {
  constexpr std::uint64_t kLargest = 1ull << 40;
  std::uint64_t unit = 1;
  if (!text.empty() && (text.back() == 'K' || text.back() == 'k')) unit = 1ull << 10;
  if (!text.empty() && (text.back() == 'M' || text.back() == 'm')) unit = 1ull << 20;
  if (unit != 1) text.remove_suffix(1);
  // Dividing the limit first keeps the product from overflowing: with "M" the number may be at
  // most 1048576, and "64M" gives 67108864.
  const auto value = ParseNumber(text, kLargest / unit);
  if (!value) return std::nullopt;
  return *value * unit;
}

}  // namespace sim::navi
