/*
 * Keeps the settings in one SettingsValues and works in two steps. Apply checks a command's group
 * byte and code, changes the values and returns the ModeCode of the screen that shows them;
 * FrameFor then builds that screen's record by writing the current values over the frame from
 * FrameForMode. A command that Apply refuses leaves the values as they were.
 */
#include "sim/mcu/settings_model.h"

#include <algorithm>

#include "sim/mcu/mode_frames.h"

namespace sim::mcu {
namespace {

constexpr std::uint8_t kLanguageGroup = 0xF0;
constexpr std::uint8_t kHiddenGroup = 0xF5;
constexpr std::uint8_t kLevelGroup = 0xC2;
constexpr std::uint8_t kMarkedKeysGroup = 0xC5;
constexpr std::size_t kHiddenCommandBytes = 12;
constexpr std::uint8_t kLevelMax = 10;
constexpr std::uint8_t kMarkLevelMax = 10;
constexpr std::size_t kLevelRecordBytes = 196;  // the level page reads bytes 194 and 195
constexpr std::size_t kRegionByte = 21;

}  // namespace

std::optional<std::uint8_t> SettingsModel::Apply(std::span<const std::uint8_t> command) {
  if (command.size() < 2) return std::nullopt;
  SettingsValues& v = values_;
  const std::uint8_t code = command[1];
  switch (command[0]) {
    case kLanguageGroup:
      if (command.size() != 3) return std::nullopt;
      v.languageCode = code;
      v.regionCode = command[2];
      return kLanguageMode;
    case kHiddenGroup:
      if (command.size() != kHiddenCommandBytes) return std::nullopt;
      // Command bytes 1 to 7 fill the first seven settings and byte 11 the eighth; bytes 8 to 10
      // are not read.
      std::copy_n(command.begin() + 1, 7, v.hidden.begin());
      v.hidden[7] = command[11];
      return kHiddenMode;
    case kLevelGroup:
      if (code >= 0x01 && code <= 0x04) {
        v.levelChoice = code;
      } else if (code == 0x10 && command.size() >= 3) {
        // A level above the range is clamped, not refused: 200 is stored as 10.
        v.level = std::min(command[2], kLevelMax);
      } else if (code != 0x05 && code != 0x06) {
        // Codes 05 and 06 pass this test, so they change nothing but are still answered. Code 10
        // without its level byte ends here.
        return std::nullopt;
      }
      return kLevelPageMode;
    case kMarkedKeysGroup:
      if (code >= 0x10 && code <= 0x1B) {
        // The range check above keeps the index within the twelve marks: 0x10 is mark 0 and 0x1B
        // is mark 11.
        std::uint8_t& mark = v.marks[code - 0x10];
        mark = mark ? 0 : 1;
      } else if (code == 0x02) {
        v.marks.fill(0);  // the question's yes: every mark cleared
      } else if (code == 0x30) {
        v.markLevel = static_cast<std::uint8_t>(std::min<int>(v.markLevel + 1, kMarkLevelMax));
      } else if (code == 0x31) {
        // The subtraction is done in int, so a level of 0 gives -1 and is raised to 1 instead of
        // wrapping to 255.
        v.markLevel = static_cast<std::uint8_t>(std::max(v.markLevel - 1, 1));
      } else if (code != 0x01 && code != 0x32) {
        return std::nullopt;
      }
      v.markStatus = 1;
      return kMarkedKeysMode;
    default:
      return std::nullopt;
  }
}

std::optional<Record> SettingsModel::FrameFor(std::uint8_t modeCode) const {
  const SettingsValues& v = values_;
  Record frame = FrameForMode(modeCode);
  // Grows the record with zeros when the byte lies past its end. A later growth may move the
  // storage, so use the returned reference at once.
  auto at = [&frame](std::size_t recordByte) -> std::uint8_t& {
    if (frame.size() <= recordByte) frame.resize(recordByte + 1, 0);
    return frame[recordByte];
  };
  switch (modeCode) {
    case kLanguageMode:
      at(kRegionByte) = v.regionCode;
      break;
    case kHiddenMode:
      for (std::size_t i = 0; i < 7; ++i) at(64 + i) = v.hidden[i];
      at(74) = v.hidden[7];
      break;
    case kLevelPageMode:
      at(kLevelRecordBytes - 1);
      at(194) = v.levelChoice;
      at(195) = v.level;
      break;
    case kMarkedKeysMode:
      for (std::size_t i = 0; i < v.marks.size(); ++i) at(64 + i) = v.marks[i];
      at(84) = v.markStatus;
      at(86) = v.markLevel;
      break;
    default:
      return std::nullopt;
  }
  // Set last, because the writes above may have lengthened the record: one grown to 196 bytes
  // carries 195 here.
  frame[0] = static_cast<std::uint8_t>(frame.size() - 1);
  return frame;
}

}  // namespace sim::mcu
