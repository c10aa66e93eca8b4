/*
 * Converts bytes and 32-bit numbers to and from text. The parsers accept a text whole or not at
 * all, so a bad character late in it discards what was read before.
 */
#include "platform/devices/hex_bytes.h"

#include <charconv>
#include <cstdio>

namespace devices {
namespace {

int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

std::string FormatHexBytes(std::span<const std::uint8_t> bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  text.reserve(bytes.size() * 3);
  for (std::uint8_t byte : bytes) {
    if (!text.empty()) text += ' ';
    text += kDigits[byte >> 4];
    text += kDigits[byte & 0xF];
  }
  return text;
}

std::optional<std::vector<std::uint8_t>> ParseHexBytes(std::string_view text) {
  std::vector<std::uint8_t> bytes;
  std::size_t i = 0;
  while (i < text.size()) {
    if (IsBlank(text[i])) {
      ++i;
      continue;
    }
    // A last digit without a partner fails: "34 0" stops here at its final 0.
    if (i + 1 >= text.size()) return std::nullopt;
    const int high = DigitValue(text[i]);
    const int low = DigitValue(text[i + 1]);
    // A blank inside a pair also gives -1, so "3 4" is refused.
    if (high < 0 || low < 0) return std::nullopt;
    bytes.push_back(static_cast<std::uint8_t>(high << 4 | low));
    i += 2;
  }
  return bytes;
}

std::string FormatHexWord(std::uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", value);
  return text;
}

std::optional<std::uint32_t> ParseNumber(std::string_view text, int base) {
  // The prefix overrides the base: "0x10" gives 16 even with base 10.
  if (text.starts_with("0x") || text.starts_with("0X")) {
    text.remove_prefix(2);
    base = 16;
  }
  std::uint32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  // Parsing stops at the first foreign character, so "12z" is caught by the end check and a bare
  // "0x" by the empty check.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace devices
