/*
 * Builds the texts and draws the parts that several phone pages share. The functions read the
 * name, number, highlight and view from BtState and the places from the skin. Drawing a notice box
 * expects its texts to be rendered into the notice slots beforehand, as PrepareDialTexts does.
 */
#include <algorithm>

#include "bluetooth/bt_skin.h"
#include "bluetooth/phone/phone_parts.h"
#include "bluetooth/phone/phone_text.h"
#include "bluetooth/screen_draw.h"
#include "platform/pixbase/code_page.h"

namespace bluetooth {

std::u16string TitleWithName(int suffix) {
  std::u16string title = LanguageText(37) + Utf16Field(Bt().Status.PhoneName, sizeof Bt().Status.PhoneName);
  if (suffix != 0) title += LanguageText(suffix);
  // Underscores become spaces in the whole title, the fixed language texts included.
  std::replace(title.begin(), title.end(), u'_', u' ');
  return title;
}

std::u16string NameLineText() {
  const PageState& p = Bt().Pages;
  std::u16string name = Utf16Field(p.CallerNameCopy, sizeof p.CallerNameCopy);
  if (!name.empty()) return name;
  // The extra zero byte ends a number that fills its field completely.
  char number[sizeof p.DialNumberCopy + 1] = {};
  std::copy(std::begin(p.DialNumberCopy), std::end(p.DialNumberCopy), number);
  char16_t converted[sizeof number] = {};
  MByteToWChar(number, converted, 0);
  return converted;
}

// Every call moves the animation one step, so its speed follows the number of draws. The 16 frames
// lie six to a flash: frame 13 is cell 1 of Flashes[6], and after frame 15 it starts again at 0.
void DrawBusyFrame(std::uint16_t* buffer, std::int32_t dx, std::int32_t dy) {
  PageState& p = Bt().Pages;
  const std::uint32_t frame = p.BusyFrame % 16;
  const SkinFlash& flash = Skin().Flashes[4 + frame / 6];
  DrawFlashAt(buffer, flash, static_cast<int>(frame % 6), flash.x + dx, flash.y + dy);
  p.BusyFrame = frame < 15 ? frame + 1 : 0;
}

void DrawNoticeBox(std::uint16_t* buffer, bool secondLine, bool busy) {
  const BtSkin& skin = Skin();
  DrawIcon(buffer, skin.Icons[21]);
  if (busy) DrawBusyFrame(buffer);
  DrawSlot(buffer, TextBox(skin.Texts[14].x, skin.Texts[14].y, 204, 14), 1, NOTICE_SLOT);
  if (secondLine) DrawSlot(buffer, TextBox(skin.Texts[15].x, skin.Texts[15].y, 204, 15), 1, SECOND_NOTICE_SLOT);
}

// The pressed look lasts as long as the pen stays down.
void ClearHighlightOnPenUp() {
  if (Bt().PenIsDown == 0) Bt().Pages.HighlightButton = 0;
}

// The current view's tab is drawn unless the other tab is being pressed, which then takes its
// place; view codes other than 1 and 2 draw no tab.
void DrawProfileTabs(std::uint16_t* buffer) {
  const BtSkin& skin = Skin();
  const SkinIcon& phoneTab = skin.Buttons1[4];
  const SkinIcon& musicTab = skin.Buttons1[7];
  const std::uint32_t highlight = Bt().Pages.HighlightButton;
  switch (Bt().Status.ViewCode) {
    case 1:
      if (highlight == 8) {
        DrawFlashAt(buffer, skin.Flashes[11], 1, musicTab.x, musicTab.y);
      } else {
        DrawFlashAt(buffer, skin.Flashes[10], 1, phoneTab.x, phoneTab.y);
      }
      break;
    case 2:
      if (highlight == 5) {
        DrawFlashAt(buffer, skin.Flashes[10], 1, phoneTab.x, phoneTab.y);
      } else {
        DrawFlashAt(buffer, skin.Flashes[11], 1, musicTab.x, musicTab.y);
      }
      break;
    default: break;
  }
}

}  // namespace bluetooth
