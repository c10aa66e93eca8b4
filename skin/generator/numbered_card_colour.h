#pragma once
// The colour of numbered card n (kind=numbered_card): a flat RGB565 colour from which the number is
// read back, so that a screenshot of the unit tells which card is shown. Cards 0..383 differ;
// the red and blue channels carry n / 32 and green n % 32.
#include <cstdint>
#include <optional>

namespace skingen {

inline constexpr int kNumberedCardCount = 384;

constexpr std::uint16_t NumberedCardColour(int n) {
  const int high = n / 32 % 12;
  const int low = n % 32;
  const int red = 4 + 2 * high;    // 5 bits
  const int green = 12 + low;      // 6 bits
  const int blue = 26 - 2 * high;  // 5 bits
  return static_cast<std::uint16_t>(red << 11 | green << 5 | blue);
}

// The number of the card of that colour, or nothing for a colour no card has.
constexpr std::optional<int> NumberedCardOf(std::uint16_t colour) {
  const int red = colour >> 11, green = colour >> 5 & 63, blue = colour & 31;
  if (red < 4 || (red - 4) % 2 != 0 || green < 12 || green >= 44) return std::nullopt;
  const int n = (red - 4) / 2 * 32 + green - 12;
  if (n >= kNumberedCardCount || NumberedCardColour(n) != colour || blue != 26 - (red - 4)) return std::nullopt;
  return n;
}

}  // namespace skingen
