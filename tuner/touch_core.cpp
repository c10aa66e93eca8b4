/*
 * Turns pen messages into button presses, gestures and commands for whichever screen is current
 * when the message arrives. A pen down clears the old press, and the screen's hit test records the
 * new one in the shared PenState. A move can turn that press into a long press, and the release
 * either goes to the screen's own handler or is compared with the recorded button. TouchOf
 * supplies the per-screen functions, so the common code knows no button positions.
 */
#include "tuner/touch_core.h"

#include "platform/kernel/clock.h"
#include "tuner/browser/browser_touch.h"
#include "tuner/command_tables.h"
#include "tuner/diagnostic/diagnostic_page.h"
#include "tuner/media_status/media_status_touch.h"
#include "tuner/now_playing/now_playing_touch.h"
#include "tuner/panel/panel_state.h"
#include "tuner/panel/settings_screen.h"
#include "tuner/pen_state.h"
#include "tuner/radio/radio_buttons.h"
#include "tuner/radio/radio_gestures.h"
#include "tuner/status_block.h"
#include "tuner/tuner_screens.h"
#include "tuner/upgrade/upgrade_menu.h"

namespace tuner {

// The tables are static, so the returned pointer stays valid after the call. On null, a pen down
// hits nothing and a release counts as BUTTON_NONE.
const ScreenTouch* TouchOf(std::uint32_t screen) {
  static constexpr ScreenTouch RADIO = {RadioHitTest, RadioReleaseHit, RadioAction};
  static constexpr ScreenTouch SETTINGS = {SettingsHitTest, SettingsReleaseHit, SettingsAction};
  static constexpr ScreenTouch NOW_PLAYING = {NowPlayingHitTest, NowPlayingReleaseHit, NowPlayingAction};
  static constexpr ScreenTouch BROWSER = {BrowserHitTest, BrowserReleaseHit, BrowserAction};
  static constexpr ScreenTouch MEDIA_STATUS = {MediaStatusHitTest, MediaStatusReleaseHit, MediaStatusAction};
  switch (screen) {
    case SCREEN_RADIO: return &RADIO;
    case SCREEN_NOW_PLAYING: return &NOW_PLAYING;
    case SCREEN_BROWSER: return &BROWSER;
    case SCREEN_MEDIA_STATUS: return &MEDIA_STATUS;
    case SCREEN_SETTINGS: return &SETTINGS;
    case SCREEN_UPGRADE_MENU: return &UPGRADE_MENU_TOUCH;
    case SCREEN_DIAGNOSTICS: return &DIAGNOSTIC_PAGE_TOUCH;
    default: return nullptr;  // the other screens' buttons come with their screens
  }
}

void HitTestPenDown() {
  PenState& pen = Pen();
  // While the panel waits for a new theme over the radio or now-playing screen, no touch counts.
  const std::uint32_t screen = Screens().CurrentScreen;
  // OnPenDown has already cleared PressedButton, so DispatchButtonUp finds no match if this pen is
  // released on a button.
  if ((screen == SCREEN_RADIO || screen == SCREEN_NOW_PLAYING) && pen.PanelOpen && ThemeWaitRunning()) return;
  pen.DialTouch = 0;
  pen.HitTestEnded = 0;
  // The hit test may set HitTestEnded to skip the muted command below, so the flag is cleared
  // first.
  if (const ScreenTouch* touch = TouchOf(Screens().CurrentScreen)) touch->HitTest();
  if (pen.HitTestEnded) return;
  if (pen.PressedButton == BUTTON_NONE && (Status().VolumeByte & VOLUME_MUTED) != 0) {
    SendCommand08(CMD08_MUTED_EMPTY_PRESS);
  }
}

void DispatchButtonUp() {
  PenState& pen = Pen();
  pen.DialTouch = 0;
  const ScreenTouch* touch = TouchOf(Screens().CurrentScreen);
  const std::uint32_t hit = touch ? touch->Release() : BUTTON_NONE;
  if (pen.PressedButton != hit) return;  // slid off: the press stays, nothing acts
  // Act runs while PressedButton still holds the id. Pressing and releasing on empty space also
  // matches, but as BUTTON_NONE, so nothing acts.
  if (touch && hit != BUTTON_NONE) touch->Act(hit);
  pen.PressedButton = BUTTON_NONE;
}

void OnPenDown(win::WParam, PenPoint point) {
  PenState& pen = Pen();
  pen.DragOrigin.store(point);
  pen.ArrowPressed = 0;
  pen.SwipeSent = 0;
  Screens().RedrawFlag = 1;
  // A press on no button must not release a button pressed earlier and slid off.
  pen.PressedButton = BUTTON_NONE;
  HitTestPenDown();
  pen.LongPressArmed = 1;
  pen.LongPressFired = 0;
  pen.PenIsDown = 1;
  pen.PenDownTick = kernel::TickCount();
  // Copied, not read from the clock again, so both ticks are equal.
  pen.FlickDownTick = pen.PenDownTick.load();
  if (Screens().CurrentScreen == SCREEN_BROWSER) BrowserPenDown(point);
}

void OnPenMove(win::WParam, PenPoint point) {
  PenState& pen = Pen();
  if (pen.LongPressArmed) {
    const std::uint32_t now = kernel::TickCount();
    pen.LastTouchTick = now;
    // Strictly more: down at 50000, a move at 51000 does not fire and one at 51001 does. No timer
    // runs here, so a pen held still never fires. Disarming limits it to once per press.
    if (now - pen.PenDownTick > LONG_PRESS_MS) {
      pen.LongPressArmed = 0;
      pen.LongPressFired = 1;
      // A held preset stores its station now, and a swipe under way is sent now.
      if (Screens().CurrentScreen == SCREEN_RADIO) HandleDialGesture(point.x, point.y);
    }
  }
  if (Screens().CurrentScreen == SCREEN_NOW_PLAYING) NowPlayingPenMove(point);
  if (Screens().CurrentScreen == SCREEN_BROWSER) BrowserPenMove(point);
}

void OnPenUp(win::WParam, PenPoint point) {
  PenState& pen = Pen();
  pen.PenIsDown = 0;
  switch (Screens().CurrentScreen) {
    case SCREEN_RADIO: {
      // Presets, drawer and PTY rows (DialTouch) are released by the dial gesture.
      const bool dialTouch = pen.DialTouch;
      // Runs on each radio release, before any button acts. DialTouch was copied first, so the
      // choice below rests on what it held before the gesture.
      HandleDialGesture(point.x, point.y);
      if (!dialTouch) DispatchButtonUp();
      break;
    }
    case SCREEN_NOW_PLAYING:
      NowPlayingPenUp(point);
      break;
    case SCREEN_BROWSER:
      BrowserPenUp(point);
      break;
    default:
      DispatchButtonUp();
      break;
  }
  // Cleared only after the release handlers, which can still see whether the long press fired.
  pen.LongPressArmed = 0;
  pen.LongPressFired = 0;
  pen.PenUpTick = kernel::TickCount();
  pen.FlickUpTick = pen.PenUpTick.load();
}

}  // namespace tuner
