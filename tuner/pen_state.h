#pragma once
// Tuner's pen state, written on the window thread by the pen hooks and read by the renderers.
// The point of the latest pen message (PenPoint) and of the latest pen down (PenDownPoint) are the
// shell's: App().LastPenPoint and App().PenDownPoint, stored before each hook.

#include <cstdint>

#include "framework/app_state.h"
#include "framework/shared_word.h"

namespace tuner {

inline constexpr std::uint32_t LONG_PRESS_MS = 1000;

// Button ids beyond a screen's rectangle table.
inline constexpr std::uint32_t BUTTON_NONE = 0;
inline constexpr std::uint32_t BUTTON_HOME = 90;
inline constexpr std::uint32_t BUTTON_CORNER = 100;

struct PenState {
  SharedPenPoint DragOrigin;                  // the pen-down point again, for the drags
  SharedWord<std::uint32_t> PenIsDown;        // 1 from pen down to pen up
  SharedWord<std::uint32_t> PenDownTick;
  SharedWord<std::uint32_t> PenUpTick;
  SharedWord<std::uint32_t> FlickDownTick;    // the pen-down and pen-up ticks of the drawer's flick
  SharedWord<std::uint32_t> FlickUpTick;
  SharedWord<std::uint32_t> LastTouchTick;    // refreshed on every move until the long press fires
  SharedWord<std::uint32_t> LongPressArmed;
  SharedWord<std::uint32_t> LongPressFired;
  SharedWord<std::uint32_t> PressedButton;    // the id hit at pen down, 0 none
  SharedWord<std::uint32_t> HitTestEnded;     // the screen's hit test returned early: no [08 FE] test
  SharedWord<std::uint32_t> HighlightButton;  // the id the renderers draw pressed
  SharedWord<std::uint32_t> DialTouch;        // the release of this button is the dial gesture's
  SharedWord<std::uint32_t> DialTouched;      // the pen went down on the radio's dial strip
  SharedWord<std::uint32_t> ArrowPressed;     // the pen went down on a dial arrow
  SharedWord<std::uint32_t> SwipeSent;        // this touch has sent its swipe (once per touch)
  SharedWord<std::uint32_t> PanelOpen;        // the QuickSettingsPanel is open
  SharedWord<std::uint32_t> DrawerOpen;       // the FunctionDrawer is open
};

PenState& Pen();

inline PenPoint PenPointNow() { return App().LastPenPoint.load(); }
inline PenPoint PenDownPointNow() { return App().PenDownPoint.load(); }

}  // namespace tuner
