/*
 * Draws the volume popup or the mute image, then the numbered indicator, over a finished screen.
 * The overlay byte chooses between the first two, while the indicator comes from the status and is
 * drawn independently. The texts are rendered again on every call, so no cached value has to be
 * kept in step.
 */
#include "setting/status_overlay.h"

#include <cstdio>
#include <string>

#include "framework/skin_text_texture.h"
#include "platform/pixbase/draw_image.h"
#include "platform/pixbase/draw_modes.h"
#include "platform/pixbase/text_placement.h"
#include "platform/pixbase/text_texture.h"
#include "setting/home_skin.h"
#include "setting/setting_state.h"
#include "setting/text_table.h"

namespace setting {
namespace {

// Draws in layers: the popup, the bars on it, then the number. A level below 10 gets a leading
// zero, so 7 shows as "07".
void DrawVolume(std::uint16_t* buffer, int level) {
  const HomeSectionRecords& home = Skin().HomeSection;
  const SkinText& style = home.Text[OVERLAY_TEXT];
  char digits[8];
  std::snprintf(digits, sizeof digits, "%02d", level);
  const std::u16string text(digits, digits + std::char_traits<char>::length(digits));
  DD_ReleaseTexture(VOLUME_TEXT_SLOT);
  CreateTextTexture(style, text.c_str(), 1, VOLUME_TEXT_SLOT);

  const SkinIcon& popup = home.Icon[VOLUME_POPUP_ICON];
  const SkinIcon& bar = home.Icon[VOLUME_BAR_ICON];
  DD_DrawUiObject(buffer, 0, popup.Name, popup.x, popup.y, pixbase::kDrawBlend);
  // Level 25 gives 25 x 56 / 50 = 28 bars, each 6 pixels right of the one before; the largest
  // level the bits allow, 63, gives 70.
  for (int i = 0; i < VolumeBars(level); ++i) {
    DD_DrawUiObject(buffer, 0, bar.Name, popup.x + bar.x + OVERLAY_BAR_PITCH * i, popup.y + bar.y, pixbase::kDrawCopy);
  }
  const PixRect place{style.x, style.y - 6, style.x + 100, style.y - 6 + style.FontSize + 10};
  DD_DrawTexture(buffer, place, pixbase::kPlaceAtCorner, VOLUME_TEXT_SLOT);

  if (Status().Byte32 == 2) {
    const SkinText& extra = Skin().OptionListSection.Text[VOLUME_EXTRA_TEXT];
    DD_ReleaseTexture(VOLUME_EXTRA_TEXT_SLOT);
    CreateTextTexture(extra, nullptr, 1, VOLUME_EXTRA_TEXT_SLOT);
    const PixRect extraPlace{extra.x, extra.y - 6, extra.x + 100, extra.y - 6 + 40};
    DD_DrawTexture(buffer, extraPlace, pixbase::kPlaceAtCorner, VOLUME_EXTRA_TEXT_SLOT);
  }
}

void DrawIndicator(std::uint16_t* buffer, std::uint8_t indicator) {
  const HomeSectionRecords& home = Skin().HomeSection;
  const SkinIcon& icon = home.Icon[INDICATOR_ICON];
  DD_DrawUiObject(buffer, 0, icon.Name, icon.x, icon.y, pixbase::kDrawBlend);
  DD_ReleaseTexture(INDICATOR_TEXT_SLOT);
  // Only the low four bits carry the number. 1 and 2 are shown as they are and everything else as
  // 3.
  const int number = indicator & 0x0F;
  const std::u16string text = EntryText(INDICATOR_TEXT_ENTRY) + (number == 1 ? u" 1" : number == 2 ? u" 2" : u" 3");
  CreateTextTexture(home.Text[OVERLAY_TEXT], text.c_str(), 1, INDICATOR_TEXT_SLOT);
  // The text is centred in a field 198 wide and 56 high that starts 142 below the icon's top.
  const PixRect place{icon.x, icon.y + 142, icon.x + 198, icon.y + 142 + 56};
  DD_DrawTexture(buffer, place, pixbase::kPlaceCentred, INDICATOR_TEXT_SLOT);
}

}  // namespace

void DrawStatusOverlay(std::uint16_t* buffer, std::uint8_t overlay) {
  // Volume wins when both bits are set. 0x59 is 0x40 with level 25.
  if (overlay & OVERLAY_VOLUME) {
    DrawVolume(buffer, overlay & OVERLAY_LEVEL_BITS);
  } else if (overlay & OVERLAY_MUTE) {
    const SkinIcon& mute = Skin().HomeSection.Icon[MUTE_ICON];
    DD_DrawUiObject(buffer, 0, mute.Name, mute.x, mute.y, pixbase::kDrawBlend);
  }
  const std::uint8_t indicator = Status().IndicatorByte;
  if (indicator & INDICATOR_SHOWN) DrawIndicator(buffer, indicator);
}

}  // namespace setting
