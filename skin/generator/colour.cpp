/*
 * Reads colours from hex text into channels of 0..1 and shifts them towards white or black.
 */
#include "skin/generator/colour.h"

namespace skingen {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

// Moves each channel the given share of the way to its target and keeps the opacity: 0.2 becomes
// 0.6 with amount 0.5, and 0.1 with -0.5.
Colour Colour::Lightened(double amount) const {
  const double target = amount > 0 ? 1.0 : 0.0;
  const double t = amount > 0 ? amount : -amount;
  return {r + (target - r) * t, g + (target - g) * t, b + (target - b) * t, a};
}

std::optional<Colour> ParseHexColour(std::string_view text) {
  if (!text.starts_with('#') || (text.size() != 7 && text.size() != 9)) return std::nullopt;
  double channels[4] = {0, 0, 0, 1};
  // Seven characters give three rounds, so the opacity keeps its preset 1; nine give a fourth
  // round that replaces it.
  for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
    int high = HexDigit(text[1 + i * 2]);
    int low = HexDigit(text[2 + i * 2]);
    if (high < 0 || low < 0) return std::nullopt;
    channels[i] = (high * 16 + low) / 255.0;
  }
  return Colour{channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace skingen
