// The start page of a phone that is not linked and has no paired list: its texts appear on the
// second frame after the link went down; the search key in the middle of its box with the texts
// around it.
#include "bluetooth/bt_skin.h"
#include "bluetooth/phone/phone_parts.h"
#include "bluetooth/screen_draw.h"

namespace bluetooth {

void PrepareStartPageTexts() {
  BtState& bt = Bt();
  PageState& p = bt.Pages;
  if (PairedListOn() || bt.Views.TextureSet == TexturesStartPage || CallUp()) return;
  const std::uint32_t before = p.BlinkCounter++;
  if ((before & 1) == 0) return;
  const BtSkin& skin = Skin();
  RenderSlot(TITLE_SLOT, skin.Texts[3], nullptr);
  for (int i = 0; i < 4; ++i) RenderSlot(START_PAGE_FIRST_SLOT + i, skin.Texts[16], LanguageText(32 + i));
  bt.Views.TextureSet = TexturesStartPage;
  p.BlinkCounter = 0;
}

void DrawStartPage(std::uint16_t* buffer, bool firstPaint) {
  const BtSkin& skin = Skin();
  const std::uint32_t highlight = firstPaint ? 0 : Bt().Pages.HighlightButton;
  const SkinIcon& b23 = skin.Buttons1[23];
  const SkinIcon& b24 = skin.Buttons1[24];
  const SkinIcon& box = skin.Icons[8];
  if (!firstPaint) DrawProfileTabs(buffer);
  DrawIconAt(buffer, highlight == 24 ? b24 : b23, b23.x, b23.y);
  DrawIcon(buffer, box);
  DrawIconAt(buffer, highlight == 25 ? b24 : b23, b24.x, b24.y);
  DrawSlot(buffer, {box.x + 5, b24.y - 54, box.x + 391, b24.y}, 1, START_PAGE_FIRST_SLOT);
  DrawSlot(buffer, {b24.x - 198, b24.y, b24.x, b24.y + 54}, 2, START_PAGE_FIRST_SLOT + 1);
  DrawSlot(buffer, {b24.x + 54, b24.y, b24.x + 104, b24.y + 54}, 1, START_PAGE_FIRST_SLOT + 2);
  DrawSlot(buffer, {box.x + 5, b24.y + 54, box.x + 391, b24.y + 108}, 1, START_PAGE_FIRST_SLOT + 3);
}

}  // namespace bluetooth
