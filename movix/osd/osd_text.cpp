/*
 * Renders a skin text into an OSD texture slot and, as a separate step, draws the slot at the
 * skin's place. Wording and typeface come from the TextTable entry, while size, weight and colour
 * come from the skin, so a language change needs no other skin entry.
 */
#include "movix/osd/osd_text.h"

#include <algorithm>
#include <string>

#include "movix/movix_texts.h"
#include "platform/pixbase/font_handle.h"
#include "platform/pixbase/osd_window.h"

namespace movix {

int CreateOsdTextTextureSized(const SkinText& text, std::int32_t fontSize, const char16_t* appended,
                              std::uint32_t flags, int slot) {
  const MovixTextEntry* entry = FindOsdEntry(FieldText(text.TextId));
  // Leaves before the slot is touched, so it keeps what it held.
  if (!entry) return 0;
  pixbase::FontDescription font{};
  // Both results are cut to whole numbers, and the width is taken from the cut height: size 24
  // gives height 33 and width 12.
  font.height = static_cast<std::int32_t>(fontSize * 1.4);
  font.width = static_cast<std::int32_t>(font.height * 0.38);
  font.weight = text.Weight;
  font.charSet = 1;
  font.quality = 1;
  font.pitchAndFamily = 0x20;
  pixbase::SetFaceName(font, FieldText(entry->TextFont));
  const pixbase::ScopedTextFont handle(font);

  const std::u16string_view own = FieldText(entry->Text);
  std::u16string line = own == u"@" ? std::u16string() : std::u16string(own);
  if (appended) line += appended;
  // Runs after the append, so underscores in the appended part become spaces too.
  std::replace(line.begin(), line.end(), u'_', u' ');

  const SkinColor& colour = (flags & 1) != 0 ? text.TextColor1 : text.TextColor0;
  // Red is in the lowest byte, the reverse of the OSD palettes: red 255, green 128, blue 0 gives
  // 0x0080FF.
  const std::uint32_t rgb = colour.red | std::uint32_t{colour.green} << 8 | std::uint32_t{colour.blue} << 16;
  OSD_CreateTexture(line.c_str(), handle.get(), font.height, rgb, slot);
  return 1;
}

int CreateOsdTextTexture(const SkinText& text, const char16_t* appended, std::uint32_t flags, int slot) {
  return CreateOsdTextTextureSized(text, text.FontSize, appended, flags, slot);
}

void DrawOsdTextAt(const SkinText& text, int slot) { OSD_DrawTexture(text.x, text.y, slot); }

}  // namespace movix
