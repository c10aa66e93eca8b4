/*
 * Turns a two-byte source or home command into the ModeCode of the screen to show, and marks
 * frames with the source that plays. Take updates active_ and Frame writes it into the record, so
 * Take has to run first for a frame to report the new source.
 */
#include "sim/mcu/source_model.h"

#include <vector>

#include "sim/mcu/mode_frames.h"

namespace sim::mcu {
namespace {

constexpr SourceEntry kSources[] = {
    {0x01, 0, 0x20}, {0x02, 1, 0x30},           {0x03, 2, 0x30},           {0x04, 3, 0x30},
    {0x13, 10, 0x30}, {0x0A, std::nullopt, 0x60}, {0x10, std::nullopt, 0xFE},
    {0x05, std::nullopt, 0x50}, {0x07, 7, 0x50}, {0x20, std::nullopt, 0x50},
};

constexpr std::uint8_t kHomeKey[] = {0x08, 0x01};

// The lengths of the screens' own frames: Tuner's now playing reads up to byte 100, Setting's
// general screen up to byte 195.
constexpr std::size_t kNowPlayingBytes = 101;
constexpr std::size_t kGeneralBytes = 196;
// The shortest record in which the ActiveSource byte exists: 26 bytes.
constexpr std::size_t kMinimumBytes = kActiveSourceByte + 1;

Record OwnFrame(std::uint8_t modeCode) {
  // Byte 0 follows from the length chosen here: 100 for 0x30, 195 for 0x60 and 25 for other
  // ModeCodes.
  const std::size_t length = modeCode == 0x30 ? kNowPlayingBytes : modeCode == 0x60 ? kGeneralBytes : kMinimumBytes;
  Record record(length, 0);
  record[0] = static_cast<std::uint8_t>(length - 1);
  record[1] = modeCode;
  record[7] = 0x40 | 12;  // 12 o'clock, 24-hour display
  return record;
}

}  // namespace

std::span<const SourceEntry> SourceEntries() { return kSources; }

std::optional<std::uint8_t> SourceModel::Take(std::span<const std::uint8_t> command) {
  if (command.size() != 2) return std::nullopt;
  if (command[0] == kHomeKey[0] && command[1] == kHomeKey[1]) return kMainMenuMode;
  if (command[0] != kSourceCommand) return std::nullopt;
  for (const SourceEntry& source : kSources) {
    if (source.code != command[1]) continue;
    // An entry without a source leaves active_ alone: opening the settings while USB plays keeps
    // 2.
    if (source.activeSource) active_ = *source.activeSource;
    return source.modeCode;
  }
  return std::nullopt;
}

Record SourceModel::Frame(std::uint8_t modeCode, Record base) const {
  // A base of 25 bytes or fewer is dropped whole, not extended, so the write below stays within
  // the record.
  Record record = base.size() > kActiveSourceByte ? std::move(base) : OwnFrame(modeCode);
  record[kActiveSourceByte] = active_;
  return record;
}

}  // namespace sim::mcu
