/*
 * Runs the touch calibration as a state machine driven by box messages, touches and a timer.
 * CalibStep counts the points taken and BoxPrompt holds the mark the box last reported; a touch is
 * taken only while the two are equal, and moves CalibStep one ahead until the box reports again.
 * The timer repeats the confirmation of a point until that report comes or the sendings run out.
 * The fifth point leads straight to the computation, which needs the phone size and mark distances
 * to have been received before.
 */
#include "bluetooth/mirror/hid_calibration.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <string>

#include "bluetooth/bt_state.h"
#include "bluetooth/bt_timers.h"
#include "bluetooth/mirror/box_messages.h"
#include "bluetooth/mirror/hid_area_table.h"
#include "framework/debug_out.h"
#include "platform/kernel/clock.h"

namespace bluetooth {
namespace {

constexpr std::uint32_t PROMPT_REPEAT_MS = 500;
constexpr std::uint32_t PROMPT_SENDINGS = 3;
constexpr std::uint32_t POINT_SPACING_MS = 200;
constexpr std::int64_t CENTRE_TOLERANCE = 10;

CalibrationState& Calib() { return Bt().Calib; }

// Decimal digits from `at` up to the first other byte, saturating; `at` ends past them and past
// the comma that follows them, if one does.
std::uint32_t NextNumber(std::string_view text, std::size_t& at) {
  // For "1080,1920" the first call gives 1080 and leaves the position at the second number; where
  // no digit stands the result is 0. In 64 bits the largest 32-bit value times 10 still fits
  // before it is cut back.
  std::uint64_t value = 0;
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
    value = std::min<std::uint64_t>(value * 10 + static_cast<std::uint64_t>(text[at] - '0'),
                                    std::numeric_limits<std::uint32_t>::max());
  }
  if (at < text.size() && text[at] == ',') ++at;
  return static_cast<std::uint32_t>(value);
}

std::uint32_t DigitSum(std::uint32_t value) {
  std::uint32_t sum = 0;
  for (; value != 0; value /= 10) sum += value % 10;
  return sum;
}

void StopPromptRepeat() {
  CalibrationState& calib = Calib();
  if (!calib.PromptRepeatArmed) return;
  calib.PromptRepeatArmed = 0;
  // Sending 1 is the one that goes out with the touch itself, so the timer's count starts from
  // there.
  calib.PromptSendCount = 1;
  KillBtTimer(TIMER_PROMPT_REPEAT);
}

void SendPrompt(std::uint32_t step, std::uint8_t tag) { SendBoxMessage("hj" + std::to_string(step), tag); }

bool FarApart(std::int32_t a, std::int32_t b, std::int64_t distance) {
  // Widened first, since two 32-bit coordinates can differ by more than 32 bits hold. A difference
  // equal to the distance is not enough.
  return std::llabs(std::int64_t{a} - b) > distance;
}

// Whether the touch fits the step the box prompts for.
bool FitsStep(const CalibPoint& p) {
  const CalibrationState& calib = Calib();
  const std::uint32_t step = calib.CalibStep;
  // After a point is taken, CalibStep is ahead of BoxPrompt, so further touches are refused until
  // the box reports that mark.
  if (calib.BoxPrompt != step) return false;
  // The first point has no earlier one to keep a distance or a time from.
  if (step == 0) return true;
  if (step > 4) return false;
  // Exactly 200 ms after the last point is still too early.
  if (kernel::TickCount() - calib.CalibTick <= POINT_SPACING_MS) return false;
  const CalibPoint& last = calib.Points[step - 1];
  // Point 2 must differ from point 1 in height, point 3 from point 2 across, and point 4 from
  // point 3 in height, so the touches go round a rectangle. The fifth must lie away from the
  // fourth both ways.
  switch (step) {
    case 1: return FarApart(p.Y, last.Y, 80);
    case 2: return FarApart(p.X, last.X, 100);
    case 3: return FarApart(p.Y, last.Y, 80);
    default: return FarApart(p.Y, last.Y, 40) && FarApart(p.X, last.X, 100);
  }
}

struct Diagonal {
  std::int64_t centreX, centreY, width, height;
};

// The order of the two points does not matter: (100, 50) and (300, 250) give the centre (200, 150)
// and a size of 200 by 200 either way.
Diagonal Through(const CalibPoint& a, const CalibPoint& b) {
  return {(std::int64_t{a.X} + b.X) / 2, (std::int64_t{a.Y} + b.Y) / 2, std::llabs(std::int64_t{b.X} - a.X),
          std::llabs(std::int64_t{b.Y} - a.Y)};
}

bool NearCentre(const Diagonal& d, const CalibPoint& p) {
  return std::llabs(p.X - d.centreX) <= CENTRE_TOLERANCE && std::llabs(p.Y - d.centreY) <= CENTRE_TOLERANCE;
}

// As a product this is 0 for a point level with the centre on one axis, however far off it is on
// the other.
std::int64_t Offset(const Diagonal& d, const CalibPoint& p) {
  return std::llabs(p.X - d.centreX) * std::llabs(p.Y - d.centreY);
}

bool FitsInt32(std::int64_t value) {
  return value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max();
}

void Fail() {
  SendBoxMessage("hjerror");
  // Only the points are cleared. CalibStep stays at 5, where no touch fits, until a box message
  // sets it back to 0.
  for (CalibPoint& point : Calib().Points) point = {};
}

}  // namespace

