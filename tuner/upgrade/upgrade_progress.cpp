/*
 * Paints the transfer progress of the microcontroller's or Bluetooth image as one full repaint per
 * call. The mode code selects the title, the source of the progress figure and the text format;
 * the figure and FirmwareTotal then give both the percentage and the bar's length. Title and
 * percentage live in two texture slots kept between paints, and the Upgrade() fields record what
 * those slots hold, so text is rendered again only when it must change. Whatever releases or
 * overwrites a slot must therefore also update its field.
 */
#include "tuner/upgrade/upgrade_progress.h"

#include <algorithm>
#include <cstdio>

#include "framework/skin_text_texture.h"
#include "framework/theme_colours.h"
#include "platform/pixbase/background.h"
#include "platform/pixbase/brush_rect.h"
#include "platform/pixbase/surfaces.h"
#include "platform/pixbase/text_texture.h"
#include "tuner/firmware_requests.h"
#include "tuner/radio_skin.h"
#include "tuner/radio_texts.h"
#include "tuner/skin_draw.h"
#include "tuner/status_block.h"
#include "tuner/tuner_screens.h"
#include "tuner/tuner_start.h"
#include "tuner/upgrade/upgrade_state.h"

namespace tuner {
namespace {

constexpr int SLOT_TITLE = 0, SLOT_PERCENT = 1;
constexpr std::size_t MCU_TITLE_ENTRY = 100;
constexpr std::uint32_t ANIMATION_FRAMES = 16;
constexpr int BAR_LEFT = 166;
constexpr std::uint8_t PROGRESS_FAILED = 255;

bool McuTransfer(std::uint8_t mode) { return mode >= 0xA0 && mode <= 0xA2; }

// Block B of the microcontroller's image, or the position of the Bluetooth chunk asked for.
std::uint64_t ProgressFigure(std::uint8_t mode) {
  // The four chunk bytes are joined most significant first: 00 01 02 03 gives 0x00010203, or
  // 66051.
  const StatusBlock& status = Status();
  if (McuTransfer(mode)) return status.McuBlockRequest;
  std::uint64_t position = 0;
  for (int i = 0; i < 4; ++i) position = position << 8 | status.BtChunkRequest[i];
  return position;
}

void RenderTitle(std::uint8_t mode) {
  const SkinText& style = SkinSectionOf(2).Texts[0];
  const std::u16string title =
      McuTransfer(mode) ? TextToDraw(TextTable()[MCU_TITLE_ENTRY], nullptr) : std::u16string(u"Upgrade Bluetooth");
  CreateTextTexture(style, title.c_str(), 1, SLOT_TITLE);
  // Remembered so that the next paint can tell whether the slot's title still suits the mode.
  Upgrade().TitleOfMcu = McuTransfer(mode) ? 1 : 0;
}

void DrawAnimation(std::uint16_t* buffer) {
  const RadioSection& s2 = SkinSectionOf(2);
  UpgradeState& upgrade = Upgrade();
  // Wraps from 15 to 0. The sixteen frames lie in three strips of up to six cells, so frame 13 is
  // cell 1 of Flashes[7]. All strips take the offset of Flashes[5], which keeps the picture in one
  // place.
  const std::uint32_t frame = upgrade.AnimFrame >= ANIMATION_FRAMES - 1 ? 0 : upgrade.AnimFrame + 1;
  upgrade.AnimFrame = frame;
  const SkinIcon& place = s2.Icons[10];
  const SkinFlash& first = s2.Flashes[5];
  DrawFlashImage(buffer, s2.Flashes[5 + frame / 6], static_cast<int>(frame % 6), place.x + first.x, place.y + first.y,
                 DRAW_BLENDED);
}

void DrawBar(std::uint16_t* buffer, std::int32_t fill) {
  const RadioSection& s2 = SkinSectionOf(2);
  const SkinIcon& track = s2.Icons[6];
  const SkinIcon& frame = s2.Icons[7];
  const SkinIcon& knob = s2.Icons[9];
  DrawImageAt(buffer, track.Name, BAR_LEFT, track.y, DRAW_BLENDED);
  DrawImageAt(buffer, frame.Name, BAR_LEFT, frame.y, DRAW_BLENDED);
  // Fill 0 still paints a stub from 172 to 177; the full 453 reaches 630. The knob moves by the
  // same fill.
  DD_BrushRect(buffer, {172, frame.y + 1, fill + 177, frame.y + 13}, ThemeColour(Started().ConfigCopy.ColourIndex));
  DrawImageAt(buffer, knob.Name, fill + BAR_LEFT, knob.y, DRAW_BLENDED);
}

}  // namespace

std::int32_t ProgressPercent(std::uint64_t figure, std::uint64_t total) {
  if (total == 0) return 0;
  // The limit is applied before narrowing, so 300 of 200 gives 150 and is held to 100.
  return static_cast<std::int32_t>(std::min<std::uint64_t>(figure * 100 / total, 100));
}

std::int32_t ProgressBarPixels(std::uint64_t figure, std::uint64_t total) {
  if (total == 0) return 0;
  // Rounds down: 50 of 200 gives 113 pixels.
  return static_cast<std::int32_t>(std::min<std::uint64_t>(figure * PROGRESS_BAR_PIXELS / total, PROGRESS_BAR_PIXELS));
}

std::u16string ProgressText(std::uint8_t modeCode, std::uint64_t figure, std::uint64_t total) {
  const std::int32_t percent = ProgressPercent(figure, total);
  char text[16];
  if (modeCode == 0xA5) {
    // Figure 1234 of 10000 gives 12 and 34, shown as "12.34%". A total of 0 yields percent 0,
    // which skips the division here.
    const auto hundredths =
        percent == 0 || percent == 100 ? 0 : static_cast<int>(figure * 10000 / total % 100);
    std::snprintf(text, sizeof text, "%02d.%02d%%", static_cast<int>(percent), hundredths);
  } else {
    std::snprintf(text, sizeof text, "%02d%%", static_cast<int>(percent));
  }
  return std::u16string(text, text + std::char_traits<char>::length(text));
}

void DrawUpgradeProgress() {
  ScreenState& screens = Screens();
  UpgradeState& upgrade = Upgrade();
  const std::uint8_t mode = screens.CurrentModeCode;
  std::uint16_t* buffer = DD_GetBufferAddr();
  // Entering the screen, or a cleared FirstPaintDone, rebuilds the textures; later paints reuse
  // them.
  if (screens.PaintedScreen != SCREEN_UPGRADE_PROGRESS || screens.FirstPaintDone == 0) {
    screens.PaintedScreen = SCREEN_UPGRADE_PROGRESS;
    screens.FirstPaintDone = 0;
    DD_ReleaseAllTexture();
    upgrade.LastPercent = -1;  // the percentage's slot was released with the rest
    RenderTitle(mode);
  } else if ((Upgrade().TitleOfMcu != 0) != McuTransfer(mode)) {
    RenderTitle(mode);  // a transfer of the other image began without leaving the screen
  }
  const RadioSection& s1 = SkinSectionOf(1);
  const RadioSection& s2 = SkinSectionOf(2);
  // The background goes first because each later layer is drawn over it.
  Bg_DrawUiObject(buffer, Started().BackgroundBuffer);
  DrawImageAt(buffer, s1.Icons[0].Name, 0, 0, DRAW_BLENDED);
  DrawFlag(buffer, s1.Flags[0], 0, DRAW_BLENDED);
  DrawFlag(buffer, s1.Flags[1], 0, DRAW_BLENDED);
  DrawIcon(buffer, s2.Icons[10], DRAW_BLENDED);
  DrawAnimation(buffer);

  const std::uint64_t total = Firmware().FirmwareTotal;
  const SkinIcon& place = s2.Icons[10];
  const PixRect percentRect = {place.x, place.y + 140, place.x + 204, place.y + 204};
  const SkinText& style = s2.Texts[0];
  // A total of 0 leaves out percentage and bar, as there is nothing to measure against.
  if (total != 0) {
    const std::uint64_t figure = ProgressFigure(mode);
    // In the two end modes the slot is for the result word drawn below, while the bar is still
    // painted.
    if (mode != 0xA2 && mode != 0xA6) {
      const std::int32_t percent = ProgressPercent(figure, total);
      if (percent != upgrade.LastPercent || percent == 0) {
        CreateTextTexture(style, ProgressText(mode, figure, total).c_str(), 1, SLOT_PERCENT);
        upgrade.LastPercent = percent;
      }
      DD_DrawTexture(buffer, percentRect, 1, SLOT_PERCENT);
    }
    DrawBar(buffer, ProgressBarPixels(figure, total));
  }
  const SkinText& title = s2.Texts[1];
  DD_DrawTexture(buffer, {title.x, title.y - 6, title.x + 220, title.y - 6 + title.FontSize}, 0, SLOT_TITLE);
  // These modes request another paint, which keeps the animation moving; the end modes do not.
  if (mode == 0xA0 || mode == 0xA1 || mode == 0xA5) screens.RedrawFlag = 1;
  if (total != 0 && (mode == 0xA2 || mode == 0xA6)) {
    const bool failed = mode == 0xA6 && Status().UpgradeProgress == PROGRESS_FAILED;
    CreateTextTexture(style, failed ? u"Failed" : u"OK", 1, SLOT_PERCENT);
    // The result word has replaced the percentage in its slot; -1 matches no percentage, so the
    // next one is rendered afresh.
    upgrade.LastPercent = -1;
    DD_DrawTexture(buffer, percentRect, 1, SLOT_PERCENT);
  }
  screens.FirstPaintDone = 1;
  DD_ReleaseBuffer();
  DD_Show();
}

}  // namespace tuner
