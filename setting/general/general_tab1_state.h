#pragma once
// The general screen's tab 1 words that outlive a paint: the language waiting for its question,
// the OK button held, the one repeat of the language command, the PM bit last drawn, and the step
// of the running popup animation. The resend words live across entries into the screen; the rest
// is set again at every fresh entry.

#include <array>
#include <cstdint>

#include "framework/shared_word.h"

namespace setting {

struct Tab1State {
  SharedWord<std::uint8_t> PendingLanguage;
  SharedWord<std::uint8_t> LanguageOkHeld;  // 1 held, 2 the change has run
  SharedWord<std::uint8_t> LanguageResendState;  // 0 idle, 1 armed, 2 done
  SharedWord<std::uint32_t> LanguageResendCount;
  SharedWord<std::uint8_t> ShownPmBit;
  SharedWord<std::int32_t> PopupStep;
  SharedWord<std::uint32_t> PopupStepIndex;  // which value of the running step table is next
  // The date and time popups' wheels.
  SharedWord<std::uint32_t> EditYear;
  SharedWord<std::uint8_t> EditMonthOrHour;
  SharedWord<std::uint8_t> EditDayOrMinute;
  SharedWord<std::uint32_t> WheelDrag;  // from a press on the wheels until the paint that writes the clock
  SharedWord<std::uint8_t> WheelField;  // the wheel under the pen: 1.. from the left, 0 none
  SharedWord<std::uint8_t> CoastField;  // the wheel settling after the pen was lifted
  SharedWord<std::int32_t> WheelOffset;
  SharedWord<std::int32_t> WheelSpeed;
};

Tab1State& Tab1();
// Start-up: everything to 0.
void ResetTab1State();
// The five steps of a popup's animation.
using PopupSteps = std::array<std::int32_t, 5>;

// The next value of a step table (kept in PopupStep); after its last value the table's end is
// reported once more with `done` set, and the table starts again.
std::int32_t NextPopupStep(const PopupSteps& steps, bool& done);

// A fresh entry into the general screen: the configured language pending, the shown PM bit from
// the StatusBlock, nothing held, no animation running.
void ResetTab1ForEntry();

}  // namespace setting
