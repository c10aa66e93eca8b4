/*
 * Advances a scrolling list by one step per paint. StepDrawerList copies the first item, pixel
 * offset and velocity from the shared state into a List, lets one of the drag, settle or momentum
 * functions change it, and writes it back with the first item clamped. While the pen drags, speed
 * samples prepare the velocity that the momentum uses after the release, unless a flick replaces
 * it. A positive offset or velocity moves the rows down toward earlier items, a negative one up
 * toward later items. With the pen up, an offset other than 0 asks for the next paint, which keeps
 * the motion running.
 */
#include "tuner/drawer/drawer_list.h"

#include <algorithm>
#include <cstdlib>

#include "platform/kernel/clock.h"
#include "tuner/drawer/drawer_state.h"
#include "tuner/pen_state.h"
#include "tuner/radio_state.h"
#include "tuner/status_block.h"
#include "tuner/tuner_screens.h"

namespace tuner {
namespace {

// TapSettle stays at this value once the drag is accepted; lower values count the paints of a
// possible tap.
constexpr std::uint8_t TAP_SETTLED = 8;
constexpr std::int32_t DRAG_MIN_PIXELS = 20;
constexpr std::uint32_t FLICK_MAX_MS = 399;
constexpr std::int32_t FLICK_MIN_PIXELS = 80;
constexpr std::int32_t OVERSHOOT_PIXELS = 160;
constexpr std::int32_t BOUNCE_VELOCITY = 30;
constexpr std::int32_t SETTLE_STEP = 5, VELOCITY_DECAY = 5;
constexpr std::uint8_t SEVEN_ITEMS = 2;  // frame byte 29

// The decay steps are whole-pixel arithmetic, cut toward zero as the fractions would be.
struct List {
  // `first` is the item in the top row, from 1; `off` is the rows' distance in pixels from their
  // places; `v` is in hundredths of a pixel per millisecond.
  std::int32_t first, off, v;
};

// The speed samples on alternate paints while the pen drags the list, and the velocity from them.
void SampleSpeed(DrawerState& drawer, std::int32_t penY) {
  const std::uint32_t now = kernel::TickCount();
  if (!drawer.DragSampleValid) {
    drawer.DragSampleTick = now;
    drawer.DragSampleY = penY;
    drawer.DragSampleValid = 1;
  } else {
    // The unsigned difference stays right when the tick counter wraps.
    const std::int32_t dt = static_cast<std::int32_t>(now - drawer.DragSampleTick);
    const std::int32_t dy = penY - drawer.DragSampleY;
    drawer.PrevDragSpeed = drawer.LastDragSpeed;
    // Two samples in the same tick would divide by zero, so the last speed is kept.
    if (dt > 0) {
      drawer.LastDragSpeed = static_cast<float>(dy) / static_cast<float>(dt);
      drawer.DragSampleInterval = dt;
    }
    drawer.DragSampleValid = 0;
  }
  const float last = drawer.LastDragSpeed, prev = drawer.PrevDragSpeed;
  // Two speeds in the same direction count as a real movement and the faster one is taken: 20
  // pixels in 40 ms is 0.5, stored as 50. Otherwise only the whole part of the last speed remains,
  // 0 below one pixel per millisecond.
  if ((last > 0 && prev > 0) || (last < 0 && prev < 0)) {
    const float larger = std::abs(last) > std::abs(prev) ? last : prev;
    drawer.ScrollVelocity = static_cast<std::int32_t>(100.0f * larger);
  } else {
    drawer.ScrollVelocity = static_cast<std::int32_t>(last);
  }
}

// A small movement of a tap does not scroll: the drag counts once it reached 20 pixels or lasted
// seven paints.
void SettleTap(DrawerState& drawer, bool penDown) {
  if (!penDown) {
    drawer.DragActive = 0;
    drawer.TapSettle = TAP_SETTLED;
  } else if (std::abs(drawer.DragDelta) >= DRAG_MIN_PIXELS) {
    drawer.TapSettle = TAP_SETTLED;
  } else {
    std::uint8_t settle = static_cast<std::uint8_t>(drawer.TapSettle + 1);
    // The seventh small paint jumps to 8. From there 8 + 1 lands here again, so an accepted drag
    // stays accepted.
    if (settle > 6) settle = TAP_SETTLED;
    drawer.TapSettle = settle;
  }
  // Clearing the distance makes StepDrawerList skip the drag, and clearing the velocity keeps a
  // tap from leaving momentum behind.
  if (drawer.TapSettle < TAP_SETTLED) {
    drawer.DragDelta = 0;
    drawer.ScrollVelocity = 0;
  }
}

void Drag(List& list, std::int32_t maxFirst, std::int32_t drag) {
  if ((list.first == 1 && drag > 0) || (list.first == maxFirst && drag < 0)) {
    list.off = drag / 2;  // the rubber band at the ends
    return;
  }
  // The remainder keeps the sign. A drag of 95 with 80-pixel rows gives an offset of 15 and one
  // item back; the origin then moves to 15 above the pen, so the next paint again measures 15. At
  // most one row is stepped per paint.
  list.off = drag % DRAWER_ROW_PIXELS;
  bool stepped = false;
  if (drag >= DRAWER_ROW_PIXELS && list.first > 1) {
    --list.first;
    stepped = true;
  } else if (drag <= -DRAWER_ROW_PIXELS && list.first < maxFirst) {
    ++list.first;
    stepped = true;
  }
  if (stepped) Pen().DragOrigin.y = PenPointNow().y - list.off;  // the drag goes on from the new row
}

void TakeFlick(DrawerState& drawer, List& list) {
  PenState& pen = Pen();
  // The ticks are made equal at the end, so a flick is taken once and later paints see 0, which
  // the test for at least 1 rejects before the division.
  const std::uint32_t elapsed = pen.FlickUpTick - pen.FlickDownTick;
  const std::int32_t dy = PenPointNow().y - pen.DragOrigin.y;
  if (elapsed >= 1 && elapsed <= FLICK_MAX_MS && std::abs(dy) > FLICK_MIN_PIXELS) {
    drawer.DragSampleInterval = static_cast<std::int32_t>(elapsed);
    // 120 pixels in 200 ms give v = 60. With the interval also set to 200, the first momentum step
    // is 60 * 200 / 100 = 120 pixels.
    list.v = dy * 100 / static_cast<std::int32_t>(elapsed);
  }
  pen.FlickUpTick = pen.FlickDownTick.load();
}

// Runs when the velocity is 0. Beyond an end the list springs back: 100 becomes 68, then 46, and
// the max and min stop it exactly at 0. Elsewhere it goes on in the direction of its offset until
// the next row is in place: from 10 that takes 14 paints of 5 pixels.
void Settle(DrawerState& drawer, List& list, std::int32_t maxFirst) {
  const bool top = list.first == 1, bottom = list.first == maxFirst;
  if ((top && list.off > 0) || (bottom && list.off < 0)) {
    // The spring back: 30 % of the offset and 2 pixels a paint.
    const std::int32_t back = list.off * 3 / 10;
    if (list.off > 0) {
      list.off = std::max(0, list.off - back - 2);
    } else {
      list.off = std::min(0, list.off - back + 2);
    }
  } else if (list.off > 0) {
    // After a bounce at the bottom a positive offset is dropped at once; otherwise the list would
    // travel on to the previous item.
    if (drawer.ScrollBounce) {
      drawer.ScrollBounce = 0;
      list.off = 0;
    } else if ((list.off += SETTLE_STEP) > DRAWER_ROW_PIXELS - 1) {
      --list.first;
      list.off = 0;
    }
  } else if (list.off < 0) {
    if ((list.off -= SETTLE_STEP) < -(DRAWER_ROW_PIXELS - 1)) {
      ++list.first;
      list.off = 0;
    }
  }
}

// Momentum toward later items. Before the last position v loses 5 per paint, and at most one row
// is stepped even if the offset passed several.
void MoveUp(DrawerState& drawer, List& list, std::int32_t maxFirst) {
  list.off += list.v * drawer.DragSampleInterval / 100;
  if (list.first < maxFirst) {
    list.v = std::min(0, list.v + VELOCITY_DECAY);
    if (list.off < -(DRAWER_ROW_PIXELS - 1)) {
      const std::int32_t rest = list.off % DRAWER_ROW_PIXELS;
      if (list.v < 0) {
        list.off = rest;
        ++list.first;
      } else {
        list.off = std::min(0, rest + SETTLE_STEP);
        list.v = 0;
        if (list.off == 0) ++list.first;
      }
    }
    return;
  }
  // At the end the speed collapses quickly: -100 becomes -17, then 0.
  list.v = (list.v * 2 + 30) / 10;  // a fifth of it, and 3, cut toward zero
  if (list.off < -OVERSHOOT_PIXELS) {
    list.off = -OVERSHOOT_PIXELS;
    // The positive velocity sends the next paint into MoveDown, which carries the list back from
    // the overshoot.
    list.v = BOUNCE_VELOCITY;
    drawer.ScrollBounce = 1;
  } else if (list.v >= 0) {
    list.v = 0;
    drawer.ScrollBounce = 0;
  }
}

// Momentum toward earlier items. At the first item the overshoot is held at 160 pixels without a
// bounce, and Settle brings the list back.
void MoveDown(DrawerState& drawer, List& list) {
  list.off += list.v * drawer.DragSampleInterval / 100;
  if (list.first == 1) {
    list.v = (list.v * 2 - 30) / 10;
    if (list.off > OVERSHOOT_PIXELS) {
      list.off = OVERSHOOT_PIXELS;
      list.v = 0;
    }
    if (list.v < 1) list.v = 0;
    drawer.ScrollBounce = 0;
    return;
  }
  list.v -= VELOCITY_DECAY;
  if (list.off > DRAWER_ROW_PIXELS - 1) {
    const std::int32_t rest = list.off % DRAWER_ROW_PIXELS;
    if (list.v >= 1) {
      list.off = rest;
      --list.first;
    } else {
      list.off = rest + SETTLE_STEP;
      list.v = 0;
      if (list.off > DRAWER_ROW_PIXELS - 1) {
        --list.first;
        list.off = 0;
      }
    }
  }
  // A small v can drop below 0 through the decay, as 3 becomes -2. Set to 0, it leads to Settle on
  // the next paint and not into MoveUp.
  if (list.v < 0) list.v = 0;
}

}  // namespace

bool DrawerListLong() { return (Status().IndicatorFlags[1] & 0x02) != 0; }

// Four rows are visible, so the last position is the number of items less 3.
std::uint32_t DrawerMaxFirst() {
  if (!DrawerListLong()) return 1;
  return Status().DrawerFlags == SEVEN_ITEMS ? 4 : 3;
}

void StepDrawerList() {
  DrawerState& drawer = Drawer();
  RadioScreenState& radio = Radio();
  PenState& pen = Pen();
  const bool penDown = pen.PenIsDown != 0;
  const std::int32_t maxFirst = static_cast<std::int32_t>(DrawerMaxFirst());
  if (drawer.DragActive && penDown) {
    drawer.DragDelta = PenPointNow().y - pen.DragOrigin.y;
    SampleSpeed(drawer, PenPointNow().y);
  }
  // Must come before the copy into `list`, because it may clear the velocity and the drag
  // distance.
  SettleTap(drawer, penDown);
  List list{static_cast<std::int32_t>(radio.DrawerFirstItem), drawer.ScrollOffset, drawer.ScrollVelocity};
  if (!DrawerListLong()) {
    // Also removes any motion left over from a time when the list was longer.
    list = {1, 0, 0};  // items 1..4 stand still
  } else if (penDown) {
    if (drawer.DragActive && drawer.DragDelta != 0) Drag(list, maxFirst, drawer.DragDelta);
  } else {
    // Comes before the test of v, because a flick sets it.
    TakeFlick(drawer, list);
    if (list.v == 0) {
      Settle(drawer, list, maxFirst);
    } else if (list.v < 0) {
      MoveUp(drawer, list, maxFirst);
    } else {
      MoveDown(drawer, list);
    }
  }
  // Also brings the position back into range when the list has become shorter since the last
  // paint.
  list.first = std::clamp(list.first, 1, maxFirst);
  radio.DrawerFirstItem = static_cast<std::uint32_t>(list.first);
  drawer.ScrollOffset = list.off;
  drawer.ScrollVelocity = list.v;
  if (!penDown) {
    drawer.DragDelta = list.off;
    if (list.off != 0) Screens().RedrawFlag = 1;
  }
}

}  // namespace tuner
