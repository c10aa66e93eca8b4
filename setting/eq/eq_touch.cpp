/*
 * Turns pen events on the equaliser into ids, state changes and commands. Pen-down records the hit
 * in PressedId and HighlightId, starts a knob drag or marks the strip as touched; moves turn the
 * dragged knob and time the long presses. The release test yields an id, and EqButtonAction
 * carries out the action for an id. A touch on a band track instead sends its value at pen-down.
 */
#include "setting/eq/eq_touch.h"

#include <array>

#include "framework/app_state.h"
#include "framework/comm_link.h"
#include "platform/kernel/clock.h"
#include "setting/button_rects.h"
#include "setting/command_tables.h"
#include "setting/eq/eq_carousel.h"
#include "setting/eq/eq_screen_state.h"
#include "setting/home_skin.h"
#include "setting/setting_state.h"

namespace setting {
namespace {

constexpr int ARROW_BOX = 58;
constexpr int ARROW_BOX_MARGIN = 10;
constexpr int TRACK_TOP_BELOW_ARROW = 48;

constexpr std::size_t EQ_FIRST_ARROW_UP = 29;    // EqCommands [C3 50], [C3 52], ...
constexpr std::size_t EQ_FIRST_ARROW_DOWN = 40;  // [C3 51], [C3 53], ...
constexpr std::size_t EQ_HOLD_COMMAND = 14;      // [C3 0F]
constexpr std::size_t KEY_TITLE_BUTTON_1 = 1;    // KeyCommands [08 02]
constexpr std::size_t KEY_TITLE_BUTTON_2 = 0;    // [08 01]

constexpr std::uint8_t EQ_GROUP = 0xC3;
constexpr std::uint8_t EQ_KNOB_DIAL_FIRST = 0x10;
constexpr std::uint8_t EQ_TRACK_FIRST = 0x20;

// The EqRects of title buttons 1, 2 and of buttons 7, 8, 9.
constexpr std::array<std::pair<std::size_t, std::uint32_t>, 5> PLAIN_BUTTONS = {
    {{0, 1}, {1, 2}, {6, EQ_ID_NEXT_TYPE}, {7, EQ_ID_PREVIOUS_TYPE}, {8, EQ_ID_HOLD}}};

// The carousel's name slots, where a knob drag's release sends nothing.
constexpr std::array<std::pair<int, int>, 5> STRIP_SLOTS = {{{93, 201}, {204, 311}, {314, 421}, {424, 531}, {534, 639}}};

int Pitch() { return Skin().EqSection.Icon[1].x; }
int PenX() { return App().LastPenPoint.x; }
int PenY() { return App().LastPenPoint.y; }

std::uint32_t PlainButtonAt(int x, int y) {
  const ButtonRectSets& rects = ButtonRects();
  for (const auto& [rect, id] : PLAIN_BUTTONS) {
    if (PointInRect(rects.EqRects[rect], x, y)) return id;
  }
  return 0;
}

// The knob (1..3) whose centre the point is near; 0 for none.
int KnobCentreAt(int x, int y) {
  const EqScreenState& eq = EqScreen();
  for (int k = 0; k < EQ_KNOBS; ++k) {
    if (NearKnobCentre(x - eq.m_EqKnobCentreX[k], y - eq.m_EqKnobCentreY[k])) return k + 1;
  }
  return 0;
}

// The band arrow id under the point; 0 for none.
std::uint32_t ArrowAt(int x, int y) {
  for (int b = 0; b < EQ_BANDS; ++b) {
    if (ArrowBox(b, true).Holds(x, y)) return EQ_ID_ARROW_UP + b;
    if (ArrowBox(b, false).Holds(x, y)) return EQ_ID_ARROW_DOWN + b;
  }
  return 0;
}

bool OnStripSlots(int x, int y) {
  // The two-pixel gaps between slots, such as x 202..203, do not count as strip, so a drag ending
  // there is still a knob release.
  if (y < 410 || y > 479 || x >= Skin().EqSection.Button1[7].x) return false;
  for (const auto& [first, last] : STRIP_SLOTS) {
    if (first <= x && x <= last) return true;
  }
  return false;
}

void KnobPenDown(int x, int y) {
  EqScreenState& eq = EqScreen();
  TouchState& t = Touch();
  for (int k = 0; k < EQ_KNOBS; ++k) {
    const int dx = x - eq.m_EqKnobCentreX[k];
    const int dy = y - eq.m_EqKnobCentreY[k];
    if (NearKnobCentre(dx, dy)) {
      t.PressedId = 4 + k;
      return;
    }
    const SkinFlash& dial = Skin().EqSection.Flash[k];
    if (dial.x < x && x < dial.x + KNOB_DIAL_SQUARE && dial.y < y && y < dial.y + KNOB_DIAL_SQUARE) {
      t.KnobDragging[k] = 1;
      // The knob jumps to the touched point by the plain mapping; pinning at the ends begins with
      // the moves that follow.
      eq.m_EqKnobPos[k] = PointPosition(dx, dy);
      t.PressedId = EQ_ID_KNOB_DIAL;
    }
  }
}

void BandPenDown(int x, int y) {
  TouchState& t = Touch();
  if (const std::uint32_t arrow = ArrowAt(x, y)) {
    t.PressedId = arrow;
    t.HighlightId = arrow;
  }
  for (int b = 0; b < EQ_BANDS; ++b) {
    const EqBox box = TrackBox(b);
    if (!box.Holds(x, y)) continue;
    if (const std::optional<int> value = TrackValue(y, box.top, box.bottom)) {
      // Band 2 at value 20 sends C3 22 14. The track sets no PressedId, so moving the pen along it
      // sends nothing more.
      const std::uint8_t command[3] = {EQ_GROUP, static_cast<std::uint8_t>(EQ_TRACK_FIRST + b),
                                       static_cast<std::uint8_t>(*value)};
      WriteMcuCommand(command);
    }
    return;
  }
}

void ButtonNineMove(int x, int y) {
  TouchState& t = Touch();
  const bool inside = PointInRect(ButtonRects().EqRects[8], x, y);
  if (kernel::TickCount() - t.PenDownTick > EQ_HOLD_MS) {
    t.EqLongPress = 1;
    if (inside) {
      SendTableCommand(EqCommands, EQ_HOLD_COMMAND);
      t.EqRefresh = 1;
      // Without a pressed id EqOnPenMove does not come here again, so one hold sends the command
      // once.
      t.PressedId = 0;
      t.HighlightId = 0;
    }
  } else if (inside) {
    // Each move inside the button before the hold time is over flips the highlight, so the button
    // blinks under a moving pen.
    t.HighlightId = t.HighlightId == EQ_ID_HOLD ? 0 : EQ_ID_HOLD;
  }
}

}  // namespace

EqBox ArrowBox(int band, bool above) {
  const SkinFlag& arrow = Skin().EqSection.Flag[above ? 3 : 4];
  const int left = arrow.x + band * Pitch() - ARROW_BOX_MARGIN;
  const int top = arrow.y - ARROW_BOX_MARGIN;
  return {left, top, left + ARROW_BOX, top + ARROW_BOX};
}

EqBox TrackBox(int band) {
  const EqSectionRecords& eq = Skin().EqSection;
  const int left = eq.Flag[3].x + band * Pitch() - ARROW_BOX_MARGIN;
  // The track fills the space between the arrow boxes: the upper box ends at its arrow's y - 10 +
  // 58 = y + 48, and the lower one begins 10 pixels above its arrow.
  return {left, eq.Flag[3].y + TRACK_TOP_BELOW_ARROW, left + ARROW_BOX, eq.Flag[4].y - ARROW_BOX_MARGIN};
}

// One range covers both kinds, which counts on the up ids running directly into the down ids.
bool IsBandArrow(std::uint32_t id) { return id >= EQ_ID_ARROW_UP && id < EQ_ID_ARROW_DOWN + EQ_BANDS; }

void WriteArrowCommand(std::uint32_t id) {
  if (!IsBandArrow(id)) return;
  if (id < EQ_ID_ARROW_DOWN) {
    // Up on band 3 is entry 29 + 3 = 32, and down on the same band is entry 43.
    SendTableCommand(EqCommands, EQ_FIRST_ARROW_UP + (id - EQ_ID_ARROW_UP));
  } else {
    SendTableCommand(EqCommands, EQ_FIRST_ARROW_DOWN + (id - EQ_ID_ARROW_DOWN));
  }
}

void EqPenDownHitTest() {
  TouchState& t = Touch();
  const int x = PenX();
  const int y = PenY();
  if (const std::uint32_t id = PlainButtonAt(x, y)) {
    t.PressedId = id;
    t.HighlightId = id;
  } else if (EqBandFace()) {
    BandPenDown(x, y);
  } else {
    KnobPenDown(x, y);
  }
  const int stripRight = Skin().EqSection.Button1[7].x;
  // This test stands apart from those above, so one pen-down can take a knob dial and the strip
  // together.
  if (92 <= x && x < stripRight && 410 <= y && y < 480) EqScreen().m_MoveTouched = 1;
}

std::uint32_t EqReleaseHitTest() {
  TouchState& t = Touch();
  const int x = PenX();
  const int y = PenY();
  if (t.PressedId == EQ_ID_KNOB_DIAL) {
    for (const SharedWord<std::uint32_t>& knob : t.KnobDragging) {
      // A drag may end anywhere on the screen, so the release point matters only over the strip's
      // slots, where 0 is returned in place of the dial's id.
      if (knob) return OnStripSlots(x, y) ? 0 : EQ_ID_KNOB_DIAL;
    }
  }
  if (const std::uint32_t id = PlainButtonAt(x, y)) return id;
  if (EqBandFace()) return ArrowAt(x, y);
  if (const int knob = KnobCentreAt(x, y)) {
    // EqButtonAction receives only an id, so the quarter is left in the state for it and this test
    // has to run first.
    EqScreen().m_EqFreqZone = KnobQuarter(knob, x);
    return 3 + knob;
  }
  return 0;
}

void EqButtonAction(std::uint32_t id) {
  EqScreenState& eq = EqScreen();
  TouchState& t = Touch();
  switch (id) {
    case 1:
      SendTableCommand(KeyCommands, KEY_TITLE_BUTTON_1);
      return;
    case 2:
      SendTableCommand(KeyCommands, KEY_TITLE_BUTTON_2);
      return;
    case 4:
    case 5:
    case 6: {
      const int zone = eq.m_EqFreqZone;
      // Each knob has four entries, counted from 0: id 5 with quarter 3 sends entry 4 + 2 = 6. A
      // zone of 0 sends nothing.
      if (zone >= 1 && zone <= 4) SendTableCommand(EqCommands, 4 * (id - 4) + zone - 1);
      return;
    }
    case EQ_ID_NEXT_TYPE:
      StartCarouselStep(true);
      return;
    case EQ_ID_PREVIOUS_TYPE:
      StartCarouselStep(false);
      return;
    case EQ_ID_HOLD:
      // The command itself went out during the hold; here a long press only makes Repaint take
      // over the received values.
      if (t.EqLongPress) t.EqRefresh = 1;
      return;
    case EQ_ID_KNOB_DIAL:
      for (int k = 0; k < EQ_KNOBS; ++k) {
        if (!t.KnobDragging[k]) continue;
        // The second knob at position 20 sends C3 11 14. Its drag flag is then cleared so that
        // further moves no longer turn it.
        const std::uint8_t command[3] = {EQ_GROUP, static_cast<std::uint8_t>(EQ_KNOB_DIAL_FIRST + k),
                                         static_cast<std::uint8_t>(eq.m_EqKnobPos[k])};
        WriteMcuCommand(command);
        t.KnobDragging[k] = 0;
        return;
      }
      return;
    default:
      // Ids that are not band arrows are ignored there, so any other id may arrive here.
      WriteArrowCommand(id);
      return;
  }
}

void TrackEqKnobs() {
  if (EqBandFace()) return;
  EqScreenState& eq = EqScreen();
  const TouchState& t = Touch();
  for (int k = 0; k < EQ_KNOBS; ++k) {
    if (!t.KnobDragging[k]) continue;
    const int dx = PenX() - eq.m_EqKnobCentreX[k];
    const int dy = PenY() - eq.m_EqKnobCentreY[k];
    // The last position goes in as well, because it tells DragPosition from which end of the range
    // the pen came.
    eq.m_EqKnobPos[k] = DragPosition(eq.m_EqKnobPos[k], KnobStep(KnobAngle(dx, dy)), dx);
  }
}

void EqOnPenMove() {
  TrackEqKnobs();
  TouchState& t = Touch();
  const std::uint32_t pressed = t.PressedId;
  if (pressed == EQ_ID_HOLD) ButtonNineMove(PenX(), PenY());
  // This only sets the flag; DrawPressedLook sends the repeated commands while the arrow is
  // highlighted.
  if (IsBandArrow(pressed) && kernel::TickCount() - t.PenDownTick > EQ_HOLD_MS) t.EqHoldRepeat = 1;
}

}  // namespace setting