void OnPhoneSize(std::string_view text, std::uint8_t tag) {
  CalibrationState& calib = Calib();
  std::size_t at = 2;
  calib.PhoneWidth = NextNumber(text, at);
  calib.PhoneHeight = NextNumber(text, at);
  SendBoxMessage("nrok", tag);
}

void OnMarkDistances(std::string_view text, std::uint8_t tag) {
  CalibrationState& calib = Calib();
  std::size_t at = 3;
  calib.MarkDistanceX = NextNumber(text, at);
  calib.MarkDistanceY = NextNumber(text, at);
  const std::uint32_t sum = NextNumber(text, at);
  // For HJR120,80,11 the digits of 120 add up to 3 and those of 80 to 8, so the sum of 11 fits.
  if (sum != DigitSum(calib.MarkDistanceX) + DigitSum(calib.MarkDistanceY)) {
    SendBoxMessage("hjrerror", tag);
    return;
  }
  // The state before the answer: the box shows its first mark on it, and a touch of it, taken on
  // another thread, must meet the calibration.
  Bt().Mirror.Calibrating = 1;
  calib.BoxPrompt = 0;
  calib.CalibStep = 0;
  SendBoxMessage("hjrok", tag);
}

void OnBoxPrompt(unsigned mark) {
  CalibrationState& calib = Calib();
  // The first point sends hj1; HJ1 coming back shows that the box has it, which ends the repeat
  // and lets the second point be taken.
  if (calib.CalibStep == mark) StopPromptRepeat();
  calib.BoxPrompt = mark;
}

void OnCalibrationAccepted(std::string_view, std::uint8_t) {
  Bt().Mirror.Calibrating = 0;
  Calib().CalibStep = 0;
  Calib().BoxPrompt = 0;
  StopPromptRepeat();
}

void OnCalibrationFailed(std::string_view, std::uint8_t) {
  // Unlike after HJOK, the calibration stays on, so the five points can be touched again from the
  // first.
  Bt().Mirror.Calibrating = 1;
  Calib().CalibStep = 0;
  Calib().BoxPrompt = 0;
  StopPromptRepeat();
}

void OnCalibrationControl(std::string_view text, std::uint8_t tag) {
  MirrorState& mirror = Bt().Mirror;
  CalibrationState& calib = Calib();
  const char which = text.size() > 2 ? text[2] : 0;
  // Each state is set before its answer goes: the touches that follow the answer are taken on
  // another thread.
  switch (which) {
    case 'S':  // start
      mirror.Calibrating = 1;
      calib.BoxPrompt = 0;
      calib.CalibStep = 0;
      mirror.HidAreaValid = 0;
      SendBoxMessage("nos", tag);
      break;
    case 'C':  // continue
      // Step, prompt and points are kept, so the calibration goes on at the mark it had reached.
      mirror.Calibrating = 1;
      SendBoxMessage("noc", tag);
      break;
    case 'E':  // end
      mirror.Calibrating = 0;
      calib.BoxPrompt = 0;
      calib.CalibStep = 0;
      SendBoxMessage("noe", tag);
      break;
    case 'H':  // halt, the area forgotten
      // Step and prompt are kept, unlike at the end, so a following NOC takes up the same mark.
      // The rectangle and its stored record stay too; just the valid flag goes.
      mirror.Calibrating = 0;
      mirror.HidAreaValid = 0;
      SendBoxMessage("noh", tag);
      break;
    default: break;
  }
}

