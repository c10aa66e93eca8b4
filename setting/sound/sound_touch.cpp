/*
 * Turns pen positions on the sound pages into button ids, and ids into commands. ButtonAt tries
 * the rectangles the current page offers and returns the first id hit, or 0; pen-down and release
 * share it and differ only in whether the page's conditions count. Pen-down stores the id in
 * Touch(), and on the grid page it also sends the touched position.
 */
#include "setting/sound/sound_touch.h"

#include <array>

#include "framework/app_state.h"
#include "framework/comm_link.h"
#include "setting/button_rects.h"
#include "setting/general_state.h"
#include "setting/sound/sound_commands.h"
#include "setting/sound_page_state.h"

namespace setting {
namespace {

// Fixed rectangles of the screen-64 pages.
constexpr HitRect LEVEL_PAIR[2] = {{350, 80, 430, 140}, {490, 80, 570, 140}};    // ids 90, 91
constexpr HitRect DELAY_PAIR[2] = {{350, 380, 430, 440}, {490, 380, 570, 440}};  // ids 92, 93

// The preset cell (col, row) = id 20 + 3 row + col.
HitRect PresetCell(int col, int row) { return {269 + 127 * col, 102 + 121 * row, 396 + 127 * col, 223 + 121 * row}; }

const std::array<HitRect, 29>& Rects() { return ButtonRects().SoundRects; }

// Rects()[first..first + count) as ids from firstId; 0 for none.
std::uint32_t InRun(std::size_t first, std::size_t count, std::uint32_t firstId, int x, int y) {
  // Ids follow the rectangle order: InRun(5, 4, 6, ...) tests rectangles 5 to 8 for ids 6 to 9.
  // Where rectangles overlap, the lower index wins.
  for (std::size_t i = 0; i < count; ++i) {
    if (PointInRect(Rects()[first + i], x, y)) return firstId + static_cast<std::uint32_t>(i);
  }
  return 0;
}

// The button under the point on the current page; `atPenDown` applies the conditions a page sets
// for taking a button.
std::uint32_t ButtonAt(int x, int y, bool atPenDown) {
  const SoundPage page = CurrentSoundPage();
  if (page == SoundPage::None) return 0;
  if (std::uint32_t id = InRun(0, 2, 1, x, y)) return id;
  // Rectangle 2 is passed over, so id 3 is not returned on any page.
  if (std::uint32_t id = InRun(3, 2, 4, x, y)) return id;
  const bool channelScreen = page == SoundPage::Delays || page == SoundPage::Levels || page == SoundPage::Grid ||
                             page == SoundPage::Presets;
  if (channelScreen) {
    if (std::uint32_t id = InRun(5, 4, 6, x, y)) return id;
  }
  // The release skips the condition, so button 17 is still found when the status changes while the
  // pen is down.
  if ((page == SoundPage::Grid || page == SoundPage::Presets || page == SoundPage::Subwoofer) &&
      (!atPenDown || ButtonSeventeenShown())) {
    if (std::uint32_t id = InRun(16, 1, 17, x, y)) return id;
  }
  if (page == SoundPage::Choice) {
    // Id 20 is also the first preset cell, so an id has a meaning only together with its page.
    if (std::uint32_t id = InRun(16, 4, 17, x, y)) return id;
  }
  if (page == SoundPage::Subwoofer) {
    if (std::uint32_t id = InRun(9, 2, 10, x, y)) return id;
    if (!atPenDown || SubwooferOn()) {
      if (std::uint32_t id = InRun(11, 5, 12, x, y)) return id;
    }
  }
  if (page == SoundPage::Delays || page == SoundPage::Levels || page == SoundPage::Grid) {
    if (std::uint32_t id = InRun(20, 9, 40, x, y)) return id;
  }
  if (page == SoundPage::Levels) {
    for (std::uint32_t i = 0; i < 2; ++i) {
      if (PointInRect(LEVEL_PAIR[i], x, y)) return 90 + i;
    }
  }
  if (page == SoundPage::Delays) {
    for (std::uint32_t i = 0; i < 2; ++i) {
      if (PointInRect(DELAY_PAIR[i], x, y)) return 92 + i;
    }
  }
  if (page == SoundPage::Presets) {
    for (int row = 0; row < 3; ++row) {
      for (int col = 0; col < 3; ++col) {
        // Column 2 of row 1 is id 25, at {523, 223, 650, 344}.
        if (PointInRect(PresetCell(col, row), x, y)) return 20 + 3 * row + col;
      }
    }
  }
  return 0;
}

void GridTouch(int x, int y) {
  // The bounds come from the rectangles of buttons 6 to 9, so the grid follows the skin. A point
  // without values sends nothing.
  const GridBounds bounds{Rects()[5].left, Rects()[7].top, Rects()[6].top, Rects()[8].left};
  if (const std::optional<GridValues> values = GridTouchValues(bounds, x, y)) {
    const std::uint8_t command[4] = {0xC0, 0x3F, values->x, values->y};
    WriteMcuCommand(command);
  }
}

}  // namespace

void SoundPenDownHitTest() {
  const int x = App().LastPenPoint.x;
  const int y = App().LastPenPoint.y;
  // A miss leaves both ids as they were.
  if (const std::uint32_t id = ButtonAt(x, y, true)) {
    Touch().PressedId = id;
    Touch().HighlightId = id;
  }
  if (CurrentSoundPage() == SoundPage::Grid) GridTouch(x, y);
}

std::uint32_t SoundReleaseHitTest() { return ButtonAt(App().LastPenPoint.x, App().LastPenPoint.y, false); }

void SoundButtonAction(std::uint32_t id) {
  const SoundPage page = CurrentSoundPage();
  SendSoundButtonCommand(page, id);
  // Tab 4 restarts the slide-in on screen 12.
  if (id == 4 && (page == SoundPage::Grid || page == SoundPage::Presets)) {
    General().SlideDone = 0;
    General().SlideStep = 0;
  }
}

}  // namespace setting
