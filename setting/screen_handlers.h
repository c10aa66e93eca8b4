#pragma once
// What each of Setting's screens brings: its renderer and its touch routines. The core (frame
// intake, painting, pen hooks) calls them by CurrentScreen; a screen without a renderer paints its
// background and the status overlay, a screen without hit tests has no buttons.

#include <cstdint>
#include <span>

namespace setting {

struct ScreenHandlers {
  std::uint32_t Screen = 0;
  // The renderer, on the redraw thread under the DrawingMutex; it keeps the renderer contract
  // (screen_paint.h).
  void (*Draw)() = nullptr;
  // The pen-down hit test against LastPenPoint: sets PressedId and the screen's own touch state.
  void (*PenDownHitTest)() = nullptr;
  // The release hit test against LastPenPoint: the id of the button under the pen, 0 for none.
  std::uint32_t (*ReleaseHitTest)() = nullptr;
  // The action of a button whose press and release met (the main menu's source rules run first
  // in it and may end the release).
  void (*ButtonAction)(std::uint32_t id) = nullptr;
};

// The handlers of a screen number; null for a number that is no screen of Setting.
const ScreenHandlers* HandlersOf(std::uint32_t screen);

// Tests put a table of their own in place of Setting's screens (before any thread uses it); an
// empty table restores Setting's.
void UseScreenHandlers(std::span<const ScreenHandlers> screens);

}  // namespace setting
