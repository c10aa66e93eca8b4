/*
 * Turns pen positions into button ids and ids into commands for the media board. The press test
 * stores the id it accepts, the release test returns the id under the pen, and the action sends
 * that id's command. In both tests a later hit replaces an earlier one, so the order of the checks
 * is their priority. The release test leaves out the press rules on kind 5 and on the top buttons,
 * so its id alone does not show that a press was accepted.
 */
#include "tuner/media_status/media_status_touch.h"

#include "platform/sorbel/sorbel.h"
#include "tuner/command_tables.h"
#include "tuner/media_status/media_status_texts.h"
#include "tuner/now_playing/now_playing_state.h"
#include "tuner/panel/panel_touch.h"
#include "tuner/pen_state.h"
#include "tuner/radio_skin.h"
#include "tuner/status_block.h"

namespace tuner {
namespace {

constexpr std::size_t HOME_ENTRY = 28, DRAWER_ENTRY = 16;
constexpr std::uint32_t FIRST_BAR_ID = 20, DRAWER_ID = 17;
constexpr std::uint8_t KIND_FIRST_ONLY = 5;
constexpr std::int32_t BAR_TOP = 404, BAR_BOTTOM = 476;
constexpr std::int32_t SLIDE_PIXELS = 200;
// These are positions in the command tables and not the bytes sent; the names carry the bytes.
// C40_27 stands at position 36 and sends 0x40 0x27.
constexpr std::size_t C08_01 = 0, C08_02 = 1;
constexpr std::size_t C40_01 = 0, C40_02 = 1, C40_03 = 2, C40_27 = 36;

bool SourceWithoutBar() { return Status().MediaSource == 4 || Status().MediaSource == 5; }

// For a controlled iPod the areas are 72 pixels wide with gaps between them: 206 to 278, 366 to
// 438, 526 to 598 and 686 to 758. Otherwise four areas of 200 pixels fill the row from 0 to 800.
ButtonRect BarArea(int j, bool ipod) {
  return ipod ? ButtonRect{206 + 160 * j, BAR_TOP, 278 + 160 * j, BAR_BOTTOM}
              : ButtonRect{200 * j, BAR_TOP, 200 * j + 200, BAR_BOTTOM};
}

// The bar button under p, 0 none; with MediaStatusKind 5 only the first.
std::uint32_t BarAt(PenPoint p, bool ipod) {
  const int buttons = Status().MediaStatusKind == KIND_FIRST_ONLY ? 1 : 4;
  for (int j = 0; j < buttons; ++j) {
    if (BarArea(j, ipod).Contains(p.x, p.y)) return FIRST_BAR_ID + static_cast<std::uint32_t>(j);
  }
  return 0;
}

// The paints clear HighlightButton once it has been shown; PressedButton keeps the id apart from
// that.
void Press(std::uint32_t id) {
  Pen().PressedButton = id;
  Pen().HighlightButton = id;
}

bool HomeHit(PenPoint p) { return ButtonRectsOf(1)[HOME_ENTRY].Contains(p.x, p.y); }

void StartSlide(std::int32_t offset) {
  NowPlaying().SlideAway = 1;
  NowPlaying().SlideOffset = offset;
}

}  // namespace

void MediaStatusHitTest() {
  const PenPoint p = PenPointNow();
  for (int j = 0; j < 4; ++j) {
    if (!ButtonRectsOf(2)[static_cast<std::size_t>(j)].Contains(p.x, p.y)) continue;
    // Button 3 never takes a press here, and button 2 only for a source without a bar or a
    // controlled iPod.
    const bool counts = j == 0 || j == 3 || (j == 1 && (SourceWithoutBar() || MediaIpodControlled()));
    if (counts) Press(static_cast<std::uint32_t>(j + 1));
    break;
  }
  if (HomeHit(p)) Press(BUTTON_HOME);
  if (!SourceWithoutBar()) {
    if (const std::uint32_t bar = BarAt(p, false)) Press(bar);
  }
  // Runs after the wide areas so that the iPod's own layout wins where both hit: x 240 is button
  // 21 in the wide row but 20 here.
  if (MediaIpodControlled()) {
    if (const std::uint32_t bar = BarAt(p, true)) Press(bar);
  }
}

std::uint32_t MediaStatusReleaseHit() {
  const PenPoint p = PenPointNow();
  std::uint32_t id = 0;
  for (int j = 0; j < 4; ++j) {
    if (ButtonRectsOf(2)[static_cast<std::size_t>(j)].Contains(p.x, p.y)) {
      id = static_cast<std::uint32_t>(j + 1);
      break;
    }
  }
  // The drawer and the panel count only while they are open.
  if (Pen().DrawerOpen && ButtonRectsOf(2)[DRAWER_ENTRY].Contains(p.x, p.y)) id = DRAWER_ID;
  if (Pen().PanelOpen) {
    if (const std::uint32_t cell = PanelReleaseHit(p)) id = cell;
  }
  if (HomeHit(p)) id = BUTTON_HOME;
  if (!SourceWithoutBar()) {
    const bool ipod = MediaIpodControlled();
    for (int j = 0; j < 4; ++j) {
      if (BarArea(j, ipod).Contains(p.x, p.y)) id = FIRST_BAR_ID + static_cast<std::uint32_t>(j);
    }
  }
  return id;
}

void MediaStatusAction(std::uint32_t id) {
  switch (id) {
    case 1: SendCommand08(C08_02); break;
    case 20: {
      const std::uint8_t source = Status().MediaSource;
      // Source 6 counts here beside 3, so MediaIpodControlled, which takes 3 alone, cannot stand
      // in for this test.
      const bool ipod = (source == 3 || source == 6) && (Status().IndicatorFlags[1] & 0x01) != 0 &&
                        GetIPODControlStatus() == 1;
      if (ipod) {
        SendCommand40(C40_27);
      } else {
        SendCommand08(C08_01);
      }
      break;
    }
    case 21:
      SendCommand40(C40_02);
      // The two skips slide in opposite directions: 21 starts at 200 pixels, 23 at -200.
      StartSlide(SLIDE_PIXELS);
      break;
    case 22: SendCommand40(C40_03); break;
    case 23:
      SendCommand40(C40_01);
      StartSlide(-SLIDE_PIXELS);
      break;
    case BUTTON_HOME: SendCommand08(CMD08_HOME); break;
    default: break;  // 2: its release has no action of its own; 4, 17 and the panel's cells none here
  }
}

}  // namespace tuner
