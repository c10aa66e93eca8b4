#pragma once
// The microcontroller's own settings as the simulator keeps them: the language and region the
// language screen confirms ([F0 language region], answered with 0x18 carrying the region), the
// eight hidden settings ([F5 ..], 12 bytes, answered with 0xFA), the level page's choice and level
// ([C2 01..06], [C2 10 n], answered with 0x60) and the marked keys with their level view ([C5 ..],
// answered with 0x68).

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "sim/mcu/frame_record.h"

namespace sim::mcu {

inline constexpr std::uint8_t kLanguageMode = 0x18;
inline constexpr std::uint8_t kLevelPageMode = 0x60;
inline constexpr std::uint8_t kMarkedKeysMode = 0x68;
inline constexpr std::uint8_t kHiddenMode = 0xFA;

struct SettingsValues {
  std::uint8_t languageCode = 1;  // the confirm command's LanguageCode
  std::uint8_t regionCode = 3;    // record byte 21
  std::array<std::uint8_t, 8> hidden{};  // DVD region, TA, Bluetooth, parking, DAB, ISDB-TV, GPS, RDS clock
  std::uint8_t levelChoice = 1;   // 1..4, record byte 194
  std::uint8_t level = 5;         // 0..10, record byte 195
  std::array<std::uint8_t, 12> marks{};  // record bytes 64..75
  std::uint8_t markStatus = 1;    // record byte 84: 1 ready
  std::uint8_t markLevel = 1;     // 1..10, record byte 86
};

class SettingsModel {
 public:
  const SettingsValues& values() const { return values_; }
  SettingsValues& values() { return values_; }

  // Applies a settings command; the ModeCode of the frame that shows the change, none for a
  // command that is not one of these settings'.
  std::optional<std::uint8_t> Apply(std::span<const std::uint8_t> command);
  // The frame of one of these ModeCodes with the values; none for another ModeCode.
  std::optional<Record> FrameFor(std::uint8_t modeCode) const;

 private:
  SettingsValues values_;
};

}  // namespace sim::mcu
