/*
 * Turns pen events into presses, drags and clicks through the shared TouchState. Pen-down clears
 * the last gesture, lets the current screen's handler record a pressed id and seeds the samples.
 * Pen-move updates the deltas and, on the EQ screen, the samples. Pen-up first decides whether the
 * release may count as a click, then clears the drag flags.
 */
#include "setting/touch_core.h"

#include "framework/app_state.h"
#include "platform/kernel/clock.h"
#include "platform/win/sound_playback.h"
#include "setting/command_tables.h"
#include "setting/eq/eq_touch.h"
#include "setting/screen_handlers.h"
#include "setting/setting_state.h"
#include "setting/status_overlay.h"

namespace setting {
namespace {

inline constexpr std::uint32_t PEN_SAMPLE_INTERVAL_MS = 100;

// The main menu's panel is still (closed or open): a pen event may ask for a paint.
bool PanelStill() {
  const std::uint32_t state = Screens().HomePanelState;
  return state == 0 || state == 2;
}

// The EQ carousel stands still.
bool CarouselStill() {
  const TouchState& t = Touch();
  return t.DragVelocity == 0 && t.RowOffset == 0;
}

}  // namespace

void OnPenDown(win::WParam, PenPoint point) {
  TouchState& t = Touch();
  t.PenDownX = point.x;
  t.PenDownY = point.y;
  t.PenDeltaX = 0;
  t.PenDeltaY = 0;
  t.HomePressX = point.x;
  t.HomePressY = point.y;

  t.DragVelocity = 0;
  t.PreviousVelocity = 0;
  t.FlingSpeed = 0;
  t.RowOffset = 0;
  t.DragCounter = 0;
  t.EqRefresh = 0;
  t.HomePressTick = 0;
  t.HomeHoldTick = 0;
  t.PressedId = 0;

  // Must follow the clearing of PressedId: an id left from an earlier press would hide an empty
  // press and suppress the mute command.
  HitTestPenDown();

  t.PenIsDown = 1;
  t.HomeDragActive = 0;
  t.EqLongPress = 0;
  t.EqHoldRepeat = 0;

  const std::uint32_t now = kernel::TickCount();
  t.PenSampleTick = now;
  t.PenSampleX[0] = t.PenSampleX[1] = point.x;
  t.PenSampleY[0] = t.PenSampleY[1] = point.y;
  t.PenDownTick = now;

  if (PanelStill()) Screens().RedrawFlag = 1;
  // The level page's test sound stops with every touch.
  if (Screens().CurrentScreen == SCREEN_LEVEL) win::PlaySoundFile(nullptr, win::kSoundAsync);
}

void OnPenMove(win::WParam, PenPoint point) {
  TouchState& t = Touch();
  t.PenDeltaX = point.x - t.PenDownX;
  t.PenDeltaY = point.y - t.PenDownY;
  if (PanelStill()) Screens().RedrawFlag = 1;
  if (Screens().CurrentScreen != SCREEN_EQ) return;
  // The EQ screen's knob tracking and holds; the pen samples feed its fling.
  EqOnPenMove();
  const std::uint32_t now = kernel::TickCount();
  if (now > t.PenSampleTick) {
    t.PenMoveTick = now;
    // With the last sample at 1000, a move at 1060 only updates PenMoveTick; one at 1100 shifts
    // entry 1 into entry 0 and stores the new x.
    if (t.PenMoveTick - t.PenSampleTick >= PEN_SAMPLE_INTERVAL_MS) {
      t.PenSampleTick = t.PenMoveTick.load();
      t.PenSampleX[0] = t.PenSampleX[1].load();
      t.PenSampleX[1] = point.x;
    }
  }
}

void OnPenUp(win::WParam, PenPoint point) {
  TouchState& t = Touch();
  // Taken before the dispatch, so the EQ branch at the end still means the screen the pen was
  // lifted on, even if a button action switches screens.
  const std::uint32_t screen = Screens().CurrentScreen;
  bool acts;
  if (screen == SCREEN_EQ) {
    acts = CarouselStill();
  } else if (t.HomeDragActive) {
    acts = false;
  } else if (screen == SCREEN_OPTION_LIST) {
    acts = t.OptionListMotion == 0;
  } else {
    acts = true;
  }
  // Without a click PressedId is left as it is; the next pen-down clears it.
  if (acts) DispatchButtonUp();

  for (SharedWord<std::uint32_t>& knob : t.KnobDragging) knob = 0;
  t.HomeDragActive = 0;
  t.PenIsDown = 0;
  t.EqLongPress = 0;
  t.EqHoldRepeat = 0;

  if (screen == SCREEN_EQ) {
    t.PenMoveTick = kernel::TickCount();
    // The release point becomes the newest sample without waiting for the interval, while entry 0
    // and PenSampleTick keep the older end of the movement.
    t.PenSampleX[1] = point.x;
  }
}

void HitTestPenDown() {
  if (const ScreenHandlers* handlers = HandlersOf(Screens().CurrentScreen)) {
    if (handlers->PenDownHitTest) handlers->PenDownHitTest();
  }
  if (Touch().PressedId == 0 && (Status().OverlayByte & OVERLAY_MUTE)) SendTableCommand(KeyCommands, KEY_EMPTY_PRESS);
}

void DispatchButtonUp() {
  TouchState& t = Touch();
  const ScreenHandlers* handlers = HandlersOf(Screens().CurrentScreen);
  // A screen without a release hit test counts as id 0. Since 0 matches 0, ButtonAction also runs
  // with 0 after an empty press and has to accept it.
  const std::uint32_t released = handlers && handlers->ReleaseHitTest ? handlers->ReleaseHitTest() : 0;
  if (released == t.PressedId && handlers && handlers->ButtonAction) handlers->ButtonAction(released);
  t.PressedId = 0;
}

}  // namespace setting
