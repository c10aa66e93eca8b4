/*
 * Moves a list one step per paint, by the pen while it is down and by its own speed afterwards.
 * KineticListStep takes the pen's travel, samples its speed, applies the dead zone and hands over
 * to Follow or Glide. Both leave their result in FirstRow, counted from 1, and RowOffset. Glide
 * starts from the FlingSpeed that Sample left, so sampling has to come first in the step.
 */
#include "setting/kinetic_list.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "framework/app_state.h"
#include "platform/kernel/clock.h"
#include "setting/general_state.h"

namespace setting {
namespace {

inline constexpr std::int32_t DEAD_ZONE_PIXELS = 20;
inline constexpr std::int32_t DRAG_COUNTER_FULL = 8;
inline constexpr std::int32_t DRAG_COUNTER_LIVE = 7;
inline constexpr std::int32_t FLING_SLOWDOWN = 50;
inline constexpr std::int32_t SETTLE_PIXELS = 5;

std::int32_t Truncate(double value) { return static_cast<std::int32_t>(value); }

// Ends or starts a velocity sample and derives the fling speed from the last two samples.
void Sample(GeneralScreenState& g, TouchState& t) {
  // Calls alternate: one marks the start, the next measures, so a speed spans the time between two
  // paints. With 10 pixels in 20 ms the velocity is 0.5 and the fling speed 500.
  const std::int32_t y = App().LastPenPoint.y;
  const std::uint32_t now = kernel::TickCount();
  if (!g.SampleRunning) {
    g.SampleStartTick = now;
    g.SampleStartY = y;
    g.SampleRunning = 1;
  } else {
    g.PreviousVelocity = g.DragVelocity.load();
    const std::uint32_t elapsed = now - g.SampleStartTick;
    if (elapsed != 0) {
      g.DragVelocity = static_cast<float>(static_cast<double>(y - g.SampleStartY) / elapsed);
      g.SampleInterval = elapsed;
    }
    g.SampleRunning = 0;
  }
  const float v = g.DragVelocity, p = g.PreviousVelocity;
  // The pen has turned between two samples: a velocity such as -0.8 truncates to 0 here, so the
  // list hardly glides on.
  if ((v > 0 && p < 0) || (v < 0 && p > 0)) {
    t.FlingSpeed = Truncate(v);  // pixels per millisecond taken as pixels per second
  } else if (v == 0) {
    t.FlingSpeed = 0;
  } else {
    t.FlingSpeed = Truncate(1000.0 * (std::fabs(v) >= std::fabs(p) ? v : p));
  }
}

// The pen holds the list: it follows the pen.
void Follow(GeneralScreenState& g, TouchState& t, ListStepping stepping) {
  const std::int32_t drag = g.DragDistance;
  // RowOffset stays as it is, so the remainder left by a row step survives until the pen moves
  // again.
  if (drag == 0) return;
  const std::int32_t first = static_cast<std::int32_t>(g.FirstRow);
  const std::int32_t count = static_cast<std::int32_t>(g.RowCount);
  if (drag > 0 && first == 1) {
    t.RowOffset = drag / 2;
    return;
  }
  if (stepping == ListStepping::StretchOnly) {
    t.RowOffset = drag / 2;
    return;
  }
  if (drag < 0 && (first == count - 4 || first == count)) {
    t.RowOffset = drag / 2;
    return;
  }
  // A travel of 85 from row 3 gives row 2 and an offset of 5. Even a travel of two rows moves
  // FirstRow by one.
  const std::int32_t rows = drag / ROW_HEIGHT;
  t.RowOffset = drag - ROW_HEIGHT * rows;
  bool stepped = false;
  if (rows > 0 && first > 1) {
    g.FirstRow = static_cast<std::uint32_t>(first - 1);
    stepped = true;
  } else if (rows < 0 && first < count - 4) {
    g.FirstRow = static_cast<std::uint32_t>(first + 1);
    stepped = true;
  }
  if (stepped) {
    t.PenDownY = App().LastPenPoint.y.load();
    t.PenDeltaY = 0;
  }
}

// A list of one page has its first and its last page in one.
bool AtLastPage(std::int32_t first, std::int32_t count) { return first == count - 4 || first == count || count <= 5; }

void Glide(GeneralScreenState& g, TouchState& t) {
  std::int32_t s = t.FlingSpeed;
  std::int32_t offset = t.RowOffset;
  std::int32_t first = static_cast<std::int32_t>(g.FirstRow);
  const std::int32_t count = static_cast<std::int32_t>(g.RowCount);
  const std::int32_t interval = static_cast<std::int32_t>(g.SampleInterval);
  if (s > 0) {
    // The last sample's length serves as this paint's time: 500 pixels per second over 20 ms is 10
    // pixels.
    const std::int32_t step = Truncate(static_cast<double>(s) * interval / 1000);
    if (first > 1) {
      s -= FLING_SLOWDOWN;
      offset += step;
      if (offset >= ROW_HEIGHT) {
        offset %= ROW_HEIGHT;
        if (s > 0) --first;
      }
      if (s <= 0) {
        s = 0;
        offset += SETTLE_PIXELS;
        if (offset >= ROW_HEIGHT) {
          offset = 0;
          --first;
        }
      }
    } else {
      offset += step;
      // From 500 the brake leaves 70 and then 0; the clamp keeps it from reversing the direction.
      s = std::max(Truncate(s * 0.2 - 30), 0);
    }
  } else if (s < 0) {
    const std::int32_t step = Truncate(s * 0.001 * interval);
    if (first < count - 4) {
      s += FLING_SLOWDOWN;
      offset += step;
      const bool wrapped = offset <= -ROW_HEIGHT;
      if (wrapped) offset %= ROW_HEIGHT;
      if (s >= 0) {
        s = 0;
        offset = std::min(offset + SETTLE_PIXELS, 0);
      }
      if (wrapped && !(s == 0 && offset != 0)) ++first;
    } else {
      offset += step;
      s = std::min(Truncate(s * 0.2 + 30), 0);
    }
  } else if (first == 1 && offset > 0) {
    // 40 goes to 34, then 29; the 2 pixels bring it to 0 once a tenth truncates to nothing.
    offset = std::max(offset - Truncate(0.1 * offset) - 2, 0);
  } else if (AtLastPage(first, count) && offset < 0) {
    offset = std::min(offset - Truncate(0.1 * offset) + 2, 0);
  } else if (offset > 0 && first > 1) {
    offset = std::max(offset - SETTLE_PIXELS, 0);
  } else if (offset < 0 && first < count - 4) {
    offset = std::min(offset + SETTLE_PIXELS, 0);
  }
  t.FlingSpeed = s;
  t.RowOffset = offset;
  g.FirstRow = static_cast<std::uint32_t>(std::max(first, 1));
  g.DragDistance = offset;
}

}  // namespace

void ForgetListDrag() {
  GeneralScreenState& g = General();
  g.DragDistance = 0;
  g.DragVelocity = 0.0f;
  g.PreviousVelocity = 0.0f;
  g.SampleRunning = 0;
}

void KineticListStep(ListStepping stepping) {
  GeneralScreenState& g = General();
  TouchState& t = Touch();
  // Runs before the release below clears ListGrabbed, so the paint that first sees the pen up
  // still takes a last sample.
  if (g.ListGrabbed) {
    g.DragDistance = t.PenDeltaY.load();
    Sample(g, t);
  }
  if (!t.PenIsDown) {
    // A full counter keeps the dead zone off the glide, whose speed it would set to 0.
    t.DragCounter = DRAG_COUNTER_FULL;
    g.ListGrabbed = 0;
    g.SampleRunning = 0;
  }
  if (std::abs(g.DragDistance.load()) >= DEAD_ZONE_PIXELS) {
    t.DragCounter = DRAG_COUNTER_FULL;
  } else if (t.DragCounter < DRAG_COUNTER_FULL) {
    // Counted from 0, six paints stay below 7 and hold the list still; the seventh jumps to 8,
    // which lifts the dead zone.
    t.DragCounter = t.DragCounter + 1;
    if (t.DragCounter > 6) t.DragCounter = DRAG_COUNTER_FULL;
  }
  if (t.DragCounter < DRAG_COUNTER_LIVE) {
    g.DragDistance = 0;
    t.FlingSpeed = 0;
  }
  if (t.PenIsDown) {
    Follow(g, t, stepping);
  } else {
    Glide(g, t);
  }
}

}  // namespace setting
