/*
 * Draws the upgrade screen in two kinds of pass, chosen by ScreenDrawn. The first pass frees the
 * old textures, makes the title and draws the still parts into the GUI buffer; later passes draw
 * the whole picture again with the current percent or the card notice and show it. Each pass sets
 * RedrawFlag, which keeps the animation and the percent moving. The figures come from Upgrade(),
 * where the upgrade run updates them.
 */
#include "bluetooth/upgrade/draw_upgrade_screen.h"

#include <cstdio>
#include <string>

#include "bluetooth/bt_skin.h"
#include "bluetooth/bt_state.h"
#include "bluetooth/init_app.h"
#include "bluetooth/phone/phone_parts.h"
#include "bluetooth/upgrade/upgrade_state.h"
#include "framework/skin_text_texture.h"
#include "framework/theme_colours.h"
#include "platform/pixbase/background.h"
#include "platform/pixbase/brush_rect.h"
#include "platform/pixbase/draw_image.h"
#include "platform/pixbase/surfaces.h"
#include "platform/pixbase/screen_image.h"
#include "platform/pixbase/text_texture.h"

namespace bluetooth {
namespace {

constexpr std::uint32_t DRAW_BLENDED = 0x200;
constexpr std::uint16_t TEXTURE_BACKGROUND = 0x4208;

void Draw(std::uint16_t* buffer, const char16_t* name, int x, int y) {
  const std::u16string_view view(name);
  // A skin entry that is empty or "@" stands for no picture.
  if (view.empty() || view == u"@") return;
  DD_DrawUiObject(buffer, 0, name, x, y, DRAW_BLENDED);
}

// A text box (x, y, w, T): as tall as T's font and 8 pixels more.
PixRect TextBox(int x, int y, int w, const SkinText& text) {
  // The sum is cut to whole pixels: font size 20 at y 100 gives a bottom edge of 136.
  return {x, y, x + w, static_cast<int>(text.FontSize * 1.4 + y + 8.0)};
}

void DrawFrame(std::uint16_t* buffer) {
  const BtSkin& skin = Skin();
  Bg_DrawUiObject(buffer, DisplayObjects().BackgroundBuffer);
  Draw(buffer, skin.Icons[0].Name, 0, 0);
  Draw(buffer, skin.Flags[0].Name0, skin.Flags[0].x, skin.Flags[0].y);
  Draw(buffer, skin.Flags[1].Name0, skin.Flags[1].x, skin.Flags[1].y);
}

void DrawTitle(std::uint16_t* buffer) {
  const SkinText& t = Skin().Texts[1];
  DD_DrawTexture(buffer, TextBox(t.x, t.y - 6, 300, t), 0, SLOT_UPGRADE_TITLE);
}

void DrawBusyAndBar(std::uint16_t* buffer, std::uint32_t percent) {
  const BtSkin& skin = Skin();
  BtState& bt = Bt();
  const SkinIcon& box = skin.Icons[21];
  Draw(buffer, box.Name, box.x, box.y);
  DrawBusyFrame(buffer);
  const SkinIcon& track = skin.Icons[36];
  const SkinIcon& start = skin.Icons[37];
  const SkinIcon& end = skin.Icons[38];
  Draw(buffer, track.Name, track.x, track.y);
  Draw(buffer, start.Name, start.x, start.y);
  // The bar's end moves with the percent: at 50 it lies 50 * 453 / 100 = 226 pixels right of the
  // start picture.
  const int e = start.x + static_cast<int>(percent) * UPGRADE_BAR_PIXELS / 100;
  const std::uint32_t theme = bt.Config.ColourIndex;
  // A colour index beyond the table leaves the bar unfilled instead of reading past the table.
  if (theme < THEME_COLOUR_COUNT) DD_BrushRect(buffer, {start.x + 6, start.y + 1, e + 11, start.y + 13}, THEME_COLOURS[theme]);
  Draw(buffer, end.Name, e, end.y);
}

}  // namespace

std::uint32_t UpgradePercentOf(std::uint32_t progress, std::uint32_t size, bool done) {
  if (done) return 100;
  if (size == 0) return 0;
  // The product is taken in 64 bits, as 32 would overflow above 42,949,672 bytes. The result is
  // rounded down: 2999 of 3000 gives 99.
  return static_cast<std::uint32_t>(std::uint64_t{progress} * 100 / size);
}

void DrawBtUpgradeScreen() {
  BtState& bt = Bt();
  UpgradeState& up = Upgrade();
  const BtSkin& skin = Skin();
  if (bt.ScreenDrawn == 0) {
    DD_ReleaseAllTexture();
    DD_SetTextureBgColor(TEXTURE_BACKGROUND);
    DD_ReleaseTexture(SLOT_UPGRADE_TITLE);
    CreateTextTexture(skin.Texts[3], u"Upgrade BT", 1, SLOT_UPGRADE_TITLE);
    std::uint16_t* buffer = DD_GetGuiBuffer();
    DD_SaveScreenImage(buffer);
    DrawFrame(buffer);
    DrawTitle(buffer);
    bt.ScreenDrawn = 1;
    bt.RedrawFlag = 1;  // the next paint shows it
    return;
  }
  const bool waits = bt.UpgradeWaitsForCard == 1;
  up.UpgradePercent = UpgradePercentOf(up.UpgradeProgress, up.UpgradeImageSize, up.UpgradeDone != 0);
  // The text changes between paints, so its texture is made anew each time.
  DD_ReleaseTexture(SLOT_UPGRADE_TEXT);
  char percent[16];
  std::snprintf(percent, sizeof percent, "%02u%%", up.UpgradePercent);
  // The digits and the percent sign are ASCII, so each char widens directly to one char16_t.
  const std::u16string text = waits ? u"Please insert the SD card !" : std::u16string(percent, percent + std::char_traits<char>::length(percent));
  CreateTextTexture(skin.Texts[3], text.c_str(), 1, SLOT_UPGRADE_TEXT);
  std::uint16_t* buffer = DD_GetBufferAddr();
  DrawFrame(buffer);
  if (!waits) DrawBusyAndBar(buffer, up.UpgradePercent);
  DrawTitle(buffer);
  const SkinText& t = skin.Texts[14];
  // The notice is longer than a percent and gets the wider box.
  DD_DrawTexture(buffer, TextBox(t.x, t.y, waits ? 324 : 204, t), 1, SLOT_UPGRADE_TEXT);
  bt.RedrawFlag = 1;  // the animation goes on
  DD_ReleaseBuffer();
  DD_Show();
  bt.ScreenDrawn = 1;
}

}  // namespace bluetooth
