#pragma once
// The OSD's texts: a skin TEXT entry rendered into an OSD texture slot and drawn.
#include <cstdint>

#include "framework/skin_records.h"
#include "platform/pixbase/pix_rect.h"

namespace movix {

// Renders the TextTable text of the entry's TextId (empty for "@"), with `appended` after it when
// given, every "_" as " ", in a font FontSize x 1.4 high and 0.38 of that wide, in TextColor1 when
// flags bit 0 is set, else TextColor0, into `slot`. 0 when no entry has the TextId.
int CreateOsdTextTexture(const SkinText& text, const char16_t* appended, std::uint32_t flags, int slot);

// The same with the font size given (the blocked notice's smaller font for language 11).
int CreateOsdTextTextureSized(const SkinText& text, std::int32_t fontSize, const char16_t* appended,
                              std::uint32_t flags, int slot);

// Draws a slot at the entry's place.
void DrawOsdTextAt(const SkinText& text, int slot);

}  // namespace movix
