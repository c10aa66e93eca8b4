#pragma once
// The record of the I/O controls made on "HSP1:" in the unit, one line each in
// <root>/run/spi-controls.log: "<ms> <sender> <code> accepted|refused <input bytes>", such as
// "1234 Corvane 0x001B0014 accepted".
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace devices {

struct SpiControlRecord {
  std::uint64_t milliseconds = 0;  // the unit clock
  std::string sender;              // the program's name
  std::uint32_t code = 0;
  bool accepted = false;
  std::vector<std::uint8_t> input;

  bool operator==(const SpiControlRecord&) const = default;
};

// Empty without a unit root.
std::string SpiControlLogPath();

std::string FormatSpiControlLine(const SpiControlRecord& record);
std::optional<SpiControlRecord> ParseSpiControlLine(std::string_view line);

// Appends the record to the unit's; false when it cannot be written.
bool AppendSpiControl(const SpiControlRecord& record);

// The unit's record, oldest first; lines that do not read are left out.
std::vector<SpiControlRecord> ReadSpiControls();

}  // namespace devices
