/*
 * Handles the radio touches that are judged by movement or time. RadioGesturesPenDown notes in the
 * pen state what a touch began on, HandleDialGesture judges it by the horizontal distance from the
 * pen-down point, and ServeArrowLongPress, called at the end of a paint, serves an arrow that is
 * held. A drag of the dial strip is just started here, through DialTouched and TuneState; the
 * renderer moves the dial and sends the frequency.
 */
#include "tuner/radio/radio_gestures.h"

#include <array>
#include <cstdlib>

#include "framework/comm_link.h"
#include "platform/kernel/clock.h"
#include "tuner/command_tables.h"
#include "tuner/pen_state.h"
#include "tuner/radio/radio_buttons.h"
#include "tuner/radio_state.h"
#include "tuner/status_block.h"
#include "tuner/status_overlay.h"
#include "tuner/touch_core.h"
#include "tuner/tuner_screens.h"

namespace tuner {
namespace {

constexpr std::size_t CMD02_STEP_DOWN = 0;       // [02 01]
constexpr std::size_t CMD02_STEP_UP = 1;         // [02 02]
constexpr std::size_t CMD02_SEEK_UP = 21;        // [02 0D]
constexpr std::size_t CMD02_SEEK_DOWN = 22;      // [02 0E]
constexpr std::size_t CMD02_FREQUENCY_TEXT = 23;  // [02 0C]
constexpr std::size_t FIRST_PTY_ROW_RECT = 6, LAST_PTY_ROW_RECT = 10;  // of section 3
constexpr std::int32_t LIST_DRAG_PIXELS = 20;

bool PanelOrDrawerOpen() { return Pen().PanelOpen || Pen().DrawerOpen; }

void Press(std::uint32_t id) {
  Pen().PressedButton = id;
  Pen().HighlightButton = id;
}

// The offsets match those DrawTextSlots uses for the frequency text; change both together, or the
// touch area leaves the text.
ButtonRect FrequencyTextRect() {
  const SkinText& text = SkinSectionOf(1).Texts[2];
  return {text.x, text.y - 23, text.x + 300, text.y - 23 + text.FontSize};
}

// The area runs from the first row's top left to the last row's bottom right, so a drag may also
// begin in a gap between rows.
ButtonRect PtyListArea() {
  const auto rows = ButtonRectsOf(3);
  return {rows[FIRST_PTY_ROW_RECT].left, rows[FIRST_PTY_ROW_RECT].top, rows[LAST_PTY_ROW_RECT].right,
          rows[LAST_PTY_ROW_RECT].bottom};
}

std::uint32_t PtyRowAt(PenPoint point) {
  const auto rows = ButtonRectsOf(3);
  for (std::size_t i = FIRST_PTY_ROW_RECT; i <= LAST_PTY_ROW_RECT; ++i) {
    if (rows[i].Contains(point.x, point.y)) return FIRST_PTY_ROW_BUTTON + static_cast<std::uint32_t>(i - FIRST_PTY_ROW_RECT);
  }
  return BUTTON_NONE;
}

bool PenNearItsStart() { return std::abs(PenPointNow().x - PenDownPointNow().x) < TAP_MAX_PIXELS; }

}  // namespace

ButtonRect DialStripRect() {
  const RadioSection& s1 = SkinSectionOf(1);
  const int x = s1.Flashes[4].x, y = s1.Icons[5].y;
  return {x, y, x + 530, y + 89};
}

void SendPresetCommand(std::uint32_t longPress, std::uint32_t preset) {
  // The check keeps the two code ranges apart: preset 6 is recalled with 0x15 and preset 1 stored
  // with 0x16, so recalling a preset 7 would overwrite preset 1.
  if (preset < 1 || preset > 6) return;
  const std::uint8_t code = static_cast<std::uint8_t>((longPress ? 0x15 : 0x0F) + preset);
  WriteMcuCommand(std::array<std::uint8_t, 2>{0x02, code});
}

void RadioGesturesPenDown() {
  PenState& pen = Pen();
  const StatusBlock& status = Status();
  const PenPoint point = PenPointNow();
  const bool ptyList = status.RadioMode == RADIO_MODE_PTY_LIST;
  if (!pen.DrawerOpen && !pen.PanelOpen && status.RadioBand < 4 && !ptyList &&
      FrequencyTextRect().Contains(point.x, point.y)) {
    Press(BUTTON_FREQUENCY_TEXT);
    SendCommand02(CMD02_FREQUENCY_TEXT);
  }
  if (pen.PanelOpen) return;  // the panel's own test follows (radio_buttons.cpp)
  if (ptyList) {
    if (PtyListArea().Contains(point.x, point.y)) {
      pen.DialTouch = 1;
      Radio().Pty.ListDragActive = 1;
      Radio().Dial.TapSettle = 1;
    }
    if (const std::uint32_t row = PtyRowAt(point)) {
      Press(row);
      pen.DialTouch = 1;
    }
    return;
  }
  if (pen.DrawerOpen) return;
  if (DialStripRect().Contains(point.x, point.y)) {
    pen.DialTouched = 1;
    // TuneState 1 keeps LaterPaint from copying the tuned frequency over the dragged value, and
    // lets CommitTuning send that value after the pen is lifted.
    Screens().TuneState = 1;
    Radio().Texts.LastRadioMode = 0xFF;  // the next paint renders the frequency text afresh
  }
  if (!pen.LongPressFired) {
    if (LEFT_ARROW.Contains(point.x, point.y)) {
      pen.HighlightButton = 5;
      pen.ArrowPressed = 1;
    } else if (RIGHT_ARROW.Contains(point.x, point.y)) {
      pen.HighlightButton = 6;
      pen.ArrowPressed = 1;
    }
  }
}

std::uint32_t PtyRowReleaseHit(PenPoint point) {
  if (Status().RadioMode != RADIO_MODE_PTY_LIST) return BUTTON_NONE;
  if (std::abs(point.y - PenDownPointNow().y) >= LIST_DRAG_PIXELS) return BUTTON_NONE;  // the list was dragged
  return PtyRowAt(point);
}

void HandleDialGesture(std::int32_t x, std::int32_t y) {
  PenState& pen = Pen();
  if (Status().RadioMode != RADIO_MODE_PTY_LIST) {
    const std::int32_t dx = PenPointNow().x - PenDownPointNow().x;
    // Distances from 60 to 150 pixels are neither tap nor swipe and send no step or seek.
    if (std::abs(dx) > SWIPE_MIN_PIXELS) {
      // A drag that began on the dial strip lies in the same band, so DialTouched keeps it from
      // seeking as well.
      if (!PanelOrDrawerOpen() && SWIPE_BAND.Contains(x, y) && !pen.DialTouched && !pen.SwipeSent) {
        SendCommand02(dx > 0 ? CMD02_SEEK_UP : CMD02_SEEK_DOWN);
        pen.SwipeSent = 1;
      }
    } else if (std::abs(dx) < TAP_MAX_PIXELS && !pen.LongPressFired && !PanelOrDrawerOpen() && pen.LongPressArmed &&
               ControlsActive()) {
      if (LEFT_ARROW.Contains(x, y)) {
        SendCommand02(CMD02_STEP_DOWN);
        pen.HighlightButton = 5;
      } else if (RIGHT_ARROW.Contains(x, y)) {
        SendCommand02(CMD02_STEP_UP);
        pen.HighlightButton = 6;
      }
    }
  }
  if (!pen.DialTouch) return;
  const bool shortTap = pen.LongPressArmed && !pen.LongPressFired;
  // The pen must still be down, so after the long press has fired a call with the pen up
  // dispatches nothing more. Ids above 12 take in the presets and the PTY rows.
  const bool longPress = pen.LongPressFired && pen.PressedButton > 12 && pen.PenIsDown;
  if (shortTap || longPress) DispatchButtonUp();
}

void ServeArrowLongPress() {
  PenState& pen = Pen();
  if (Screens().CurrentScreen != SCREEN_RADIO || !pen.LongPressFired || !pen.ArrowPressed) return;
  // The touch time is refreshed before the position tests, so a held arrow counts as activity even
  // when the pen has slid away.
  pen.LastTouchTick = kernel::TickCount();
  if (!PenNearItsStart() || PanelOrDrawerOpen()) return;
  const PenPoint point = PenPointNow();
  if (LEFT_ARROW.Contains(point.x, point.y)) {
    SendCommand02(CMD02_SEEK_DOWN);
  } else if (RIGHT_ARROW.Contains(point.x, point.y)) {
    SendCommand02(CMD02_SEEK_UP);
  } else {
    // The flags stay set here, so a pen that returns to an arrow can still start the seek on a
    // later paint.
    return;
  }
  // With both flags cleared the test at the top fails on the following paints, so one hold sends
  // one seek.
  pen.LongPressFired = 0;
  pen.ArrowPressed = 0;
  pen.HighlightButton = BUTTON_NONE;
}

}  // namespace tuner
