#pragma once
// The frames the microcontroller sends for its ModeCodes: each a record of a fixed length with the
// fields the programs read set to the unit's values. A ModeCode's frame is one table entry; a
// ModeCode without one gets the record of the ModeCode alone.
#include <cstdint>
#include <span>
#include <string_view>

#include "sim/mcu/frame_record.h"

namespace sim::mcu {

inline constexpr std::uint8_t kMainMenuMode = 0x10;

struct FrameField {
  std::uint8_t offset;  // byte of the record
  std::uint8_t value;
  std::string_view name;  // who reads it, as what
};

struct ModeFrame {
  std::uint8_t modeCode;
  std::string_view screen;
  std::uint8_t length;                 // of the whole record, byte 0 included
  std::span<const FrameField> fields;  // bytes not listed are 0
};

// The table entry of a ModeCode; null when it has none.
const ModeFrame* FindModeFrame(std::uint8_t modeCode);

Record FrameForMode(std::uint8_t modeCode);

}  // namespace sim::mcu
