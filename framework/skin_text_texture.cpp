/*
 * Turns a skin's TEXT record into a texture in a slot. The record's id is looked up in the current
 * language table; the entry gives the words and the font face, the record the size, weight and
 * colours. The public creators differ only in how they get height and width, and all end in
 * CreateTexture. The table is held as a span, so its storage must outlive its use here.
 */
#include "framework/skin_text_texture.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "framework/language_text.h"
#include "platform/pixbase/font_handle.h"
#include "platform/pixbase/text_texture.h"

namespace {

// Both are set before the program's threads start (and by tests) and only read afterwards.
std::span<const TextEntry> currentTable;
// Null means that the display library draws the texture.
TextTextureMaker currentMaker = nullptr;

int MakeWithDisplayLibrary(const char16_t* text, const pixbase::FontDescription& font, int fontHeight,
                           std::uint32_t colour, int slot) {
  const pixbase::ScopedTextFont handle(font);
  return DD_CreateTexture(text, handle.get(), fontHeight, colour, slot);
}

// value x factor cut toward zero; sizes from a damaged file are held within 32 bits.
std::int32_t Scaled(std::int32_t value, double factor) {
  // Clamped before the cast, because converting a double outside the 32-bit range is undefined. A
  // FontSize of 24 gives the height 33 (33.6) and the width 9 (9.12).
  const double scaled = std::trunc(value * factor);
  return static_cast<std::int32_t>(std::clamp(scaled, double{std::numeric_limits<std::int32_t>::min()},
                                              double{std::numeric_limits<std::int32_t>::max()}));
}

// Works on a width already cut to a whole number, so the cuts add up: FontSize 20 gives 7 (7.6),
// and 150 percent of that is 10, not 11. The product is 64-bit so that it can't overflow.
std::int32_t Percent(std::int32_t value, int percent) {
  const std::int64_t scaled = std::int64_t{value} * percent / 100;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(scaled, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

int CreateTexture(const SkinText& skinText, const char16_t* overrideText, int flags, int slot,
                  std::int32_t height, std::int32_t width) {
  const TextEntry* entry = FindTextEntry(currentTable, FieldText(skinText.TextId));
  // The entry is needed even with an override text, as it names the font face. An unknown id is
  // the one case that returns 0.
  if (entry == nullptr) return 0;
  const std::u16string text = TextToDraw(*entry, overrideText);
  // Nothing to draw counts as success, and the maker isn't called for the slot.
  if (text.empty()) return 1;
  pixbase::FontDescription font = TextFontFor(skinText, *entry, 100);
  font.height = height;
  font.width = width;
  (currentMaker ? currentMaker : MakeWithDisplayLibrary)(text.c_str(), font, font.height,
                                                         TextColourFor(skinText, flags), slot);
  return 1;
}

int CreateScaledTexture(const SkinText& skinText, const char16_t* overrideText, int flags, int slot, int widthPercent) {
  return CreateTexture(skinText, overrideText, flags, slot, Scaled(skinText.FontSize, 1.4),
                       Percent(Scaled(skinText.FontSize, 0.38), widthPercent));
}

}  // namespace

void UseTextTable(std::span<const TextEntry> table) { currentTable = table; }

void SetTextTextureMaker(TextTextureMaker maker) { currentMaker = maker; }

std::u16string TextToDraw(const TextEntry& entry, const char16_t* overrideText) {
  // An override is taken as it is: its underscores stay, and "@" is drawn. In the table, a text of
  // just "@" means no text.
  if (overrideText != nullptr) return overrideText;
  const std::u16string_view stored = FieldText(entry.Text);
  if (stored == u"@") return {};
  std::u16string text(stored);
  std::replace(text.begin(), text.end(), u'_', u' ');
  return text;
}

pixbase::FontDescription TextFontFor(const SkinText& skinText, const TextEntry& entry, int widthPercent) {
  pixbase::FontDescription font{};
  font.height = Scaled(skinText.FontSize, 1.4);
  font.width = Percent(Scaled(skinText.FontSize, 0.38), widthPercent);
  font.weight = skinText.Weight;
  font.charSet = 1;
  font.quality = 5;
  font.pitchAndFamily = 0x20;
  pixbase::SetFaceName(font, FieldText(entry.TextFont));
  return font;
}

std::uint32_t TextColourFor(const SkinText& skinText, int flags) {
  // Bit 0 alone picks the colour. Red goes in the lowest byte: 255, 128, 0 becomes 0x0080FF.
  const SkinColor& c = (flags & 1) != 0 ? skinText.TextColor1 : skinText.TextColor0;
  return std::uint32_t{c.red} | std::uint32_t{c.green} << 8 | std::uint32_t{c.blue} << 16;
}

int CreateTextTexture(const SkinText& skinText, const char16_t* overrideText, int flags, int slot) {
  return CreateScaledTexture(skinText, overrideText, flags, slot, 100);
}

int CreateTextTextureWidth(const SkinText& skinText, const char16_t* overrideText, int flags, int slot,
                           int widthPercent) {
  return CreateScaledTexture(skinText, overrideText, flags, slot, widthPercent);
}

int CreateTextTextureSized(const SkinText& skinText, const char16_t* overrideText, int flags, int slot,
                           std::int32_t height, std::int32_t width) {
  // Height and width go through unscaled; the record's FontSize has no effect on them.
  return CreateTexture(skinText, overrideText, flags, slot, height, width);
}