bool TakeCalibrationTouch(std::int32_t x, std::int32_t y) {
  CalibrationState& calib = Calib();
  const CalibPoint point{x, y};
  if (!FitsStep(point)) return false;
  const std::uint32_t step = calib.CalibStep + 1;
  calib.Points[step - 1] = point;
  // Set before the sending, because OnBoxPrompt compares the box's answer with it and would not
  // stop the repeat on the old number.
  calib.CalibStep = step;
  calib.CalibTick = kernel::TickCount();
  calib.PromptSendCount = 1;
  ArmOnce(calib.PromptRepeatArmed, TIMER_PROMPT_REPEAT, PROMPT_REPEAT_MS);
  SendPrompt(step, 1);
  // The fifth point is confirmed like the others, so hj5 goes to the box ahead of hjok or hjerror.
  if (step == 5) FinishHidCalibration();
  return true;
}

void FinishHidCalibration() {
  const CalibrationState& calib = Calib();
  const CalibPoint* p = calib.Points;
  // The corners were touched in turn, so points 1 and 3 lie opposite each other, as do 2 and 4.
  // The fifth must be within 10 of both centres on each axis.
  const Diagonal a = Through(p[0], p[2]);
  const Diagonal b = Through(p[1], p[3]);
  if (!NearCentre(a, p[4]) || !NearCentre(b, p[4])) return Fail();
  const Diagonal& chosen = Offset(b, p[4]) < Offset(a, p[4]) ? b : a;
  // Marks at a distance of 0 or a screen size never reported make no area.
  if (calib.MarkDistanceX == 0 || calib.MarkDistanceY == 0 || calib.PhoneWidth == 0 || calib.PhoneHeight == 0) {
    DebugOut(u"[BBT] the calibration has no phone size or mark distance: no area\r\n");
    return Fail();
  }
  // Scales the phone's size by touched distance over mark distance, then halves it. A phone 1080
  // wide with marks 540 apart, touched 300 apart, gives 1080 * 300 / (2 * 540) = 300; around a
  // centre at 400 the area runs from 100 to 700.
  const std::int64_t halfWidth = std::int64_t{calib.PhoneWidth} * chosen.width / (2 * std::int64_t{calib.MarkDistanceX});
  const std::int64_t halfHeight =
      std::int64_t{calib.PhoneHeight} * chosen.height / (2 * std::int64_t{calib.MarkDistanceY});
  const std::int64_t edges[] = {chosen.centreX - halfWidth, chosen.centreY - halfHeight, chosen.centreX + halfWidth,
                                chosen.centreY + halfHeight};
  // Tested before the HidArea is written, so a failure leaves the former area whole.
  for (const std::int64_t edge : edges) {
    if (!FitsInt32(edge)) {
      DebugOut(u"[BBT] the calibration's area does not fit the display's coordinates\r\n");
      return Fail();
    }
  }
  MirrorState& mirror = Bt().Mirror;
  mirror.HidArea = {static_cast<std::int32_t>(edges[0]), static_cast<std::int32_t>(edges[1]),
                    static_cast<std::int32_t>(edges[2]), static_cast<std::int32_t>(edges[3])};
  SendBoxMessage("hjok");
  mirror.Calibrating = 0;
  SendHidAreaSize();
  mirror.HidAreaValid = 1;
  // Stored under the connected phone's address, so its next HID link finds the area through
  // SelectHidArea without a new calibration.
  StoreHidArea();
}

void OnPromptRepeatTimer() {
  CalibrationState& calib = Calib();
  // The touch made sending 1, so the timer makes sendings 2 and 3, tagged with those numbers, and
  // stops itself at 3.
  ++calib.PromptSendCount;
  if (calib.CalibStep >= 1 && calib.CalibStep <= 5) SendPrompt(calib.CalibStep, static_cast<std::uint8_t>(calib.PromptSendCount));
  if (calib.PromptSendCount < PROMPT_SENDINGS) return;
  calib.PromptRepeatArmed = 0;
  KillBtTimer(TIMER_PROMPT_REPEAT);
}

}  // namespace bluetooth
