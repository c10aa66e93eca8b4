/*
 * Builds records in one place: BuildRecord and BootRecord both end in RecordFromModeCodeOn, which
 * puts the length byte in front.
 */
#include "sim/mcu/frame_record.h"

namespace sim::mcu {

std::optional<Record> RecordFromModeCodeOn(std::span<const std::uint8_t> bytes) {
  // 255 bytes still fit: the record is then 256 long and byte 0 is 255, the most it can hold.
  if (bytes.empty() || bytes.size() >= kMaxRecordBytes) return std::nullopt;
  Record record;
  record.reserve(bytes.size() + 1);
  record.push_back(static_cast<std::uint8_t>(bytes.size()));  // length (bytes + 1) minus one
  record.insert(record.end(), bytes.begin(), bytes.end());
  return record;
}

std::optional<Record> BuildRecord(std::uint8_t modeCode, std::span<const std::uint8_t> payload) {
  Record fromModeCode;
  fromModeCode.reserve(payload.size() + 1);
  fromModeCode.push_back(modeCode);
  fromModeCode.insert(fromModeCode.end(), payload.begin(), payload.end());
  return RecordFromModeCodeOn(fromModeCode);
}

Record BootRecord(std::optional<std::uint8_t> byte0) {
  // Safe to dereference, as a lone ModeCode always builds; the record is {1, 0}.
  Record record = *BuildRecord(0, {});
  if (byte0) record[0] = *byte0;
  return record;
}

}  // namespace sim::mcu
