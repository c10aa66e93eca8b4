/*
 * Turns pen events into stored press and release ids, screen changes and relayed touches.
 * OnPenDown tests the point and lets DispatchTouchDown open or close bars; OnPenUp records the
 * button under the release; OnIdle runs the action when both ids match, then clears them so that
 * it runs once. OnPenMove follows the slider and relays throttled moves, and OnTimerMessage
 * handles a long press, the bar's time-out and the end of a freeze. They share Movix(), and each
 * pen hook must store the clamped point before it calls the hit test.
 */
#include "movix/touch/pen_input.h"

#include <array>

#include "framework/comm_link.h"
#include "movix/movix_state.h"
#include "movix/source_state.h"
#include "movix/touch/button_actions.h"
#include "movix/touch/hit_test.h"
#include "movix/touch/mirror_relay.h"
#include "movix/touch/touch_timers.h"
#include "platform/kernel/clock.h"

namespace movix {
namespace {

constexpr std::uint32_t MODE_DISC = 0xE0;
constexpr std::uint32_t MODE_AV = 0xE1;
constexpr std::uint32_t MODE_TOUCH_VIDEO = 0xE6;
constexpr std::uint8_t VOLUME_MUTE_BIT = 0x80;
// The mirror side keys 3, 4, 5 are the phone's keys 1, 2, 3.
constexpr std::uint32_t FIRST_SIDE_KEY = 3;
constexpr std::uint32_t LAST_SIDE_KEY = 5;

bool OnScreen(std::uint32_t kind) { return Movix().ScreenKind == kind; }
bool DvdMenuTakesTouch() { return (Movix().MediaStatus[0x48] & 0x04) != 0; }

// [40 30 X Y], X and Y 16-bit big-endian.
void WriteTouchPoint(std::uint32_t x, std::uint32_t y) {
  const std::array<std::uint8_t, 6> command{0x40, 0x30, static_cast<std::uint8_t>(x >> 8), static_cast<std::uint8_t>(x),
                                            static_cast<std::uint8_t>(y >> 8), static_cast<std::uint8_t>(y)};
  WriteMcuCommand(command);
}

// Closes a control bar: its time-out goes and the screen under it comes.
void CloseBar(std::uint32_t target) {
  KillTouchTimer(TIMER_BAR_TIMEOUT);
  Movix().BarShown = 0;
  SetScreen(target, 0);
}

void CloseMirrorBar() {
  CloseBar(SCREEN_MIRROR_VIDEO);
  WriteMcuCommand(std::array<std::uint8_t, 2>{0x50, 0x02});
}

bool IsSideKey(std::uint32_t id) { return FIRST_SIDE_KEY <= id && id <= LAST_SIDE_KEY; }
// Id 4 is the phone's second key: its down is 0x2001 and its up 0x2003.
std::uint32_t SideKeyEvent(std::uint32_t id, std::uint32_t phase) { return (id - FIRST_SIDE_KEY + 1) << 12 | phase; }

// The disc bar's slider under the pen (screen 3 only).
bool OnSlider(std::uint32_t id) { return OnScreen(SCREEN_DISC_BAR) && id == SliderButton(); }

}  // namespace

// The rules run in order and each asks for the screen anew, so one rule can act on a screen that
// an earlier one has set: a touch that opens the disc bar is also counted and starts its time-out.
// The button is the hit on the screen as it was before the touch.
void DispatchTouchDown(std::uint32_t button) {
  MovixState& state = Movix();
  const PenPoint point = state.PenPoint;
  const bool hit = button != 0;
  // This comes first because the next rule may leave the volume screen.
  if (OnScreen(SCREEN_VOLUME) && (state.VolumeByte & VOLUME_MUTE_BIT))
    WriteMcuCommand(std::array<std::uint8_t, 2>{0x08, 0xFE});
  if ((OnScreen(SCREEN_VOLUME) || OnScreen(SCREEN_VIDEO)) && state.VideoOsdPending == 0) {
    if (state.LastModeCode == MODE_DISC) {
      // The disc bar opens with the picture settings closed, whatever was chosen when it last went
      // away.
      state.PictureMode = 0;
      state.PictureItem = 0;
      SetScreen(SCREEN_DISC_BAR, 0);
    } else if (state.LastModeCode == MODE_AV) {
      SetScreen(SCREEN_AV_BAR, 0);
    }
  }
  if (OnScreen(SCREEN_IPOD_VIDEO) && state.VideoOsdPending == 0) SetScreen(SCREEN_IPOD_BAR, 0);
  if (OnScreen(SCREEN_IPOD_BAR) && !hit && state.BarShown) CloseBar(SCREEN_IPOD_VIDEO);
  if ((OnScreen(SCREEN_DISC_BAR) || OnScreen(SCREEN_AV_BAR)) && !hit && state.BarShown) CloseBar(SCREEN_VIDEO);
  if (OnScreen(SCREEN_DISC_BAR) || OnScreen(SCREEN_AV_BAR)) state.TouchCount += 1;
  if (state.LastModeCode == MODE_TOUCH_VIDEO) {
    // Scales the clamped point to 0 to 255 on both axes: x = 400 gives 127, x = 799 gives 255.
    WriteTouchPoint(static_cast<std::uint32_t>(point.x) * 255 / 799, static_cast<std::uint32_t>(point.y) * 255 / 479);
  }
  if (DvdMenuTakesTouch()) WriteTouchPoint(static_cast<std::uint32_t>(point.x) * 720 / 800, static_cast<std::uint32_t>(point.y));
  if (OnScreen(SCREEN_DISC_BAR) || OnScreen(SCREEN_AV_BAR) || OnScreen(SCREEN_IPOD_BAR))
    StartTouchTimer(TIMER_BAR_TIMEOUT, BAR_TIMEOUT_MS);

  // The mirror bars: with the phone's HID and mirror links up the side buttons stay on the mirrored
  // screen; else a touch on it brings the control bar.
  const std::uint32_t links = SYSFLAG_BT_HID_LINK | SYSFLAG_BT_MIRROR_LINK;
  if ((state.Config.FlagWord & links) == links) {
    if (OnScreen(SCREEN_MIRROR_SIDE) && !hit && state.BarShown) CloseMirrorBar();
  } else {
    if (OnScreen(SCREEN_MIRROR_VIDEO)) SetScreen(SCREEN_MIRROR_BAR, 0);
    if ((OnScreen(SCREEN_MIRROR_BAR) || OnScreen(SCREEN_MIRROR_SIDE)) && !hit && state.BarShown) CloseMirrorBar();
  }
}

void OnPenDown(win::WParam, PenPoint point) {
  MovixState& state = Movix();
  if (state.Frozen) return;
  state.PenPoint = ClampToScreen(point);
  StartTouchTimer(TIMER_LONG_PRESS, LONG_PRESS_MS);
  state.LongPress = 0;
  // Cleared so that the idle pass cannot pair an old release with this press.
  state.PenUpButton = 0;
  state.PenDownButton = HitTestMovixButton(1);
  DispatchTouchDown(state.PenDownButton);
  const std::uint32_t id = state.PenDownButton & BUTTON_ID_MASK;
  if (state.BarShown && id != 0) {
    if (OnSlider(id)) state.SeekDrag = 1;
    state.NeedRedraw = 1;
  }
  // Asked after the dispatch, so a touch that has just brought the mirror control bar is not
  // relayed to the phone.
  if (OnScreen(SCREEN_MIRROR_VIDEO)) {
    WriteMirrorPoint(MIRROR_POINT_DOWN, state.PenPoint);
    SendMirrorTouch(MIRROR_TOUCH_DOWN, state.PenPoint);
  }
  if (OnScreen(SCREEN_MIRROR_SIDE) && id != 0) {
    WriteMcuCommand(std::array<std::uint8_t, 2>{0x50, 0x01});
    if (IsSideKey(id)) SendMirrorTouch(SideKeyEvent(id, MIRROR_SIDE_KEY_DOWN), {0, 0});
  }
}

void OnPenUp(win::WParam, PenPoint point) {
  MovixState& state = Movix();
  if (state.Frozen) return;
  state.PenPoint = ClampToScreen(point);
  KillTouchTimer(TIMER_LONG_PRESS);
  // Removes BUTTON_DOWN_BIT, which the release's id does not carry; the comparison below would
  // otherwise fail.
  state.PenDownButton &= BUTTON_ID_MASK;
  state.PenUpButton = HitTestMovixButton(0);
  if (state.PenDownButton != 0) state.NeedRedraw = 1;
  if (state.PenUpButton != state.PenDownButton) state.SeekDrag = 0;
  // A long press ends with the pen: its release runs nothing, and the bar's time-out runs again.
  if (state.LongPress) {
    state.LongPress = 0;
    state.PenDownButton = 0;
    state.PenUpButton = 0;
  }
  if (OnScreen(SCREEN_MIRROR_VIDEO)) {
    WriteMirrorPoint(MIRROR_POINT_UP, state.PenPoint);
    SendMirrorTouch(MIRROR_TOUCH_UP, state.PenPoint);
  }
  // The up is sent for the key that was pressed, even when the pen was lifted elsewhere, so it
  // matches the down.
  if (OnScreen(SCREEN_MIRROR_SIDE) && IsSideKey(state.PenDownButton)) {
    SendMirrorTouch(SideKeyEvent(state.PenDownButton, MIRROR_SIDE_KEY_UP), {0, 0});
  }
}

void OnPenMove(win::WParam, PenPoint point) {
  MovixState& state = Movix();
  if (state.Frozen) return;
  state.PenPoint = ClampToScreen(point);
  state.PenUpButton = 0;
  const std::uint32_t id = HitTestMovixButton(0);
  if (state.BarShown && OnSlider(id) && state.LastModeCode == MODE_DISC) {
    state.SeekDrag = 1;
    state.SeekX = state.PenPoint.x;
    std::uint32_t seconds = 0;
    // Moving only updates the state; the seek command is written by Slider after the release.
    if (state.PictureMode == 0 && SeekSecondsAt(state.PenPoint.x, true, &seconds)) state.SeekSeconds = seconds;
    state.NeedRedraw = 1;
    StartTouchTimer(TIMER_BAR_TIMEOUT, BAR_TIMEOUT_MS);
  }
  if (OnScreen(SCREEN_MIRROR_VIDEO)) {
    const std::uint32_t now = kernel::TickCount();
    // LastMoveTick 0 means no move has been relayed yet. The unsigned difference also holds when
    // the tick count wraps: from 0xFFFFFFF0 to 0x90 is 160 ms.
    if (state.LastMoveTick != 0 && now - state.LastMoveTick < MIRROR_MOVE_INTERVAL_MS) return;
    WriteMirrorPoint(MIRROR_POINT_DOWN, state.PenPoint);
    // Stored before the send, so a move lost to a full queue still counts for the interval.
    state.LastMoveTick = now;
    SendMirrorTouch(MIRROR_TOUCH_MOVE, state.PenPoint);
  }
}

void OnIdle() {
  MovixState& state = Movix();
  const std::uint32_t pressed = state.PenDownButton & BUTTON_ID_MASK;
  if (state.PenUpButton != 0 && state.PenUpButton == pressed && state.Frozen == 0) {
    if (state.LongPress == 0) {
      RunButtonAction(state.PenUpButton);
      state.NeedRedraw = 1;
    }
    state.PenDownButton = 0;
    state.PenUpButton = 0;
  }
  if (state.LongPress) {
    state.PenDownButton = 0;
    state.PenUpButton = 0;
  }
}

void OnTimerMessage(std::uint32_t id) {
  MovixState& state = Movix();
  if (id == TIMER_LONG_PRESS) {
    KillTouchTimer(TIMER_LONG_PRESS);
    const std::uint32_t held = state.PenDownButton & BUTTON_ID_MASK;
    std::uint8_t scan = 0;
    if (OnScreen(SCREEN_DISC_BAR) && state.PictureMode == 0) {
      // Ids 9 and 11 of the alt bar are 10 and 12 of the main bar, so the same keys are tested in
      // both layouts. With the picture settings open ids 9 to 11 choose items, so no long press is
      // looked for.
      const bool alt = state.MediaStatus[0x41] == 2;
      if (held == (alt ? 9u : 10u)) scan = 0x05;
      if (held == (alt ? 11u : 12u)) scan = 0x04;
    } else if (OnScreen(SCREEN_IPOD_BAR)) {
      if (held == 7) scan = 0x05;
      if (held == 9) scan = 0x04;
    }
    if (scan != 0) {
      WriteMcuCommand(std::array<std::uint8_t, 7>{0x40, scan, 0, 0, 0, 0, 0});
      // Set only when a command went out, so other buttons still run their action on release
      // however long they are held.
      state.LongPress = 1;
    }
  } else if (id == TIMER_BAR_TIMEOUT) {
    // The bar stays while a long press lasts; the timer is armed again rather than dropped.
    if (state.LongPress) {
      StartTouchTimer(TIMER_BAR_TIMEOUT, BAR_TIMEOUT_MS);
      return;
    }
    KillTouchTimer(TIMER_BAR_TIMEOUT);
    std::uint32_t target = 0;
    if (OnScreen(SCREEN_DISC_BAR) || OnScreen(SCREEN_AV_BAR)) target = SCREEN_VIDEO;
    else if (OnScreen(SCREEN_IPOD_BAR)) target = SCREEN_IPOD_VIDEO;
    else if (OnScreen(SCREEN_MIRROR_BAR)) target = SCREEN_MIRROR_VIDEO;
    if (target == 0) return;
    state.BarShown = 0;
    state.SeekDrag = 0;
    // While Frozen the bar is marked as gone, but the screen is left to the switch in progress.
    if (state.Frozen == 0) SetScreen(target, 0);
  } else if (id == TIMER_UNFREEZE) {
    state.Frozen = 0;
    KillTouchTimer(TIMER_UNFREEZE);
  }
}

}  // namespace movix
