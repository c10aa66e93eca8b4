/*
 * Looks up a TEXT record of the general section to make a texture from it, and later draws that
 * texture by its slot number.
 */
#include "setting/general_section_slots.h"

#include "framework/skin_text_texture.h"
#include "platform/pixbase/text_texture.h"
#include "setting/home_skin.h"

namespace setting {

void DrawSlot(std::uint16_t* buffer, int slot, PixRect rect, int placement) { DD_DrawTexture(buffer, rect, placement, slot); }

void MakeText(int record, const char16_t* text, int slot, int widthPercent) {
  const SkinText& skinText = Skin().GeneralSection.Text[static_cast<std::size_t>(record)];
  // Only a percentage other than 100 is passed on to the width call.
  if (widthPercent == 100) {
    CreateTextTexture(skinText, text, 1, slot);
  } else {
    CreateTextTextureWidth(skinText, text, 1, slot, widthPercent);
  }
}

}  // namespace setting
