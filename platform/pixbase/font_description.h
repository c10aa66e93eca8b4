#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace pixbase {

// What a program asks of a font, filled field by field like a logical font of the unit's platform.
// Zero-initialise it and set what matters: CreateTextTexture sets height, width, weight, character
// set 1, quality 5, pitch and family 0x20 and the face name of its language text.
struct FontDescription {
  // > 0: the character cell (ascent plus descent) in pixels; < 0: the em height in pixels;
  // 0: the height handed over with the text.
  std::int32_t height = 0;
  // The average character width in pixels, reached by scaling the face horizontally; 0 keeps the
  // face's own proportions at that height.
  std::int32_t width = 0;
  // Tenths of a degree. Textures are drawn horizontally; other values are ignored.
  std::int32_t escapement = 0;
  std::int32_t orientation = 0;
  // 100 (thin) to 900 (black); 0 means normal (400). From kBoldWeight on the text is bold.
  std::int32_t weight = 0;
  std::uint8_t italic = 0;
  // Not drawn: no caller asks for them.
  std::uint8_t underline = 0;
  std::uint8_t strikeOut = 0;
  // Recorded only: which glyphs to use is decided by the characters of the text.
  std::uint8_t charSet = 0;
  std::uint8_t outPrecision = 0;
  std::uint8_t clipPrecision = 0;
  // kNonAntialiasedQuality draws hard edges; every other value anti-aliases.
  std::uint8_t quality = 0;
  std::uint8_t pitchAndFamily = 0;
  // The face (family) name, zero-terminated, such as u"Tahoma".
  char16_t faceName[32] = {};
};

inline constexpr std::int32_t kNormalWeight = 400;
inline constexpr std::int32_t kBoldWeight = 600;
inline constexpr std::uint8_t kNonAntialiasedQuality = 3;

// The face name up to its terminator (or the end of the field when it has none).
inline std::u16string_view FaceName(const FontDescription& font) {
  std::size_t n = 0;
  while (n < std::size(font.faceName) && font.faceName[n] != 0) ++n;
  return {font.faceName, n};
}

// Copies a face name into the field, cut to fit with its terminator.
inline void SetFaceName(FontDescription& font, std::u16string_view name) {
  const std::size_t n = name.size() < std::size(font.faceName) ? name.size() : std::size(font.faceName) - 1;
  for (std::size_t i = 0; i < std::size(font.faceName); ++i) font.faceName[i] = i < n ? name[i] : u'\0';
}

}  // namespace pixbase
