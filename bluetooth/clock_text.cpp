#include "bluetooth/clock_text.h"

#include <cstdio>

#include "bluetooth/bt_skin.h"
#include "bluetooth/bt_state.h"
#include "bluetooth/screen_draw.h"

namespace bluetooth {
namespace {

constexpr int CLOCK_SLOT = 0;

std::uint8_t HourOf(std::uint8_t clockHour) { return clockHour & 0x1F; }

}  // namespace

std::u16string TwoDigits(unsigned value) {
  char text[16];
  std::snprintf(text, sizeof text, "%02u", value);
  return {text, text + std::char_traits<char>::length(text)};
}

std::u16string TwoDigitPair(unsigned first, unsigned second) {
  char text[32];
  std::snprintf(text, sizeof text, "%02u : %02u", first, second);
  return {text, text + std::char_traits<char>::length(text)};
}

std::u16string ClockText(std::uint8_t clockHour, std::uint8_t clockMinute) {
  std::u16string text = TwoDigitPair(HourOf(clockHour), clockMinute);
  if ((clockHour & 0x40) == 0) text += (clockHour & 0x20) != 0 ? u" P" : u" A";
  return text;
}

void RenderClockText() {
  BtState& bt = Bt();
  const std::uint8_t hour = bt.Status.McuBytes[MCU_CLOCK_HOUR];
  const std::uint8_t minute = bt.Status.McuBytes[MCU_CLOCK_MINUTE];
  bt.Pages.ClockTextTime[0] = HourOf(hour);
  bt.Pages.ClockTextTime[1] = minute;
  RenderSlot(CLOCK_SLOT, Skin().Texts[0], ClockText(hour, minute));
}

void RefreshClockText() {
  const BtState& bt = Bt();
  if (HourOf(bt.Status.McuBytes[MCU_CLOCK_HOUR]) == bt.Pages.ClockTextTime[0] &&
      bt.Status.McuBytes[MCU_CLOCK_MINUTE] == bt.Pages.ClockTextTime[1]) {
    return;
  }
  RenderClockText();
}

}  // namespace bluetooth
