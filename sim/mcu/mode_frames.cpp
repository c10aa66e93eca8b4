#include "sim/mcu/mode_frames.h"

namespace sim::mcu {
namespace {

// Setting's main menu reads the clock and the common status bytes 2..35; the launcher reads its
// LCD bits at 0x17, the source type at 0x19 and the display level in the low nibble of 0x1B.
constexpr FrameField kMainMenuFields[] = {
    {2, 0x07, "YearHigh: 2024"},
    {3, 0xE8, "YearLow"},
    {4, 1, "Month: January"},
    {5, 1, "Day: the 1st"},
    {7, 0x40 | 12, "HourByte: 12 o'clock, 24-hour display"},
    {8, 0, "Minute"},
    {13, 0, "Second"},
    {0x17, 0, "LCD bits (launcher): both off"},
    {0x19, 0, "ActiveSource, the launcher's source type: none"},
    {0x1B, 3, "display level 3 (launcher); IndicatorByte without its indicator (Setting)"},
};

// Tuner's screens that the simulator has no model of: byte 22 is Tuner's source banner, where a 0
// would keep the banner of source 0 on screen. Tuner reads the common bytes up to 35.
constexpr FrameField kNoBannerFields[] = {
    {22, 0xFF, "SourceBannerCode (Tuner): no source banner"},
};

constexpr ModeFrame kModeFrames[] = {
    {kMainMenuMode, "Setting: main menu", 36, kMainMenuFields},
    {0x12, "Tuner: media status", 36, kNoBannerFields},
    {0x1A, "Tuner: the quick-settings panel alone", 36, kNoBannerFields},
    {0x21, "Tuner: wave screen", 36, kNoBannerFields},
};

}  // namespace

const ModeFrame* FindModeFrame(std::uint8_t modeCode) {
  for (const ModeFrame& frame : kModeFrames) {
    if (frame.modeCode == modeCode) return &frame;
  }
  return nullptr;
}

Record FrameForMode(std::uint8_t modeCode) {
  const ModeFrame* frame = FindModeFrame(modeCode);
  if (!frame) return *BuildRecord(modeCode, {});
  Record payload(frame->length - 2, 0);
  for (const FrameField& field : frame->fields) payload[field.offset - 2] = field.value;
  return *BuildRecord(modeCode, payload);
}

}  // namespace sim::mcu
