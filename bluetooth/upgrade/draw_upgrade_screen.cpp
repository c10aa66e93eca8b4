#include "bluetooth/upgrade/draw_upgrade_screen.h"

#include <cstdio>
#include <string>

#include "bluetooth/bt_skin.h"
#include "bluetooth/bt_state.h"
#include "bluetooth/init_app.h"
#include "bluetooth/phone/phone_parts.h"
#include "bluetooth/screen_draw.h"
#include "bluetooth/upgrade/upgrade_state.h"
#include "framework/theme_colours.h"
#include "platform/pixbase/background.h"
#include "platform/pixbase/brush_rect.h"
#include "platform/pixbase/surfaces.h"
#include "platform/pixbase/screen_image.h"
#include "platform/pixbase/text_texture.h"

namespace bluetooth {
namespace {

constexpr std::uint16_t TEXTURE_BACKGROUND = 0x4208;
constexpr int TEXT_UPGRADE_TITLE = 1;    // section 1 TEXT record of the title's place
constexpr int TEXT_UPGRADE_PERCENT = 14;  // of the percent or the card notice

void DrawFrame(std::uint16_t* buffer) {
  const BtSkin& skin = Skin();
  Bg_DrawUiObject(buffer, DisplayObjects().BackgroundBuffer);
  DrawIconAt(buffer, skin.Icons[0], 0, 0);
  DrawFlag(buffer, skin.Flags[0], 0);
  DrawFlag(buffer, skin.Flags[1], 0);
}

void DrawTitle(std::uint16_t* buffer) {
  const SkinText& t = Skin().Texts[TEXT_UPGRADE_TITLE];
  DrawSlot(buffer, TextBox(t.x, t.y - 6, 300, TEXT_UPGRADE_TITLE), 0, SLOT_UPGRADE_TITLE);
}

void DrawBusyAndBar(std::uint16_t* buffer, std::uint32_t percent) {
  const BtSkin& skin = Skin();
  BtState& bt = Bt();
  DrawIcon(buffer, skin.Icons[21]);
  DrawBusyFrame(buffer);
  const SkinIcon& track = skin.Icons[36];
  const SkinIcon& start = skin.Icons[37];
  const SkinIcon& end = skin.Icons[38];
  DrawIcon(buffer, track);
  DrawIcon(buffer, start);
  const int e = start.x + static_cast<int>(percent) * UPGRADE_BAR_PIXELS / 100;
  const std::uint32_t theme = bt.Config.ColourIndex;
  if (theme < THEME_COLOUR_COUNT) DD_BrushRect(buffer, {start.x + 6, start.y + 1, e + 11, start.y + 13}, THEME_COLOURS[theme]);
  DrawIconAt(buffer, end, e, end.y);
}

}  // namespace

std::uint32_t UpgradePercentOf(std::uint32_t progress, std::uint32_t size, bool done) {
  if (done) return 100;
  if (size == 0) return 0;
  return static_cast<std::uint32_t>(std::uint64_t{progress} * 100 / size);
}

void DrawBtUpgradeScreen() {
  BtState& bt = Bt();
  UpgradeState& up = Upgrade();
  const BtSkin& skin = Skin();
  if (bt.ScreenDrawn == 0) {
    DD_ReleaseAllTexture();
    DD_SetTextureBgColor(TEXTURE_BACKGROUND);
    RenderSlot(SLOT_UPGRADE_TITLE, skin.Texts[3], u"Upgrade BT");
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
  char percent[16];
  std::snprintf(percent, sizeof percent, "%02u%%", up.UpgradePercent);
  const std::u16string text = waits ? u"Please insert the SD card !" : std::u16string(percent, percent + std::char_traits<char>::length(percent));
  RenderSlot(SLOT_UPGRADE_TEXT, skin.Texts[3], text);
  std::uint16_t* buffer = DD_GetBufferAddr();
  DrawFrame(buffer);
  if (!waits) DrawBusyAndBar(buffer, up.UpgradePercent);
  DrawTitle(buffer);
  const SkinText& t = skin.Texts[TEXT_UPGRADE_PERCENT];
  DrawSlot(buffer, TextBox(t.x, t.y, waits ? 324 : 204, TEXT_UPGRADE_PERCENT), 1, SLOT_UPGRADE_TEXT);
  bt.RedrawFlag = 1;  // the animation goes on
  DD_ReleaseBuffer();
  DD_Show();
  bt.ScreenDrawn = 1;
}

}  // namespace bluetooth
