/*
 * Makes a screen current and resets its paint state; a repeated request is ignored unless forced,
 * and then PreviousScreen equals CurrentScreen.
 */
#include "framework/redraw_thread_slot.h"
#include "tuner/tuner_screens.h"

namespace tuner {

void SetScreen(std::uint32_t screen, std::uint32_t force) {
  ScreenState& state = Screens();
  if (screen == state.CurrentScreen && force == 0) return;
  state.PreviousScreen = state.CurrentScreen.load();
  state.CurrentScreen = screen;
  state.RedrawFlag = 1;
  state.AnimationFlag = 0;
  RedrawSlot().PaintPassCount = 0;
  state.RadioFadeDone = 0;
}

}  // namespace tuner
