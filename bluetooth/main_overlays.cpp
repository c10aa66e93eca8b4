// The overlays that every later frame of the main screen draws over its view, in their order: the
// MenuPopup panel, the level or mute, the microcontroller's indicator, its notices, the mirror notice.
#include <cmath>

#include "bluetooth/bt_skin.h"
#include "bluetooth/bt_state.h"
#include "bluetooth/clock_text.h"
#include "bluetooth/main_screen.h"
#include "bluetooth/screen_draw.h"
#include "platform/pixbase/text_texture.h"

namespace bluetooth {
namespace {

constexpr int POPUP_MUSIC_SLOT = 12;
constexpr int POPUP_FIRST_SLOT = 13;
constexpr int POPUP_SECOND_SLOT = 14;
constexpr int OVERLAY_SLOT = 23;
constexpr int MIRROR_FIRST_SLOT = 24;
constexpr int MIRROR_SECOND_SLOT = 25;
constexpr std::size_t MCU_INDICATOR = 19;
constexpr std::size_t MCU_NOTICE = 22;
constexpr std::uint8_t NO_INDICATOR = 0xFF;
constexpr std::uint8_t VOLUME_SHOWN = 0x40;
constexpr std::uint8_t VOLUME_MUTED = 0x80;
constexpr std::int32_t MIRROR_NOTICE_X = 217;
constexpr std::int32_t MIRROR_NOTICE_Y = 99;
constexpr std::int32_t MIRROR_NOTICE_RIGHT = 603;

// Compares the whole state with 1, so a link state of 3, with bit 1 also set, does not count as
// connected here.
bool MusicConnected() { return Bt().MainView == MusicView && Bt().MusicLinkState == 1; }

// The text is rendered into its texture slot and then drawn from it. With release the slot is
// given back at once; without it the texture stays until the slot is released elsewhere.
void DrawPopupRow(std::uint16_t* buffer, int slot, int text, const PixRect& rect, bool release) {
  RenderSlot(slot, Skin().Texts[16], LanguageText(text));
  DrawSlot(buffer, rect, 0, slot);
  if (release) DD_ReleaseTexture(slot);
}

// Button numbers count from 1 and the skin's array from 0, so button 31 is Buttons1[30]. Button 48
// lights up under the same condition that makes DrawMenuPopupPanel show the third row.
void DrawPopupHighlight(std::uint16_t* buffer) {
  const BtSkin& skin = Skin();
  switch (Bt().Pages.HighlightButton) {
    case 31: DrawIcon(buffer, skin.Buttons1[30]); break;
    case 32: DrawIcon(buffer, skin.Buttons1[31]); break;
    case 48:
      if (MusicConnected()) DrawIcon(buffer, skin.Buttons1[47]);
      break;
    default: break;
  }
}

void DrawLevel(std::uint16_t* buffer, std::uint8_t volume) {
  const BtSkin& skin = Skin();
  const SkinText& text = skin.Texts[17];
  const SkinIcon& panel = skin.Icons[25];
  const SkinIcon& segment = skin.Icons[26];
  // The low six bits hold the level; the two bits above are the shown and muted flags. A byte of
  // 0x59 means shown, level 25.
  const unsigned level = volume & 0x3F;
  RenderSlot(OVERLAY_SLOT, text, TwoDigits(level));
  DrawIcon(buffer, panel);
  // Integer arithmetic stretches 50 steps over 56 segments: level 25 gives 28 segments and level
  // 50 gives 56. They stand 6 pixels apart, and the segment's skin position counts from the
  // panel's corner.
  for (unsigned k = 0; k < level * 56 / 50; ++k) {
    DrawImage(buffer, segment.Name, panel.x + segment.x + 6 * static_cast<std::int32_t>(k), panel.y + segment.y, 0);
  }
  // The box grows with the font: size 20 at y 100 gives 28 + 100 + 10, a bottom of 138.
  const auto bottom = static_cast<std::int32_t>(std::trunc(text.FontSize * 1.4 + text.y + 10.0));
  DrawSlot(buffer, {text.x, text.y, text.x + 100, bottom}, 0, OVERLAY_SLOT);
}

// Codes 4 and 5 share an icon, as do 7 and 8. From 9 on there is none, and the caller has to
// handle the null pointer.
const SkinIcon* IndicatorIcon(unsigned m) {
  static constexpr int ICONS[] = {29, 30, 31, 32, 33, 33, 34, 35, 35};
  return m < std::size(ICONS) ? &Skin().Icons[static_cast<std::size_t>(ICONS[m])] : nullptr;
}

void DrawIndicator(std::uint16_t* buffer) {
  const BtState& bt = Bt();
  const BtSkin& skin = Skin();
  const std::uint8_t indicator = bt.Status.McuBytes[MCU_INDICATOR];
  // The test uses the whole byte, before the mask: 0xFF would otherwise pass as code 15 and draw
  // the backing icon.
  if (indicator == NO_INDICATOR) return;
  if (bt.Status.McuBytes[MCU_CLOCK_HOUR] == 0 && bt.Status.McuBytes[MCU_CLOCK_MINUTE] == 0) return;
  DrawIcon(buffer, skin.Icons[0], 0);
  const unsigned m = indicator & 0x0F;
  // Codes 0 to 9 map to texts 47 to 56 and code 11 to text 62; -1 means no text. For 0x13 the code
  // is 3, which gives text 50 and icon 32. Code 9 has a text but no icon.
  const int text = m <= 9 ? 47 + static_cast<int>(m) : m == 11 ? 62 : -1;
  if (text >= 0) {
    RenderSlot(OVERLAY_SLOT, skin.Texts[2], LanguageText(text));
    DrawSlot(buffer, TextBox(skin.Texts[18].x, skin.Texts[18].y - 8, 200, 18), 0, OVERLAY_SLOT);
  }
  if (const SkinIcon* icon = IndicatorIcon(m)) {
    DrawIcon(buffer, *icon);
  } else if (m == 11) {
    DrawFlag(buffer, skin.Flags[9], (bt.HidLinkUp & 1) != 0 && (bt.MirrorDisplayUp & 1) != 0 ? 1 : 0);
  }
}

void DrawMcuNotice(std::uint16_t* buffer) {
  const std::uint8_t notice = Bt().Status.McuBytes[MCU_NOTICE];
  if (notice < 0xF1 || notice > 0xF3) return;
  const BtSkin& skin = Skin();
  const SkinIcon& box = skin.Icons[28];
  DrawIcon(buffer, box);
  // 0xF1, 0xF2 and 0xF3 select texts 57, 58 and 59.
  RenderSlot(OVERLAY_SLOT, skin.Texts[1], LanguageText(57 + (notice - 0xF1)));
  DrawSlot(buffer, {box.x + 5, box.y + 140, box.x + 203, box.y + 198}, 1, OVERLAY_SLOT);
}

void DrawMirrorNotice(std::uint16_t* buffer) {
  BtState& bt = Bt();
  PageState& p = bt.Pages;
  if ((bt.MirrorDisplayUp & 1) == 0 || (bt.HidLinkUp & 1) == 0 || (bt.DataLinkUp & 1) == 0 || p.MirrorNoticeShown != 1) {
    return;
  }
  ++p.MirrorNoticeStep;
  // The step counts painted frames, not time. The notice ends on its tenth frame, or from the
  // third on if a button is highlighted. The frame that ends it still draws it, since only the
  // next call sees MirrorNoticeShown at 0.
  if (p.MirrorNoticeStep % 10 == 0 || (p.HighlightButton != 0 && p.MirrorNoticeStep > 2)) {
    p.MirrorNoticeShown = 0;
    p.MirrorNoticeStep = 0;
  }
  const BtSkin& skin = Skin();
  const SkinIcon& box = skin.Icons[28];
  DrawIconAt(buffer, skin.Icons[8], MIRROR_NOTICE_X, MIRROR_NOTICE_Y);
  DrawFlagAt(buffer, skin.Flags[9], 1, skin.Flashes[4].x, skin.Flashes[4].y);
  RenderSlot(MIRROR_FIRST_SLOT, skin.Texts[20], LanguageText(66));
  DrawSlot(buffer, {MIRROR_NOTICE_X, box.y + 140, MIRROR_NOTICE_RIGHT, box.y + 198}, 1, MIRROR_FIRST_SLOT);
  RenderSlot(MIRROR_SECOND_SLOT, skin.Texts[20], LanguageText(67));
  DrawSlot(buffer, {MIRROR_NOTICE_X, 120, MIRROR_NOTICE_RIGHT, 178}, 1, MIRROR_SECOND_SLOT);
}

}  // namespace

void DrawMenuPopupPanel(std::uint16_t* buffer, bool firstPaint) {
  BtState& bt = Bt();
  const BtSkin& skin = Skin();
  const SkinIcon& popup = skin.Icons[9];
  const SkinIcon& line = skin.Icons[10];
  DrawIcon(buffer, popup);
  for (const std::int32_t below : {0, 80, 160}) DrawIconAt(buffer, line, line.x, line.y + below);
  // The highlight goes on before the row texts, so that it does not cover them.
  if (!firstPaint && bt.PenIsDown == 1) DrawPopupHighlight(buffer);
  const std::int32_t left = popup.x + 20;
  const std::int32_t right = popup.x + 320;
  DrawPopupRow(buffer, POPUP_FIRST_SLOT, firstPaint ? 17 : 15, {left, line.y - 60, right, line.y + 1}, firstPaint);
  DrawPopupRow(buffer, POPUP_SECOND_SLOT, 16, {left, line.y + 20, right, line.y + 99}, firstPaint);
  // The third row's slot is released in every frame, so nothing is left in it when the music link
  // goes down and the row is no longer drawn.
  if (!firstPaint && MusicConnected()) {
    const SkinIcon& row = skin.Buttons1[47];
    DrawPopupRow(buffer, POPUP_MUSIC_SLOT, 61, {left, row.y + 20, right, row.y + 99}, true);
  }
}

void DrawMainOverlays(std::uint16_t* buffer) {
  BtState& bt = Bt();
  if (bt.Pages.MenuPopup != 0) {
    DrawMenuPopupPanel(buffer, false);
    // Cleared only after the panel is drawn, and before DrawMirrorNotice and ClosingSteps read it:
    // with the pen up and the popup open, they see no highlighted button.
    if (bt.PenIsDown == 0) bt.Pages.HighlightButton = 0;
  }
  const std::uint8_t volume = bt.Status.McuBytes[MCU_VOLUME_BYTE];
  // The level takes precedence: a byte with both flags set draws the level and not the mute icon.
  if ((volume & VOLUME_SHOWN) != 0) {
    DrawLevel(buffer, volume);
  } else if ((volume & VOLUME_MUTED) != 0) {
    DrawIcon(buffer, Skin().Icons[27]);
  }
  DrawIndicator(buffer);
  DrawMcuNotice(buffer);
  DrawMirrorNotice(buffer);
}

}  // namespace bluetooth
