#pragma once
// The FunctionDrawer's state between paints: its slide-in, the kinetic list of the radio's drawer
// (offset, drag, speed samples, momentum) and the two-option panel beside it. Written by the pen
// handlers on the window thread and by the drawer's paints on the redraw thread, without a lock:
// every field is one word written whole. The item in the top row, the two-option panel's state and
// the close request are the radio screen's (radio_state.h).

#include <cstdint>

#include "framework/shared_word.h"

namespace tuner {

inline constexpr std::int32_t DRAWER_ROW_PIXELS = 80;

// DrawerSubPanel.
inline constexpr std::uint32_t SUB_PANEL_HIDDEN = 0, SUB_PANEL_SLIDING_IN = 1, SUB_PANEL_SHOWN = 2,
                               SUB_PANEL_SLIDING_OUT = 3;

struct DrawerState {
  SharedWord<std::uint32_t> DrawerSlideStep;  // 0..4 of the slide-in
  SharedWord<std::uint32_t> DrawerSlideDone;
  SharedWord<std::int32_t> ScrollOffset;      // pixels the rows stand below their places
  SharedWord<std::int32_t> DragDelta;         // the pen's travel; after the release the offset; 0 at rest
  SharedWord<std::uint32_t> DragActive;       // the pen went down on the list
  SharedWord<std::uint8_t> TapSettle;         // a drag counts once this reaches 8
  SharedWord<std::int32_t> ScrollVelocity;    // pixels per 100 ms, positive downward
  SharedWord<std::uint32_t> ScrollBounce;     // the list bounced back from its overshoot at the bottom
  SharedWord<std::uint32_t> DragSampleValid;  // the first of a pair of speed samples is taken
  SharedWord<std::uint32_t> DragSampleTick;
  SharedWord<std::int32_t> DragSampleY;
  SharedWord<std::int32_t> DragSampleInterval;  // ms between the samples of the last pair, or of the flick
  float PrevDragSpeed = 0, LastDragSpeed = 0;   // pixels per ms; the redraw thread's own
  SharedWord<std::uint32_t> DrawerSubStep;      // 0..10 of the two-option panel's slide
};

DrawerState& Drawer();

}  // namespace tuner
