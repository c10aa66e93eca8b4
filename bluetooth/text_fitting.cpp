/*
 * Picks the size at which a text becomes a texture and works out how much of a line can be shown
 * at once. The fitted variant chooses by Bt().TextLanguage and the sized ones scale
 * record.FontSize, dropping fractions. MarqueeWindow and LineFits both rest on CountNarrowChars,
 * the first over 21 units and the second over the whole text.
 */
#include "bluetooth/text_fitting.h"

#include <cmath>

#include "bluetooth/bt_state.h"
#include "framework/skin_text_texture.h"

namespace bluetooth {
namespace {

constexpr std::uint32_t SLIM_LANGUAGE = 5;
constexpr std::uint32_t SCALED_LANGUAGE = 9;
constexpr std::int32_t FITTED_PERCENT = 80;
// Caps what the window formula would allow: 30 narrow units give 20 + trunc(10.5) = 30 and would
// pass without it.
constexpr std::size_t LONGEST_WHOLE_LINE = 27;

std::int32_t Truncated(double value) { return static_cast<std::int32_t>(std::trunc(value)); }

}  // namespace

int CreateSlimTextTexture(const SkinText& record, const char16_t* replacement, int flags, int slot) {
  return CreateTextTextureSized(record, replacement, flags, slot, Truncated(record.FontSize * 1.36),
                                Truncated(record.FontSize * 0.25));
}

int CreateScaledTextTexture(const SkinText& record, const char16_t* replacement, int flags, int slot,
                            std::int32_t percent) {
  return CreateTextTextureSized(record, replacement, flags, slot, Truncated(record.FontSize * 1.4 * percent * 0.01),
                                Truncated(record.FontSize * 0.38 * percent * 0.01));
}

int CreateFittedTextTexture(const SkinText& record, const char16_t* replacement, int flags, int slot) {
  switch (Bt().TextLanguage) {
    case SLIM_LANGUAGE: return CreateSlimTextTexture(record, replacement, flags, slot);
    case SCALED_LANGUAGE: return CreateScaledTextTexture(record, replacement, flags, slot, FITTED_PERCENT);
    default: return CreateTextTexture(record, replacement, flags, slot);
  }
}

// The <= lets limit + 1 units through, so MarqueeWindow ranges from 20 to 20 + trunc(0.35 x 21) =
// 27.
std::uint32_t CountNarrowChars(const char16_t* text, std::size_t end, std::size_t start, std::size_t limit) {
  std::uint32_t narrow = 0;
  for (std::size_t i = start, taken = 0; i < end && taken <= limit; ++i, ++taken) {
    if ((text[i] & 0xFF00) == 0) ++narrow;
  }
  return narrow;
}

std::uint32_t MarqueeWindow(const char16_t* text, std::size_t length, std::size_t start) {
  return 20 + static_cast<std::uint32_t>(std::trunc(0.35 * CountNarrowChars(text, length, start, 20)));
}

// For 24 units, 12 narrow ones give a window of 24 and fit; 10 give 23 and the line scrolls.
bool LineFits(const char16_t* text, std::size_t length) {
  const auto window = 20 + static_cast<std::size_t>(std::trunc(0.35 * CountNarrowChars(text, length, 0, length)));
  return length <= window && length <= LONGEST_WHOLE_LINE;
}

}  // namespace bluetooth
