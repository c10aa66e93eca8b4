/*
 * Runs one paint's worth of the type strip: touch input, settling, motion, drawing, then agreement
 * with the reported type. The steps share RowOffset, DragVelocity and DragCounter, while
 * m_OldMOVEEQType holds the type in the middle. A drag becomes an offset and whole slots, Fling
 * and Snap bring a released strip to rest, and AgreementStep compares the resting type with
 * Status().EqType. Button steps join the same path by setting an offset that Snap finishes.
 */
#include "setting/eq/eq_carousel.h"

#include <cstdlib>

#include "framework/app_state.h"
#include "platform/kernel/clock.h"
#include "platform/pixbase/backup.h"
#include "platform/pixbase/text_placement.h"
#include "platform/pixbase/text_texture.h"
#include "setting/command_tables.h"
#include "setting/eq/eq_dial.h"
#include "setting/eq/eq_screen_state.h"
#include "setting/setting_state.h"

namespace setting {
namespace {

constexpr std::size_t EQ_FIRST_TYPE_COMMAND = 50;  // EqCommands entry 50 + t is [C3, 2F + t]
constexpr int SETTLE_DONE = 8;
constexpr int SETTLE_HOLDS_BELOW = 7;
constexpr int DRAG_TAKES_FROM = 20;
constexpr int FIRST_TYPE_TEXTURE = 13;  // slot 13 + t shows the name of type t
constexpr int STRIP_TOP = 410;
constexpr int STRIP_BOTTOM = 480;

bool KnownType(int type) { return type >= 1 && type <= 8; }

void SendTypeCommand() {
  const int type = EqScreen().m_OldMOVEEQType;
  if (KnownType(type)) SendTableCommand(EqCommands, EQ_FIRST_TYPE_COMMAND + type);
}

// Moves the middle of the strip by `slots` slots toward lower type numbers.
void ShiftType(int slots) {
  EqScreenState& eq = EqScreen();
  eq.m_OldMOVEEQType = static_cast<std::uint8_t>(WrapEqType(eq.m_OldMOVEEQType - slots));
}

void TouchStep() {
  EqScreenState& eq = EqScreen();
  TouchState& t = Touch();
  if (eq.m_MoveTouched) {
    eq.m_MoveByUser = 1;
    t.DragCounter = 0;
    eq.m_MoveDrag = t.PenDeltaX.load();
    if (t.PenIsDown) {
      const int drag = eq.m_MoveDrag;
      // Whole slots move the middle type and the remainder is the offset still shown: a drag of
      // 250 gives 2 slots and 30 pixels, one of -130 gives -1 and -20.
      const int q = drag / CAROUSEL_SLOT;
      const int r = drag % CAROUSEL_SLOT;
      if (q != 0) {
        // Later distances count from the slot just crossed.
        t.PenDownX = App().LastPenPoint.x - r;
        ShiftType(q);
      }
      t.RowOffset = r;
    } else {
      eq.m_MoveDrag = 0;
      eq.m_MoveTouched = 0;
      t.DragVelocity = t.PenSampleX[1] - t.PenSampleX[0];
      // Snap does nothing at offset 0, so a strip let go exactly on a slot asks for its type here.
      if (t.DragVelocity == 0 && t.RowOffset == 0 && eq.m_OldMOVEEQType != eq.m_OldEQType) SendTypeCommand();
      t.DragCounter = SETTLE_DONE;
    }
  } else if (!t.PenIsDown) {
    t.DragCounter = SETTLE_DONE;
  }
}

// While the strip is touched TouchStep sets the counter to 0 each paint, so with a drag below 20
// pixels it reaches only 1 and the strip is held at offset 0. From 20 pixels, or after release,
// the counter is 8 and the offset stays.
void SettleStep() {
  EqScreenState& eq = EqScreen();
  TouchState& t = Touch();
  if (std::abs(eq.m_MoveDrag.load()) >= DRAG_TAKES_FROM) {
    t.DragCounter = SETTLE_DONE;
  } else {
    int settle = t.DragCounter + 1;
    if (settle > SETTLE_DONE) settle = SETTLE_DONE;
    if (settle > 6) settle = SETTLE_DONE;
    t.DragCounter = settle;
  }
  if (t.DragCounter < SETTLE_HOLDS_BELOW) {
    t.RowOffset = 0;
    t.DragVelocity = 0;
    eq.m_MoveDrag = 0;
  }
}

// Adds the speed to the offset once per paint, then cuts the speed by a tenth plus 10 so that it
// reaches 0. From offset 0 and speed 40 the speed goes 26, 14, 3, 0 and the offset 40, 66, 80, 83,
// which Snap finishes.
void Fling() {
  TouchState& t = Touch();
  int speed = t.DragVelocity;
  int offset = t.RowOffset + speed;
  const int loss = static_cast<int>(std::abs(speed) * 0.1) + 10;
  if (speed > 0) {
    speed = speed > loss ? speed - loss : 0;
  } else {
    speed = -speed > loss ? speed + loss : 0;
  }
  const int q = offset / CAROUSEL_SLOT;
  if (q != 0) {
    ShiftType(q);
    offset %= CAROUSEL_SLOT;
  }
  t.DragVelocity = speed;
  t.RowOffset = offset;
  if (q != 0 && offset == 0 && speed == 0) SendTypeCommand();
}

// Moves about a fifth of the offset per paint, back to 0 up to half a slot (55) and on to the next
// slot beyond it. The extra 5 makes each move at least one pixel, so a small offset cannot stall.
// From 70 it goes 85, 103, then 124, which passes 110: the middle shifts one type and the offset
// becomes 0.
void Snap() {
  EqScreenState& eq = EqScreen();
  TouchState& t = Touch();
  int o = t.RowOffset;
  if (o > 0) {
    const int move = static_cast<int>((o + 5) * 0.2);
    o = o <= CAROUSEL_SLOT / 2 ? o - move : o + move;
    if (o > CAROUSEL_SLOT) {
      ShiftType(o / CAROUSEL_SLOT);
      t.RowOffset = 0;
      SendTypeCommand();
    } else if (o <= 0) {
      t.RowOffset = 0;
      SendTypeCommand();
    } else {
      t.RowOffset = o;
    }
  } else if (o < 0) {
    const int move = static_cast<int>((o - 5) * 0.2);
    o = o >= -CAROUSEL_SLOT / 2 ? o - move : o + move;
    bool rests = false;
    if (o < -CAROUSEL_SLOT) {
      ShiftType(o / CAROUSEL_SLOT);
      rests = true;
    } else if (o >= 0) {
      rests = true;
    }
    if (!rests) {
      t.RowOffset = o;
      return;
    }
    t.RowOffset = 0;
    // A walk begun by AgreementStep sends nothing for this slot. The flag covers one slot and is
    // set again there if the types still differ.
    if (eq.m_MoveQuiet) {
      eq.m_MoveQuiet = 0;
    } else {
      SendTypeCommand();
    }
  }
}

void MotionStep() {
  const TouchState& t = Touch();
  if (t.PenIsDown || EqScreen().m_MoveTouched) return;
  if (t.DragVelocity != 0) {
    Fling();
  } else {
    Snap();
  }
}

void AgreementStep() {
  EqScreenState& eq = EqScreen();
  TouchState& t = Touch();
  const int reported = Status().EqType;
  if (!KnownType(reported)) {
    eq.m_MoveRevertTick = 0;
    return;
  }
  if (!t.PenIsDown && t.RowOffset == 0 && t.DragVelocity == 0) {
    if (eq.m_MoveByUser) {
      if (eq.m_OldMOVEEQType == reported) {
        eq.m_MoveByUser = 0;
      } else if (!eq.m_MoveSent) {
        SendTypeCommand();
        eq.m_MoveSent = 1;
      }
    }
    if (!eq.m_MoveByUser && eq.m_OldMOVEEQType != reported) {
      t.RowOffset = -CAROUSEL_STEP_START;
      eq.m_MoveQuiet = 1;
    }
    if (eq.m_OldMOVEEQType == reported && eq.m_MoveSent) {
      eq.m_MoveSent = 0;
      eq.m_MoveByUser = 0;
    }
    if (eq.m_OldMOVEEQType != reported && eq.m_MoveRevertTick == 0) eq.m_MoveRevertTick = kernel::TickCount();
  }
  // The wait counts only while the strip rests on another type. A walk just started above has an
  // offset, so it clears the wait and is not cut short by the revert.
  if (eq.m_OldMOVEEQType == reported || t.PenIsDown || t.RowOffset != 0) {
    eq.m_MoveRevertTick = 0;
  } else if (eq.m_MoveRevertTick != 0 && kernel::TickCount() - eq.m_MoveRevertTick > CAROUSEL_REVERT_MS) {
    eq.m_OldMOVEEQType = static_cast<std::uint8_t>(reported);
  }
}

void DrawName(std::uint16_t* buffer, int type, int left) {
  const PixRect place{left, STRIP_TOP, left + CAROUSEL_SLOT, STRIP_BOTTOM};
  DD_DrawTexture(buffer, place, pixbase::kPlaceCentred, FIRST_TYPE_TEXTURE + WrapEqType(type));
}

void DrawStrip(std::uint16_t* buffer) {
  // The areas beside the strip are kept and put back after the names, which clips them to x 93..639.
  DD_SaveBackupImg(buffer, PixRect{0, STRIP_TOP, 93, STRIP_BOTTOM - STRIP_TOP}, 0);
  DD_SaveBackupImg(buffer, PixRect{640, STRIP_TOP, 160, STRIP_BOTTOM - STRIP_TOP}, 1);
  const int offset = Touch().RowOffset;
  const int first = WrapEqType(EqScreen().m_OldMOVEEQType - 2);
  for (int m = 0; m < 5; ++m) DrawName(buffer, first + m, 98 + CAROUSEL_SLOT * m + offset);
  if (offset > 18) DrawName(buffer, first - 1, offset - 12);
  if (offset < 0) DrawName(buffer, first + 5, offset + 648);
  DD_DrawBackupImg(buffer, 0);
  DD_DrawBackupImg(buffer, 1);
}

}  // namespace

void StartCarouselStep(bool next) {
  // 70 is more than half a slot, so Snap carries the strip on instead of back.
  Touch().RowOffset = next ? -CAROUSEL_STEP_START : CAROUSEL_STEP_START;
  EqScreen().m_MoveByUser = 1;
}

bool CarouselAtRest() { return Touch().RowOffset == 0 && Touch().DragVelocity == 0; }

void RunCarousel(std::uint16_t* buffer) {
  TouchStep();
  SettleStep();
  MotionStep();
  DrawStrip(buffer);
  // Comes after the drawing, so a walk or revert it starts is first seen in the next paint.
  AgreementStep();
}

}  // namespace setting
