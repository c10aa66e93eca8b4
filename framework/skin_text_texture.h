#pragma once
// Text textures of skin texts: a SkinText's id is looked up in the program's TextTable, and the
// text is rendered in the entry's font face, at the record's size, weight and colour, into a
// numbered texture slot of the display library.

#include <cstdint>
#include <span>
#include <string>

#include "framework/skin_records.h"
#include "platform/pixbase/font_description.h"

// The table CreateTextTexture looks texts up in: the program's TextTable, set once at start-up before
// the program's threads run, and loaded in place on every language change.
void UseTextTable(std::span<const TextEntry> table);

// The text an entry shows: its Text with every "_" as a space, nothing for a Text of exactly "@".
// An override text (a clock reading, say) replaces it whole, drawn as it stands.
std::u16string TextToDraw(const TextEntry& entry, const char16_t* overrideText);

// The font of a skin text in the entry's face: height FontSize x 1.4 and width FontSize x 0.38, each
// cut to a whole number, the width then scaled by widthPercent (integer arithmetic); the record's
// weight, character set 1, quality 5, pitch and family 0x20.
pixbase::FontDescription TextFontFor(const SkinText& skinText, const TextEntry& entry, int widthPercent = 100);

// TextColor1 when flags bit 0 is set, else TextColor0, as 0x00BBGGRR.
std::uint32_t TextColourFor(const SkinText& skinText, int flags);

// Renders the skin text into `slot`: 0 when its TextId is in no entry of the table (nothing is made
// and the slot keeps what it held), else 1, also for an empty text, which makes no texture.
int CreateTextTexture(const SkinText& skinText, const char16_t* overrideText, int flags, int slot);
// The same with the font's width scaled by a percentage.
int CreateTextTextureWidth(const SkinText& skinText, const char16_t* overrideText, int flags, int slot,
                           int widthPercent);

// The same with a font of the given height and width (the program's own size rules); the record's
// weight, character set 1, quality 5, pitch and family 0x20 as above.
int CreateTextTextureSized(const SkinText& skinText, const char16_t* overrideText, int flags, int slot,
                           std::int32_t height, std::int32_t width);

// What makes the texture: by default a font created from the description and the display library's
// DD_CreateTexture. Tests put their own in its place (before any thread draws); null restores the
// default.
using TextTextureMaker = int (*)(const char16_t* text, const pixbase::FontDescription& font, int fontHeight,
                                 std::uint32_t colour, int slot);
void SetTextTextureMaker(TextTextureMaker maker);
