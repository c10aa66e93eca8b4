/*
 * Converts the records of SPI controls to text lines and back, and keeps them in a log file of the
 * unit. Appending formats one record as one line, and reading parses the file line by line. The
 * formatter and the parser must change together, or lines already written would no longer read.
 */
#include "platform/devices/spi_control_record.h"

#include "platform/devices/hex_bytes.h"
#include "platform/devices/line_file.h"
#include "platform/devices/record_line.h"
#include "platform/fs/unit_layout.h"

namespace devices {
namespace {

constexpr std::string_view kAccepted = "accepted";
constexpr std::string_view kRefused = "refused";

// The code as the lines write it: "0x" and hex digits.
std::optional<std::uint32_t> ParseCode(std::string_view word) {
  if (!word.starts_with("0x")) return std::nullopt;
  return ParseNumber(word, 16);
}

}  // namespace

std::string SpiControlLogPath() { return fs::RunFilePath("spi-controls.log"); }

std::string FormatSpiControlLine(const SpiControlRecord& record) {
  std::string line = FormatRecordHead(record.milliseconds, record.sender);
  line += ' ';
  line += FormatHexWord(record.code);
  line += ' ';
  line += record.accepted ? kAccepted : kRefused;
  // The blank is written only with input, so a record without any ends at the verdict.
  if (!record.input.empty()) line += " " + FormatHexBytes(record.input);
  return line;
}

std::optional<SpiControlRecord> ParseSpiControlLine(std::string_view line) {
  const auto head = ParseRecordHead(line);
  if (!head) return std::nullopt;
  std::string_view rest = head->rest;
  // The order follows the line: each TakeWord moves rest past one word, and what remains is the
  // input. After "0x001B0014 accepted" nothing remains, which is how a record without input is
  // written.
  const auto code = ParseCode(TakeWord(&rest));
  const std::string_view verdict = TakeWord(&rest);
  auto input = ParseHexBytes(rest);
  if (!code || (verdict != kAccepted && verdict != kRefused) || !input) return std::nullopt;
  return SpiControlRecord{head->milliseconds, head->sender, *code, verdict == kAccepted, std::move(*input)};
}

bool AppendSpiControl(const SpiControlRecord& record) {
  const std::string path = SpiControlLogPath();
  // Without a unit root the path is empty and nothing is written.
  return !path.empty() && AppendLine(path, FormatSpiControlLine(record));
}

std::vector<SpiControlRecord> ReadSpiControls() {
  std::vector<SpiControlRecord> records;
  const std::string path = SpiControlLogPath();
  if (path.empty()) return records;
  for (const std::string& line : ReadLines(path)) {
    if (auto record = ParseSpiControlLine(line)) records.push_back(std::move(*record));
  }
  return records;
}

}  // namespace devices
