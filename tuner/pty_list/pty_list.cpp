/*
 * Paints one frame of a touch-scrolled text list. The first paint fills the texture ring; each
 * paint then turns pen movement into a top row and a pixel offset, following the pen while it is
 * down and coasting or springing back once it is up. Only then is the ring turned and the frame
 * drawn, because drawing takes the slots as they stand. Movement carries over between paints in
 * the radio's list and dial records and the pen state.
 */
#include "tuner/pty_list/pty_list.h"

#include <algorithm>
#include <cstdlib>

#include "framework/skin_text_texture.h"
#include "platform/kernel/clock.h"
#include "platform/pixbase/backup.h"
#include "platform/pixbase/background.h"
#include "platform/pixbase/screen_size.h"
#include "platform/pixbase/text_texture.h"
#include "tuner/pen_state.h"
#include "tuner/radio_skin.h"
#include "tuner/radio_state.h"
#include "tuner/radio_text_slots.h"
#include "tuner/skin_draw.h"
#include "tuner/status_block.h"
#include "tuner/status_overlay.h"
#include "tuner/tuner_screens.h"
#include "tuner/tuner_start.h"

namespace tuner {
namespace {

constexpr int TEXT_LIST_TITLE = 19;  // row r is TEXT 19 + r
constexpr int FIRST_RING_SLOT = 2, RING_SLOTS = 7;
constexpr std::uint32_t NARROW_TITLE_LANGUAGE = 8;
constexpr std::int32_t SETTLE_PIXELS = 20;
constexpr std::int32_t ROWS_TOP_Y = 102;
constexpr std::int32_t END_STRETCH = 160;
constexpr std::uint32_t FLICK_MAX_MS = 400;

PtyListState& List() { return Radio().Pty; }
DialRecords& Dial() { return Radio().Dial; }

void RenderRow(int slot, std::int32_t row) {
  DD_ReleaseTexture(slot);
  CreateTextTexture(SkinSectionOf(1).Texts[TEXT_LIST_TITLE + row], nullptr, 1, slot);
}

void SetUp() {
  PtyListState& list = List();
  PenState& pen = Pen();
  RadioScreenState& radio = Radio();
  list.ListDragActive = 0;
  pen.DrawerOpen = 0;
  list.SnapToZero = 0;
  radio.DrawerSubPanel = 0;
  list.SelectedRow = 0;
  Dial().ScrollOffset = 0;
  list.FlickSampling = 0;
  pen.PenDownTick = 0;
  pen.PenUpTick = 0;
  list.ListTop = 1;
  list.RingTop = 1;
  pen.PanelOpen = 0;
  list.RingBase = 0;
  // Without this, DrawPtyList would clear OverlayTextures and repeat the set-up on every paint.
  radio.PanelUsedBefore = 1;
  DD_ReleaseAllTexture();
  radio.BackgroundSaved = 0;
  RebuildClockSlot();
  const SkinText& title = SkinSectionOf(1).Texts[TEXT_LIST_TITLE];
  const int width = Started().ConfigCopy.LanguageIndex == NARROW_TITLE_LANGUAGE ? 80 : 100;
  CreateTextTextureWidth(title, nullptr, 1, SLOT_CAPTION, width);
  // Slot 2 stands for the row above the top one; with row 1 on top there is none, so row 1 fills
  // it. Slots 3 to 8 take rows 1 to 6, the sixth waiting below the visible five.
  const std::int32_t rows[RING_SLOTS] = {1, 1, 2, 3, 4, 5, 6};
  for (int i = 0; i < RING_SLOTS; ++i) RenderRow(FIRST_RING_SLOT + i, rows[i]);
  radio.Texts.OverlayTextures = 2;
}

// The speed of the pen between two paints, every other paint.
void SampleFlick() {
  PtyListState& list = List();
  const std::uint32_t now = kernel::TickCount();
  const std::int32_t y = PenPointNow().y;
  if (!list.FlickSampling) {
    list.FlickStartTick = now;
    list.FlickStartY = y;
    list.FlickSampling = 1;
    return;
  }
  // The second paint of a pair measures from the first: 40 px in 50 ms is a speed of 0.8.
  list.FlickSampling = 0;
  const std::int32_t distance = y - list.FlickStartY;
  const std::int32_t elapsed = static_cast<std::int32_t>(now - list.FlickStartTick);
  list.PreviousSpeed = list.Speed;
  if (elapsed > 0) {
    list.Speed = static_cast<float>(distance) / static_cast<float>(elapsed);
    list.FlickElapsed = elapsed;
  }
  const bool opposite = (list.Speed > 0 && list.PreviousSpeed < 0) || (list.Speed < 0 && list.PreviousSpeed > 0);
  if (opposite) {
    Dial().ListVelocity = static_cast<std::int32_t>(list.Speed);
  } else {
    // The faster of the last two samples counts, so a pen that slows just before release still
    // flings. The result is in pixels per 100 ms: 0.8 becomes 80.
    const float larger = std::abs(list.Speed) > std::abs(list.PreviousSpeed) ? list.Speed : list.PreviousSpeed;
    Dial().ListVelocity = static_cast<std::int32_t>(100 * larger);
  }
}

void FollowPen() {
  PtyListState& list = List();
  DialRecords& dial = Dial();
  const std::int32_t delta = dial.DragDelta;
  if (delta == 0) return;
  const std::int32_t top = list.ListTop;
  // Past either end the rows give way by half: 120 px down at row 1 is an offset of 60. DragOrigin
  // stays, so the stretch follows the whole drag.
  if ((top == 1 && delta > 0) || (top == PTY_LAST_TOP_ROW && delta < 0)) {
    dial.ScrollOffset = delta / 2;
    return;
  }
  dial.ScrollOffset = delta % PTY_ROW_PIXELS;
  const std::int32_t penY = PenPointNow().y;
  // A paint moves the list by one row at most, which TurnRing relies on. Moving DragOrigin leaves
  // the remainder for the next paint: 200 px down at row 10 gives row 9, offset 40 and an origin
  // 40 px above the pen.
  if (delta / PTY_ROW_PIXELS >= 1) {
    if (top > 1) list.ListTop = top - 1;
    Pen().DragOrigin.y = penY - dial.ScrollOffset;
  } else if (delta / PTY_ROW_PIXELS <= -1) {
    if (top < PTY_LAST_TOP_ROW) list.ListTop = top + 1;
    Pen().DragOrigin.y = penY - dial.ScrollOffset;
  }
}

void CheckFlickAtRelease() {
  PenState& pen = Pen();
  DialRecords& dial = Dial();
  const std::uint32_t pressed = pen.PenUpTick - pen.PenDownTick;
  if (pressed >= 1 && pressed < FLICK_MAX_MS && std::abs(dial.DragDelta) > PTY_ROW_PIXELS) {
    List().FlickElapsed = static_cast<std::int32_t>(pressed);
    // The distance runs from DragOrigin, which FollowPen may have moved: 40 px left over after 150
    // ms gives 26, replacing SampleFlick's value.
    dial.ListVelocity = (PenPointNow().y - pen.DragOrigin.y) * 100 / static_cast<std::int32_t>(pressed);
    // Equal ticks give 0 ms on the next paints, so one flick starts one fling.
    pen.PenUpTick = pen.PenDownTick.load();
  }
  List().FlickSampling = 0;
}

// One animation step per paint while the pen is up. A positive velocity moves the rows down
// towards row 1, a negative one up towards row 27; at zero the remaining offset is worked off.
void Fling() {
  PtyListState& list = List();
  DialRecords& dial = Dial();
  std::int32_t v = dial.ListVelocity, top = list.ListTop, offset = dial.ScrollOffset;
  const std::int32_t elapsed = list.FlickElapsed;
  if (v > 0) {
    offset += elapsed * v / 100;
    // At the first row the speed collapses instead of losing 5 a paint: 50 falls to 7, then to 0.
    if (top == 1) {
      v = static_cast<std::int32_t>(v * 0.2 - 3.0);
      if (offset > END_STRETCH) {
        offset = END_STRETCH;
        v = 0;
        list.SnapToZero = 0;
      } else if (v <= 0) {
        v = 0;
        list.SnapToZero = 0;
      }
    } else {
      v -= 5;
      if (offset >= PTY_ROW_PIXELS) {
        offset %= PTY_ROW_PIXELS;
        if (v > 0) {
          // An offset of 95 has become 15 with the row above now on top, so the picture runs on
          // without a jump.
          --top;
        } else {
          offset += 5;
          v = 0;
          if (offset >= PTY_ROW_PIXELS) {
            offset = 0;
            --top;
          }
        }
      }
      if (v < 0) v = 0;
    }
  } else if (v < 0) {
    offset += static_cast<std::int32_t>(v * 0.01 * elapsed);
    if (top < PTY_LAST_TOP_ROW) {
      v += 5;
      if (offset <= -PTY_ROW_PIXELS) {
        offset %= PTY_ROW_PIXELS;
        if (v < 0) {
          ++top;
        } else {
          offset += 5;
          v = 0;
          if (offset >= 0) {
            offset = 0;
            ++top;
          }
        }
      }
      if (v > 0) v = 0;
    } else {
      v = static_cast<std::int32_t>(v * 0.2 + 3.0);
      if (offset < -END_STRETCH) {
        offset = 0;
        v = 0;
        list.SnapToZero = 1;
      } else if (v >= 0) {
        v = 0;
        list.SnapToZero = 0;
      }
    }
  } else if (top == 1 && offset > 0) {
    // Springs back by 30 % and 2 px a paint: 60, 40, 26, 17. The percentage alone would round to
    // nothing at 3 px and stall.
    offset = std::max(offset - static_cast<std::int32_t>(offset * 0.3) - 2, 0);
  } else if (top == PTY_LAST_TOP_ROW && offset < 0) {
    offset = std::min(offset - static_cast<std::int32_t>(offset * 0.3) + 2, 0);
  } else if (offset > 0) {
    if (list.SnapToZero) {
      offset = 0;
      list.SnapToZero = 0;
    } else {
      // Between the ends a stopped list drifts on the way it is already shifted until a row fits:
      // from 40 that takes eight paints.
      offset += 5;
      if (offset >= PTY_ROW_PIXELS) {
        offset = 0;
        --top;
      }
    }
  } else if (offset < 0) {
    if (list.SnapToZero) {
      offset = 0;
      list.SnapToZero = 0;
    } else {
      offset -= 5;
      if (offset <= -PTY_ROW_PIXELS) {
        offset = 0;
        ++top;
      }
    }
  }
  list.ListTop = std::clamp(top, 1, PTY_LAST_TOP_ROW);
  dial.ListVelocity = v;
  dial.ScrollOffset = offset;
  dial.DragDelta = offset;
  if (offset == 0) {
    list.SnapToZero = 0;
  } else {
    Screens().RedrawFlag = 1;
  }
}

// Keeps the seven ring slots on the rows around the top row: a scroll by one row renders two.
void TurnRing() {
  PtyListState& list = List();
  const std::int32_t top = list.ListTop;
  if (top == list.RingTop) return;
  std::int32_t base = list.RingBase;
  // RingBase is the ring index, 0 to 6, of the slot for the row above the top one. It steps back
  // when the top row number falls and forward when it rises, wrapping at both ends. A jump of
  // several rows would leave the other slots with wrong texts.
  base = top < list.RingTop ? (base == 0 ? 6 : base - 1) : (base == 6 ? 0 : base + 1);
  list.RingBase = base;
  RenderRow(FIRST_RING_SLOT + base, top > 1 ? top - 1 : 1);
  // At top row 27 nothing follows row 31, so row 1 goes in as a filler that DrawRows does not
  // show.
  const std::int32_t below = top + 5 > PTY_ROWS ? 1 : top + 5;
  RenderRow(base == 0 ? FIRST_RING_SLOT + RING_SLOTS - 1 : FIRST_RING_SLOT + base - 1, below);
  list.RingTop = top;
}

// The slot of the i-th row from the top one, 5 being the row below the visible five. Slots end at
// 8, so base 1 with i = 5 would be 9 and wraps to 2.
int RowSlot(std::int32_t i) {
  const std::int32_t base = List().RingBase;
  return base + i + 3 < 9 ? base + i + 3 : base + i - 4;
}

void DrawRows(std::uint16_t* buffer) {
  const RadioSection& s3 = SkinSectionOf(3);
  PtyListState& list = List();
  const std::int32_t offset = Dial().ScrollOffset;
  const std::int32_t top = list.ListTop;
  const SkinIcon& separator = s3.Icons[2];
  const std::int32_t pitch = s3.Icons[1].y;
  for (int i = 0; i < 4; ++i) DrawImageAt(buffer, separator.Name, separator.x, separator.y + i * pitch + offset, DRAW_BLENDED);
  if (offset < 0) DrawImageAt(buffer, separator.Name, separator.x, separator.y + 4 * pitch + offset, DRAW_BLENDED);
  if (offset > 0) DrawImageAt(buffer, separator.Name, separator.x, separator.y + offset - PTY_ROW_PIXELS, DRAW_BLENDED);
  if (list.SelectedRow != 0) {
    const SkinIcon& highlight = s3.Buttons1[6];
    DrawImageAt(buffer, highlight.Name, highlight.x, highlight.y + (list.SelectedRow - top) * PTY_ROW_PIXELS + offset,
                DRAW_BLENDED);
  }
  const SkinText& style = s3.Texts[4];
  auto rowRect = [&](std::int32_t y) { return PixRect{style.x, y, style.x + 200, y + style.FontSize}; };
  for (std::int32_t i = 0; i < 5 && top + i <= PTY_ROWS; ++i) {
    DD_DrawTexture(buffer, rowRect(ROWS_TOP_Y + i * style.y + offset), 0, RowSlot(i));
  }
  if (top + 5 <= PTY_ROWS) {
    // A shifted list shows part of one more row: the one above while the offset is positive, the
    // one below while it is negative.
    if (offset > 0 && top >= 2) DD_DrawTexture(buffer, rowRect(ROWS_TOP_Y + offset - style.y), 0, FIRST_RING_SLOT + list.RingBase);
    if (offset < 0) DD_DrawTexture(buffer, rowRect(ROWS_TOP_Y + 5 * style.y + offset), 0, RowSlot(5));
  }
}

void DrawList(std::uint16_t* buffer) {
  const RadioSection& s1 = SkinSectionOf(1);
  const RadioSection& s3 = SkinSectionOf(3);
  PenState& pen = Pen();
  pen.DrawerOpen = 0;
  Radio().DrawerSubPanel = 0;
  Bg_DrawUiObject(buffer, Started().BackgroundBuffer);
  DrawIcon(buffer, s3.Icons[1], DRAW_BLENDED);
  DrawImageAt(buffer, s1.Icons[0].Name, 0, 0, DRAW_BLENDED);
  DrawFlag(buffer, s1.Flags[0], 0, DRAW_BLENDED);
  DrawFlag(buffer, s1.Flags[1], 0, DRAW_BLENDED);
  DrawIcon(buffer, s1.Icons[7], DRAW_BLENDED);
  DD_DrawTexture(buffer, SmallTextRect(s1.Texts[TEXT_CLOCK]), 0, SLOT_CLOCK);
  DD_DrawTexture(buffer, SmallTextRect(s1.Texts[TEXT_CAPTION]), 0, SLOT_CAPTION);
  // The top band is painted back over the rows that scroll under it.
  const bool kept = DD_SaveBackupImg(buffer, {0, 0, pixbase::kScreenWidth, 85}, 0) == 1;
  DrawRows(buffer);
  if (kept) DD_DrawBackupImg(buffer, 0);
  const std::uint32_t pressed = pen.HighlightButton;
  if (pressed == 1 || pressed == 2) {
    DrawFlag(buffer, s1.Flags[pressed - 1], 1, DRAW_BLENDED);
    // Cleared only after a paint with the pen up, so a tap that ended before this paint is still
    // seen pressed.
    if (!pen.PenIsDown) pen.HighlightButton = BUTTON_NONE;
  }
  const SkinIcon& frame = s3.Icons[7];
  const SkinIcon& thumb = s3.Icons[8];
  DrawIcon(buffer, frame, DRAW_BLENDED);
  // The thumb's place is relative to the frame. 26 steps of the top row cover 296 px, so row 14
  // adds 148.
  DrawImageAt(buffer, thumb.Name, thumb.x + frame.x, thumb.y + frame.y + (List().ListTop - 1) * 296 / 26, DRAW_BLENDED);
}

}  // namespace

void DrawPtyList(std::uint16_t* buffer) {
  RadioScreenState& radio = Radio();
  PtyListState& list = List();
  DialRecords& dial = Dial();
  PenState& pen = Pen();
  radio.Texts.TextureOwner = TEXTURES_TAKEN_OVER;  // leaving the list rebuilds every radio text
  if (!radio.PanelUsedBefore) radio.Texts.OverlayTextures = 0;
  if (radio.Texts.OverlayTextures == 0) SetUp();
  if (list.ListDragActive && pen.PenIsDown) {
    dial.DragDelta = PenPointNow().y - pen.DragOrigin.y;
    SampleFlick();
  }
  if (!pen.PenIsDown) {
    dial.TapSettle = 8;
    list.ListDragActive = 0;
  }
  // Small movements are held back at first: counting from 0, six paints have their delta zeroed
  // and the seventh jumps to 8, which lets it through. A delta of 20 px or more, or a raised pen,
  // sets 8 at once.
  if (std::abs(dial.DragDelta) < SETTLE_PIXELS) {
    std::uint8_t settle = dial.TapSettle;
    if (settle < 8) ++settle;
    if (settle > 6) settle = 8;
    dial.TapSettle = settle;
  } else {
    dial.TapSettle = 8;
  }
  if (dial.TapSettle < 8) {
    dial.DragDelta = 0;
    dial.ListVelocity = 0;
  }
  if (pen.PenIsDown) {
    FollowPen();
  } else {
    CheckFlickAtRelease();
    Fling();
  }
  // The top row is final here; drawing before the ring has turned would take rows from the wrong
  // slots.
  TurnRing();
  const TextRecords& texts = radio.Texts;
  if ((Status().ClockHour & 0x1F) != texts.LastClockHour || Status().ClockMinute != texts.LastClockMinute) RebuildClockSlot();
  DrawList(buffer);  // the panel over the list comes with the panel
}

}  // namespace tuner
