#pragma once
// The McuStateRecord as the microcontroller sends it: byte 0 the record's length minus one, byte 1
// the ModeCode, then a payload whose meaning the ModeCode fixes; at most 256 bytes.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace sim::mcu {

using Record = std::vector<std::uint8_t>;

// The room of the record at "CommMapFile"+0.
inline constexpr std::size_t kMaxRecordBytes = 256;

// Byte 0 of the record left before the launcher starts that asks for an upgrade.
inline constexpr std::uint8_t kUpgradeRequest = 0x5A;

// The record of the bytes from the ModeCode on; empty when there are none or more than 255.
std::optional<Record> RecordFromModeCodeOn(std::span<const std::uint8_t> bytes);

// The record of a ModeCode and its payload; empty when the payload is longer than 254 bytes.
std::optional<Record> BuildRecord(std::uint8_t modeCode, std::span<const std::uint8_t> payload);

// The record the microcontroller leaves before the launcher starts: no ModeCode yet (0). Byte 0 is
// `byte0` when given (kUpgradeRequest asks for an upgrade), else the record's length minus one.
Record BootRecord(std::optional<std::uint8_t> byte0);

// A 16-bit number into the record's bytes at..at+1, high byte first.
inline void PutWord(Record& record, std::size_t at, std::uint32_t value) {
  record[at] = static_cast<std::uint8_t>(value >> 8);
  record[at + 1] = static_cast<std::uint8_t>(value);
}

}  // namespace sim::mcu
