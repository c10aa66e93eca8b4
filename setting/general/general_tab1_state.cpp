/*
 * Holds tab 1's single shared state object, clears it at start-up or for a fresh entry, and hands
 * out popup animation values one call at a time.
 */
#include "setting/general/general_tab1_state.h"

#include "setting/setting_state.h"

namespace setting {

Tab1State& Tab1() {
  static Tab1State state;
  return state;
}

void ResetTab1State() {
  Tab1State& t = Tab1();
  const Tab1State fresh;
  t = fresh;
}

void ResetTab1ForEntry() {
  Tab1State& t = Tab1();
  t.PendingLanguage = static_cast<std::uint8_t>(Screens().ConfigCopy.LanguageIndex);
  t.LanguageOkHeld = 0;
  t.ShownPmBit = static_cast<std::uint8_t>(Status().HourByte & 0x20);
  t.PopupStep = 0;
  t.PopupStepIndex = 0;
  t.WheelDrag = 0;
  t.WheelField = 0;
  t.CoastField = 0;
  t.WheelOffset = 0;
  t.WheelSpeed = 0;
}

std::int32_t NextPopupStep(const PopupSteps& steps, bool& done) {
  Tab1State& t = Tab1();
  const std::uint32_t i = t.PopupStepIndex;
  // Five calls give steps[0] to steps[4]; the sixth gives steps[4] again with done set and puts
  // the index back to 0.
  done = i >= steps.size();
  const std::int32_t value = done ? steps.back() : steps[i];
  t.PopupStepIndex = done ? 0 : i + 1;
  t.PopupStep = value;
  return value;
}

}  // namespace setting
