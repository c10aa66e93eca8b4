// Screens 9 and 10 (the AV input with and without video) and 11 and 12 (the iPod without and with
// video): the top bar of the disc bar with their own status line, icon row and lower part.
#include "movix/bars/bar_painters.h"
#include "movix/bars/bar_parts.h"
#include "movix/bars/status_line.h"
#include "movix/movix_skin.h"
#include "movix/movix_state.h"
#include "movix/osd/message_line.h"
#include "movix/osd/osd_core.h"
#include "movix/touch/ipod_control.h"
#include "platform/pixbase/osd_window.h"
#include "platform/sorbel/sorbel.h"

namespace movix {
namespace {

// Compared with >=: a count of 7 still gives no notice, 8 does, provided that no video is shown.
constexpr std::uint32_t NO_SIGNAL_PASSES = 8;
constexpr std::uint32_t AV_MODE_BUTTON = 10, IPOD_MODE_BUTTON = 15;

// The art of the video and the no-video look.
struct Looks {
  int withVideo, withoutVideo;
  int Of(bool video) const { return video ? withVideo : withoutVideo; }
};
constexpr Looks MODE_BUTTON = {380, 0};
// Each pressed look lies 180 to the right of its plain one in the atlas: 380 to 560 and 0 to 180.
constexpr Looks MODE_BUTTON_PRESSED = {560, 180};
constexpr Looks ICON_BLOCK_Y = {2617, 2853};
// The single icons start 37 rows below the top of their block in both looks: 2617 + 37 = 2654 and
// 2853 + 37 = 2890.
constexpr Looks ICON_ROW_Y = {2654, 2890};

// The common start, and the top bar with the status line (or the notice panel in its place).
void TopPart(const StatusBlock& block, const std::u16string& line, std::uint32_t pressed, std::uint32_t modeButton,
             bool modeButtonLit) {
  const MovixState& state = Movix();
  const bool video = state.VideoShown != 0;
  // A pending notice takes the whole top bar: returning here leaves out the clock, the text and
  // the pressed looks too, while the callers still paint their icons and bottom bar.
  if (state.NoticeIndex != NO_VALUE) {
    NoticePanel(7);
    return;
  }
  DrawTopBar(block, ModeButtonArt{MODE_BUTTON.Of(video), false});
  DrawClock(block);
  DrawStatusText(line);
  DrawTopBarPressed(block, pressed);
  // Painted last, over the plain button of DrawTopBar. It needs the mode byte at 2 as well as the
  // press; the iPod also asks for PictureMode 0, while the AV input passes true.
  if (pressed == modeButton && block[0x20] == 2 && modeButtonLit) DrawModeButtonPressed(MODE_BUTTON_PRESSED.Of(video), false);
}

void BeginInputPaint() {
  if (Movix().VideoShown) OSDWin_Clear();
  else FillDark();
}

bool NoVideoNoticeDue() {
  const MovixState& state = Movix();
  return state.NoSignalCount >= NO_SIGNAL_PASSES && state.VideoShown == 0;
}

void IpodIcons(const StatusBlock& media, std::uint32_t pressed, bool controlled, bool video) {
  const MovixSkin& skin = Skin();
  const auto& b = skin.S4Buttons1;
  const int rowY = ICON_ROW_Y.Of(video);
  ShowAtlasAt(0, ICON_BLOCK_Y.Of(video), 284, 101, 484, 36);
  DrawPlayModeIcons(media, rowY, b[9], b[10], b[11]);
  if (!controlled) {
    if (media[0x51] == 1) ShowAtlasBlock(560, rowY, b[14]);
    else if (media[0x51] == 3) ShowAtlasBlock(492, rowY, b[14]);
  }
  constexpr int XS[] = {0, 208, 280, 348, 420};
  // The range test keeps XS within its five entries: button 12 gives x 280 and place b[11]. Button
  // 14 gets no pressed look while controlled.
  if (pressed >= 10 && pressed <= 14 && (pressed != 14 || !controlled)) ShowAtlasBlock(XS[pressed - 10], rowY, b[pressed - 1]);
}

void IpodBottomBar(const StatusBlock& media, std::uint32_t pressed, bool controlled, bool video) {
  const MovixSkin& skin = Skin();
  const auto& b = skin.S4Buttons1;
  ShowAtlasAt(0, 2691, 0, skin.Icons[1].y, 800, 80);
  const int ownX = 64, ownY = ICON_BLOCK_Y.Of(video);
  if (controlled) {
    ShowAtlasBlock(104, 3186, b[4]);
    ShowButtonFromRow(3186, b[5]);
    ShowAtlasBlock(ownX, ownY, b[14]);
  }
  // In this state the buttons come from row 3186, and the early return leaves button 6 as the only
  // one with a pressed look.
  if (controlled && media[0x50] == 5) {
    for (std::size_t k : {4, 6, 7, 8}) ShowAtlasBlock(104, 3186, b[k]);
    if (pressed == 6) ShowButtonFromRow(3267, b[5]);
    ShowAtlasBlock(ownX, ownY, b[14]);
    return;
  }
  // Value 3 keeps the look the row already has; other values cover it. A press of button 8 has to
  // make the same choice, 81 rows further down: 2691 + 81 = 2772 for the row, 973 + 81 = 1054 for
  // the cover.
  if (media[0x50] != 3) ShowAtlasBlock(576, 973, b[7]);
  if (pressed < 5 || pressed > 9) return;
  if (pressed == 5 && controlled) return;
  if (pressed == 6 && controlled) {
    ShowButtonFromRow(3267, b[5]);
    return;
  }
  if (pressed == 8) {
    if (media[0x50] == 3) ShowButtonFromRow(2772, b[7]);
    else ShowAtlasBlock(576, 1054, b[7]);
    return;
  }
  ShowButtonFromRow(2772, b[pressed - 1]);
}

}  // namespace

void DrawAvInputOsd(std::uint32_t pressed) {
  const MovixState& state = Movix();
  const StatusBlock& aux = state.AuxInputStatus;
  const bool video = state.VideoShown != 0;
  BeginInputPaint();
  TopPart(aux, SkinTextString(aux[0x40] == 2 ? 34 : 33), pressed, AV_MODE_BUTTON, true);
  if (aux[0x20] != 2) {
    const auto& b = Skin().Buttons1;
    const int rowY = ICON_ROW_Y.Of(video);
    ShowAtlasAt(140, ICON_BLOCK_Y.Of(video), 424, 101, 344, 36);
    DrawPlayModeIcons(aux, rowY, b[12], b[13], b[14]);
    // Button 5 takes its x from RepeatIconX, so the -1 is not read; a negative x from there means
    // no pressed look.
    constexpr int XS[] = {-1, 208, 280, 348, 420};
    if (pressed >= 5 && pressed <= 9) {
      const int x = pressed == 5 ? RepeatIconX(aux[0x1C]) : XS[pressed - 5];
      if (x >= 0) ShowAtlasBlock(x, rowY, b[pressed + 7]);
    }
  }
  if (NoVideoNoticeDue()) DrawNoSignalNotice(5);
  PresentAndRelease();
}

void DrawIpodScreen(std::uint32_t pressed) {
  const MovixState& state = Movix();
  const StatusBlock& media = state.MediaStatus;
  const bool video = state.VideoShown != 0;
  // Read once and passed on, so that the icons, the notice and the bottom bar of one paint agree.
  const bool controlled = IpodControlStatus() == 1;
  BeginInputPaint();
  std::u16string line;
  if (media[0x55] == 6 || media[0x55] == 7) {
    line = SkinTextString(media[0x55] == 6 ? 12 : 13) + u" ";
  } else {
    // Starts zeroed: a title left that way converts to nothing, and the line is then just "IPod|".
    BoardName title{};
    GetIPODTitle(title.data());
    line = IpodTitleLine(title);
  }
  TopPart(media, line, pressed, IPOD_MODE_BUTTON, state.PictureMode == 0);
  if (media[0x20] != 2) IpodIcons(media, pressed, controlled, video);
  if (NoVideoNoticeDue()) DrawNoSignalNotice(controlled ? 42 : 5);
  else DrawTimeLine(media, false);
  IpodBottomBar(media, pressed, controlled, video);
  PresentAndRelease();
}

}  // namespace movix
