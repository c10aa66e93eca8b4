#pragma once
// The microcontroller's source: a source command [0x34, code] from the main menu switches the
// source the unit plays and shows that source's screen, and the title bar's home key [08 01] shows
// the main menu. Every frame sent for them reports the playing source in byte 25 (ActiveSource).
//
//   code  source      ActiveSource  ModeCode
//   0x01  radio       0             0x20 (Tuner: radio)
//   0x02  disc        1             0x30 (Tuner: now playing)
//   0x03  USB         2             0x30
//   0x04  SD          3             0x30
//   0x13  iPod        10            0x30
//   0x0A  settings    (kept)        0x60 (Setting: general screen)
//   0x10  navigation  (kept)        0xFE (the navigation program)
//   0x05  telephone   (kept)        0x50 (BlueTooth: phone view, bt_model.h)
//   0x07  BT music    7             0x50 (BlueTooth: music view)
//   0x20  BT music    (kept)        0x50 (BlueTooth: music view)
// Other codes are taken without an answer: the unit stays where it is.
#include <cstdint>
#include <optional>
#include <span>

#include "sim/mcu/frame_record.h"

namespace sim::mcu {

inline constexpr std::uint8_t kSourceCommand = 0x34;
inline constexpr std::size_t kActiveSourceByte = 25;

struct SourceEntry {
  std::uint8_t code;
  std::optional<std::uint8_t> activeSource;  // none: the source stays (a screen, not a source)
  std::uint8_t modeCode;
};

std::span<const SourceEntry> SourceEntries();

class SourceModel {
 public:
  // The ModeCode the unit shows after a source command or the home key; empty for any other
  // command and for a source code the unit does not know.
  std::optional<std::uint8_t> Take(std::span<const std::uint8_t> command);

  // The frame to send for a ModeCode this model chose: `base` (the unit's frame of it) when it
  // reaches byte 25, else the model's own frame of that screen, with ActiveSource set.
  Record Frame(std::uint8_t modeCode, Record base) const;

  std::uint8_t activeSource() const { return active_; }

 private:
  std::uint8_t active_ = 0;  // the radio plays when the unit starts
};

}  // namespace sim::mcu
