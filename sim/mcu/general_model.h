#pragma once
// What the microcontroller reports about the unit on every frame and on the general screen: the
// region (record byte 21), the flags of byte 30 (0x01 an on/off setting of the general screen,
// 0x20 the delay pages instead of the sound position pages), the feature bits (byte 35), the
// display level (low nibble of byte 0x1B), the general screen's own bytes (64: two on/off
// settings, 67: the hardware version number) and the version texts of the microcontroller and the
// disc player (0x60: bytes 134..173; 0x16: bytes 64..103). The general screen's commands [C0 ..]
// and the language command [C4 ..] change them and are answered with the general screen's frame.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "sim/mcu/clock_model.h"
#include "sim/mcu/frame_record.h"
#include "sim/mcu/settings_model.h"

namespace sim::mcu {

inline constexpr std::uint8_t kGeneralMode = 0x60;
inline constexpr std::uint8_t kVersionMode = 0x16;

struct GeneralValues {
  std::uint8_t flags30 = 0;
  std::uint8_t featureBits = 0x03;  // bit 0: the Bluetooth tab; bit 1: the tenth row of tab 1
  std::uint8_t displayLevel = 3;    // 0..15
  std::uint8_t onOff = 0;           // bit 0, bit 1: the on/off rows of tab 1
  std::uint8_t hardwareVersion = 5;
  std::uint8_t displayMode = 0;     // 0 normal, 1 night ([C0 90] switches it)
  std::string_view mcuVersion = "MCU-1.02";
  std::string_view dvdVersion = "DVD-3.10";
};

// A switch a control request may turn on or off by name: "delay-pages" (byte 30's 0x20),
// "bluetooth-tab" (feature bit 0), "tenth-row" (feature bit 1). False for another name.
bool SetGeneralSwitch(GeneralValues& values, std::string_view name, bool on);

class GeneralModel {
 public:
  const GeneralValues& values() const { return values_; }
  GeneralValues& values() { return values_; }

  // Applies a command of the general screen or the language command; the ModeCode of the frame
  // that answers it, none for another command. The region is kept with the other settings, the
  // clock's 12- or 24-hour form by the clock.
  std::optional<std::uint8_t> Apply(std::span<const std::uint8_t> command, SettingsValues& settings, ClockModel& clock);

  // Writes what every frame carries into a record (lengthened to hold the common bytes), and the
  // general screen's and the version screen's own bytes into theirs.
  void Stamp(Record& record, std::uint8_t regionCode) const;

 private:
  GeneralValues values_;
};

}  // namespace sim::mcu
