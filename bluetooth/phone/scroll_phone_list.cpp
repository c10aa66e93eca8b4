/*
 * Scrolls a list by splitting its position into whole rows, ListTop, and a pixel remainder,
 * ListScrollOffset. While the pen is down the rows follow it and its speed is sampled; once it is
 * up, that speed carries them on, shrinking until they settle. Each call advances the motion by
 * one step and keeps all of its state in the shared BtState, so it has to run once for every
 * frame.
 */
#include "bluetooth/phone/scroll_phone_list.h"

#include <cmath>
#include <cstdlib>

#include "bluetooth/bt_state.h"
#include "platform/kernel/clock.h"

namespace bluetooth {
namespace {

constexpr std::int32_t ROW_PITCH = 80;
constexpr std::int32_t TAP_DEAD_ZONE = 20;
constexpr std::uint32_t FLICK_LONGEST_MS = 399;
constexpr std::int32_t SNAP_STEP = 5;
constexpr std::int32_t FLING_SLOWDOWN = 50;

// Ids 26 to 30 are the five visible rows; with other values the steps leave the selection alone.
constexpr bool RowSelected(std::uint32_t row) { return row >= 26 && row <= 30; }

std::int32_t Truncated(double value) { return static_cast<std::int32_t>(std::trunc(value)); }

// The rows move down by one: the entry above comes into the first row.
void StepBack() {
  // The selection stays with its entry: top 7 and row 28 become top 6 and row 29. Row 30 would
  // leave the screen, so it wraps to 26. ListTop is unsigned, so callers make sure it is above 0.
  BtState& bt = Bt();
  std::uint32_t& row = bt.Pages.SelectedRow;
  --bt.ListTop;
  if (RowSelected(row)) row = row == 30 ? 26 : row + 1;
}

void StepOn() {
  BtState& bt = Bt();
  std::uint32_t& row = bt.Pages.SelectedRow;
  ++bt.ListTop;
  if (RowSelected(row) && row > 26) --row;
}

// Calls work in pairs: one stores time and position, the next measures against them. Two speeds in
// the same direction give the larger one in hundredths of a pixel per millisecond: 24 pixels in 20
// ms become 120.
void TakeSpeedSample() {
  PageState& p = Bt().Pages;
  const std::uint32_t now = kernel::TickCount();
  if (p.DragSampleValid == 0) {
    p.DragSampleTick = now;
    p.DragSampleValid = 1;
    p.DragSampleY = p.PenPoint.y;
    return;
  }
  p.DragSampleValid = 0;
  const std::int32_t dy = p.PenPoint.y - p.DragSampleY;
  const std::uint32_t dt = now - p.DragSampleTick;
  p.PrevDragSpeed = p.LastDragSpeed;
  // Two samples within one tick keep the earlier speed instead of dividing by zero.
  if (dt > 0) {
    p.LastDragSpeed = static_cast<float>(dy) / static_cast<float>(dt);
    p.DragSampleInterval = dt;
  }
  const float prev = p.PrevDragSpeed;
  const float last = p.LastDragSpeed;
  if ((prev > 0 && last > 0) || (prev < 0 && last < 0)) {
    p.ScrollVelocity = Truncated(100.0 * (std::fabs(prev) > std::fabs(last) ? prev : last));
  } else {
    p.ScrollVelocity = Truncated(last);
  }
}

void FollowPen(std::uint32_t maxTop) {
  BtState& bt = Bt();
  PageState& p = bt.Pages;
  const std::int32_t delta = p.DragDelta;
  if (delta == 0) return;
  // Past either end the rows follow at half the pen's distance, so a pull of 60 shows as 30.
  if ((bt.ListTop == 0 && delta > 0) || (bt.ListTop == maxTop && delta < 0)) {
    p.ListScrollOffset = delta / 2;
    return;
  }
  const std::int32_t rows = delta / ROW_PITCH;
  // A delta of 95 gives one row and 15 pixels. The pen-down point is then moved to 15 pixels from
  // the pen, so the next call doesn't count that row again.
  p.ListScrollOffset = delta - ROW_PITCH * rows;
  if (rows > 0) {
    if (bt.ListTop > 0) {
      StepBack();
      p.PenDownPoint.y = p.PenPoint.y - p.ListScrollOffset;
    } else {
      bt.ListTop = 0;
    }
  } else if (rows < 0) {
    if (bt.ListTop < maxTop) {
      StepOn();
      p.PenDownPoint.y = p.PenPoint.y - p.ListScrollOffset;
    } else {
      bt.ListTop = maxTop;
    }
  }
}

// A quick stroke replaces the sampled speed: 120 pixels in 200 ms give 60. Equal ticks afterwards
// make the held time 0, so one stroke is taken once.
void TakeFlick() {
  BtState& bt = Bt();
  PageState& p = bt.Pages;
  const std::uint32_t held = bt.PenUpTick - bt.PenDownTick;
  const std::int32_t dy = p.PenPoint.y - p.PenDownPoint.y;
  if (held < 1 || held > FLICK_LONGEST_MS || std::abs(dy) <= ROW_PITCH) return;
  p.DragSampleInterval = held;
  p.ScrollVelocity = Truncated(dy * 100.0 / held);
  bt.PenUpTick = bt.PenDownTick;
}

void MoveDown(std::int32_t& v, std::int32_t& offset) {
  const std::uint32_t& top = Bt().ListTop;
  // With speed 120 and interval 20 the rows move 24 pixels, then 14, then 4, as each call takes 50
  // off the speed.
  offset = static_cast<std::int32_t>(static_cast<std::uint32_t>(offset) +
                                     static_cast<std::uint32_t>(v) * Bt().Pages.DragSampleInterval / 100);
  if (top == 0) {
    v = Truncated(v * 0.2 - 30.0);
    if (v <= 0) v = 0;
    return;
  }
  v -= FLING_SLOWDOWN;
  if (offset >= ROW_PITCH) {
    offset %= ROW_PITCH;
    if (v > 0) StepBack();
  }
  if (v <= 0) {
    v = 0;
    offset += SNAP_STEP;
    if (offset >= ROW_PITCH) {
      offset = 0;
      StepBack();
    }
  }
}

void MoveUp(std::int32_t& v, std::int32_t& offset, std::uint32_t maxTop) {
  const std::int32_t moved = Truncated(v * 0.01 * Bt().Pages.DragSampleInterval);
  offset += moved;
  if (Bt().ListTop >= maxTop) {
    v = Truncated(v * 0.2 + 30.0);
    if (v >= 0) v = 0;
    return;
  }
  v += FLING_SLOWDOWN;
  if (offset <= -ROW_PITCH) {
    offset %= ROW_PITCH;
    if (v < 0) StepOn();
  }
  if (v >= 0) {
    v = 0;
    offset += SNAP_STEP;
    if (offset >= 0) {
      offset = 0;
      StepOn();
    }
  }
}

void Settle(std::int32_t& offset, std::uint32_t maxTop) {
  const std::uint32_t top = Bt().ListTop;
  if (top == 0 && offset > 0) {
    // An overpull eases back by about a third a call: 30, 19, 12, 7, 3, 1, 0.
    offset = offset - Truncated(offset * 0.3) - 2;
    if (offset <= 0) offset = 0;
  } else if (top == maxTop && offset < 0) {
    offset = offset - Truncated(offset * 0.3) + 2;
    if (offset >= 0) offset = 0;
  } else if (offset > 0 && top > 0) {
    // Between the ends a remainder runs on in its own direction: 10 pixels reach the next row
    // after fourteen calls.
    offset += SNAP_STEP;
    if (offset >= ROW_PITCH) {
      offset = 0;
      StepBack();
    }
  } else if (offset < 0 && top < maxTop) {
    offset -= SNAP_STEP;
    if (offset <= -ROW_PITCH) {
      offset = 0;
      StepOn();
    }
  }
}

void Release(std::uint32_t maxTop) {
  BtState& bt = Bt();
  PageState& p = bt.Pages;
  if (p.ListScrollOffset == 0 && p.ScrollVelocity == 0) return;
  p.ListDragArmed = 0;
  TakeFlick();
  std::int32_t v = p.ScrollVelocity;
  std::int32_t offset = p.ListScrollOffset;
  if (v > 0) {
    MoveDown(v, offset);
  } else if (v < 0) {
    MoveUp(v, offset, maxTop);
  } else {
    Settle(offset, maxTop);
  }
  p.ScrollVelocity = v;
  p.ListScrollOffset = offset;
  // A pen that touches moving rows has no armed drag yet, so FollowPen works from this value.
  p.DragDelta = offset;
  if (offset != 0 || v != 0) bt.RedrawFlag = 1;
}

}  // namespace

void ScrollPhoneList(std::int32_t last) {
  BtState& bt = Bt();
  PageState& p = bt.Pages;
  // With last at 12 the top stops at 8, showing entries 8 to 12; five entries or fewer can't
  // scroll.
  const std::uint32_t maxTop = last < 4 ? 0 : static_cast<std::uint32_t>(last - 4);
  if (bt.PenIsDown == 0) {
    Release(maxTop);
    return;
  }
  if (p.ListDragArmed == 1) {
    p.DragDelta = p.PenPoint.y - p.PenDownPoint.y;
    // Less than 20 pixels counts as a tap, and the rows are held still.
    if (std::abs(p.DragDelta) < TAP_DEAD_ZONE) {
      p.DragDelta = 0;
      p.ListScrollOffset = 0;
    } else {
      TakeSpeedSample();
    }
  }
  FollowPen(maxTop);
}

}  // namespace bluetooth
