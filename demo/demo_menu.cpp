/*
 * Builds one whole menu frame from the show position, language and colour theme held in DemoState.
 * DrawMenu makes the label textures first, then layers picture, box, buttons, highlight and labels
 * into the buffer, each over what came before, so the order of the steps is the stacking order.
 * MenuTextPlanFor decides which labels a language has; the texture loop and MenuTextRect both ask
 * it, which keeps the slots drawn equal to the slots prepared.
 */
#include "demo/demo_menu.h"

#include "demo/demo_picture.h"
#include "demo/demo_skin.h"
#include "demo/demo_state.h"
#include "framework/skin_text_texture.h"
#include "platform/pixbase/brush_rect.h"
#include "platform/pixbase/picture_pack.h"
#include "platform/pixbase/surfaces.h"
#include "platform/pixbase/text_placement.h"
#include "platform/pixbase/text_texture.h"

namespace demo {
namespace {

constexpr std::uint16_t kWhite = 0xFFFF;
constexpr std::uint16_t kBlack = 0x0000;
constexpr int kTextFlags = 1;    // TextColor1
constexpr int kSpanishSlot0Percent = 90;

bool IsChinese(std::uint32_t language) { return language == 3 || language == 4; }

}  // namespace

// The order matters: the black inside must follow the white bars, because it covers rows 278 to
// 378 of the second bar and leaves just its lower edge white. The corner pieces come last, over
// both.
const std::array<MenuBrush, 27> MENU_BOX_BRUSHES = {{
    {{217, 100, 583, 102}, kWhite}, {{217, 278, 583, 380}, kWhite}, {{210, 107, 212, 373}, kWhite},
    {{588, 107, 590, 373}, kWhite}, {{213, 102, 586, 378}, kBlack}, {{212, 107, 213, 373}, kBlack},
    {{586, 107, 587, 373}, kBlack}, {{211, 105, 213, 108}, kWhite}, {{212, 103, 214, 106}, kWhite},
    {{213, 102, 216, 104}, kWhite}, {{215, 101, 218, 103}, kWhite}, {{214, 104, 215, 105}, kWhite},
    {{586, 103, 588, 106}, kWhite}, {{587, 105, 589, 108}, kWhite}, {{582, 101, 585, 102}, kWhite},
    {{584, 102, 587, 103}, kWhite}, {{585, 104, 586, 105}, kWhite}, {{211, 372, 213, 375}, kWhite},
    {{212, 374, 214, 377}, kWhite}, {{213, 376, 216, 378}, kWhite}, {{215, 377, 218, 379}, kWhite},
    {{214, 375, 215, 376}, kWhite}, {{586, 374, 588, 377}, kWhite}, {{587, 372, 589, 375}, kWhite},
    {{582, 377, 585, 379}, kWhite}, {{584, 376, 587, 378}, kWhite}, {{585, 375, 586, 376}, kWhite},
}};

// Slots 0 and 3 are the two lines of button 1, slots 1 and 4 those of button 2. Language 3 leaves
// slots 0, 1, 2 and 5; language 2 drops just slot 3 and narrows slot 0. A language of 0 or above 4
// keeps all six at full width.
MenuTextPlan MenuTextPlanFor(std::uint32_t language) {
  MenuTextPlan plan{{true, true, true, true, true, true}, 100};
  if (language >= 1 && language <= 4) plan.rendered[3] = false;
  if (IsChinese(language)) plan.rendered[4] = false;
  if (language == 2) plan.slot0WidthPercent = kSpanishSlot0Percent;
  return plan;
}

std::optional<PixRect> MenuTextRect(int slot, std::uint32_t language) {
  // The range test stands first so that a bad slot never indexes the plan's array.
  if (slot < 0 || slot > 5 || !MenuTextPlanFor(language).rendered[static_cast<std::size_t>(slot)]) return std::nullopt;
  const auto& texts = Skin().Texts;
  const SkinText& t1 = texts[1];
  const SkinText& t2 = texts[2];
  const SkinText& t3 = texts[3];
  const SkinText& t6 = texts[6];
  // A label of one line stands at the height of button 3's; one of two lines starts 10 higher.
  const bool oneLineFirst = language >= 1 && language <= 4;
  switch (slot) {
    case 0: {
      // In the two-line case the lines' rectangles overlap: the first runs from y - 10 to y + 46,
      // the second from y + 16 to y + 72, their tops 26 apart.
      const int top = oneLineFirst ? t3.y : t1.y - 10;
      return PixRect{t1.x + 6, top, t1.x + 120, top + 56};
    }
    case 1: {
      // Languages 1 and 2 have one line on button 1 but still two on button 2, so this test is
      // narrower than the one for slot 0.
      const int top = IsChinese(language) ? t3.y : t2.y - 10;
      return PixRect{t2.x + 6, top, t2.x + 120, top + 56};
    }
    case 2: return PixRect{t3.x + 6, t3.y, t3.x + 120, t3.y + 56};
    case 3: return PixRect{t1.x + 6, t1.y + 16, t1.x + 120, t1.y + 72};
    case 4: return PixRect{t2.x + 6, t2.y + 16, t2.x + 120, t2.y + 72};
    default: return PixRect{t6.x + 6, t6.y, t6.x + 386, t6.y + 214};
  }
}

HighlightImage HighlightFor(std::uint32_t colourIndex) {
  // Themes 0 to 5 map to three records of two images: 3 gives record 1, image 1. From 6 up the
  // record falls back to 0, which keeps the index inside the skin's FLAG array, so 7 gives record
  // 0, image 1.
  const std::uint32_t flag = colourIndex / 2;
  return {flag > 2 ? 0 : static_cast<int>(flag), static_cast<int>(colourIndex % 2)};
}

void DrawMenu() {
  DemoState& state = Demo();
  const DemoSkin& skin = Skin();
  const std::uint32_t language = state.LanguageIndex;

  DD_ReleaseAllTexture();
  const MenuTextPlan plan = MenuTextPlanFor(language);
  for (int slot = 0; slot < 6; ++slot) {
    if (!plan.rendered[static_cast<std::size_t>(slot)]) continue;
    // Slot n takes its text from record n + 1; record 0 is not used by the menu.
    const SkinText& text = skin.Texts[static_cast<std::size_t>(slot) + 1];
    if (slot == 0 && plan.slot0WidthPercent != 100) {
      CreateTextTextureWidth(text, nullptr, kTextFlags, slot, plan.slot0WidthPercent);
    } else {
      CreateTextTexture(text, nullptr, kTextFlags, slot);
    }
  }

  std::uint16_t* buffer = DD_GetBufferAddr();
  // The step after the last picture leaves ShowFrame at 368. It must wrap before the lookup, since
  // PictureName still accepts 368 to 371. The pass returns to 0 with it, so that the repeated
  // passages play again.
  if (state.ShowFrame >= SHOW_PICTURES) {
    state.ShowFrame = 0;
    state.ShowLoopPass = 0;
  }
  DrawPicture(buffer, state.ShowFrame);

  for (const MenuBrush& brush : MENU_BOX_BRUSHES) DD_BrushRect(buffer, brush.rect, brush.colour);
  for (const SkinFlag& flag : skin.Flags)
    Demo_DrawUiObject(buffer, skin.Icons[0].Name, Objects().DataFile, flag.x, flag.y, 0);

  if (const std::uint32_t pressed = state.MenuHighlight; pressed >= 1 && pressed <= DEMO_FLAGS) {
    const HighlightImage image = HighlightFor(state.ColourIndex);
    // The image comes from the theme's record, the position from the pressed button's: theme 4
    // with button 1 pressed draws Name0 of record 2 at the place of record 0.
    const SkinFlag& source = skin.Flags[static_cast<std::size_t>(image.flag)];
    const SkinFlag& place = skin.Flags[pressed - 1];
    Demo_DrawUiObject(buffer, image.image == 0 ? source.Name0 : source.Name1, Objects().DataFile, place.x, place.y,
                      0);
  }

  for (int slot = 0; slot < 6; ++slot)
    if (const auto rect = MenuTextRect(slot, language)) DD_DrawTexture(buffer, *rect, pixbase::kPlaceCentred, slot);

  DD_ReleaseBuffer();
  DD_Show();
}

}  // namespace demo
