/*
 * Changes the general screen's values by command and writes them into outgoing records. Apply only
 * alters state and names the ModeCode that answers; the caller builds that frame and passes it
 * through Stamp, where the new values reach the bytes. Region and clock form are not kept here:
 * Apply writes them into the models it is handed, and Stamp is given the region back as an
 * argument.
 */
#include "sim/mcu/general_model.h"

#include <algorithm>

namespace sim::mcu {
namespace {

constexpr std::uint8_t kGeneralGroup = 0xC0;
constexpr std::uint8_t kLanguageCommand = 0xC4;

// Bytes of the record.
constexpr std::size_t kRegion = 21, kFlags30 = 30, kFeatures = 35, kLevelNibble = 0x1B, kOnOff = 64,
                      kHardwareVersion = 67, kGeneralVersions = 134, kVersionVersions = 64, kVersionBytes = 20;
constexpr std::size_t kCommonBytes = kFeatures + 1;
constexpr std::size_t kGeneralBytes = 196;  // the level page's bytes 194 and 195 are the last
// Room for three texts, 64 + 3 × 20 = 124 bytes. Stamp fills the first two; the third stays zero
// in a record it had to lengthen.
constexpr std::size_t kVersionRecordBytes = kVersionVersions + 3 * kVersionBytes;

// Popup 1's choices and the region each sets.
struct RegionChoice {
  std::uint8_t code, region;
};
constexpr RegionChoice kRegionChoices[] = {{0x20, 3}, {0x21, 1}, {0x22, 4}, {0x23, 2}, {0x27, 5}, {0x2D, 7}};

// Grows only, so a longer record keeps all its bytes. Byte 0 is out of date until Stamp rewrites
// it at its end.
void Lengthen(Record& record, std::size_t bytes) {
  if (record.size() < bytes) record.resize(bytes, 0);
}

// Clears the whole field first, so a shorter text leaves no tail of an earlier one. A text of 20
// bytes or more fills the field with no zero after it. The record must already reach at + 20.
void PutText(Record& record, std::size_t at, std::string_view text) {
  const std::size_t n = std::min(text.size(), kVersionBytes);
  std::fill_n(record.begin() + static_cast<std::ptrdiff_t>(at), kVersionBytes, 0);
  std::copy_n(text.begin(), n, record.begin() + static_cast<std::ptrdiff_t>(at));
}

}  // namespace

bool SetGeneralSwitch(GeneralValues& values, std::string_view name, bool on) {
  auto set = [on](std::uint8_t& byte, std::uint8_t bit) { byte = static_cast<std::uint8_t>(on ? byte | bit : byte & ~bit); };
  if (name == "delay-pages") {
    set(values.flags30, 0x20);
  } else if (name == "bluetooth-tab") {
    set(values.featureBits, 0x01);
  } else if (name == "tenth-row") {
    set(values.featureBits, 0x02);
  } else {
    return false;
  }
  return true;
}

std::optional<std::uint8_t> GeneralModel::Apply(std::span<const std::uint8_t> command, SettingsValues& settings,
                                                ClockModel& clock) {
  if (command.size() == 2 && command[0] == kLanguageCommand) {
    settings.languageCode = command[1];  // the texts change on the unit; the frame lets it go on
    return kGeneralMode;
  }
  if (command.size() < 2 || command[0] != kGeneralGroup) return std::nullopt;
  GeneralValues& v = values_;
  const std::uint8_t code = command[1];
  // For example [C0 22] sets region 4. A region code with further bytes matches nothing here and
  // is refused by the size check below.
  for (const RegionChoice& choice : kRegionChoices) {
    if (choice.code == code && command.size() == 2) {
      settings.regionCode = choice.region;
      return kGeneralMode;
    }
  }
  if (command.size() != 2) return std::nullopt;
  switch (code) {
    // The commands carry no value: each one flips its bit, so sending it twice restores the
    // setting.
    case 0x12: v.onOff ^= 0x01; break;
    case 0x24: v.onOff ^= 0x02; break;
    case 0x26: v.flags30 ^= 0x01; break;
    case 0x15: clock.SetHours24(!clock.values().hours24); break;
    case 0x90: v.displayMode ^= 1; break;
    case 0x14:  // the touch calibration's question, and the level page's request: the next frame opens it
    case 0x80:
      break;
    default:
      return std::nullopt;
  }
  return kGeneralMode;
}

void GeneralModel::Stamp(Record& record, std::uint8_t regionCode) const {
  if (record.size() < 2) return;
  const GeneralValues& v = values_;
  const std::uint8_t mode = record[1];
  Lengthen(record, kCommonBytes);
  record[kRegion] = regionCode;
  // Only bits 0x01 and 0x20 are replaced; the others stay as the record had them. With flags30 =
  // 0x20, a byte 0xFF becomes 0xFE.
  record[kFlags30] = static_cast<std::uint8_t>((record[kFlags30] & ~0x21) | (v.flags30 & 0x21));
  record[kFeatures] = v.featureBits;
  // The high nibble is kept: level 3 stamped over 0xA7 gives 0xA3.
  record[kLevelNibble] = static_cast<std::uint8_t>((record[kLevelNibble] & 0xF0) | (v.displayLevel & 0x0F));
  if (mode == kGeneralMode) {
    Lengthen(record, kGeneralBytes);
    record[kOnOff] = v.onOff;
    record[kHardwareVersion] = v.hardwareVersion;
    PutText(record, kGeneralVersions, v.mcuVersion);
    PutText(record, kGeneralVersions + kVersionBytes, v.dvdVersion);
  } else if (mode == kVersionMode) {
    Lengthen(record, kVersionRecordBytes);
    PutText(record, kVersionVersions, v.mcuVersion);
    PutText(record, kVersionVersions + kVersionBytes, v.dvdVersion);
  }
  // Has to come last, since the lengthening above may have changed the size; a general record of
  // 196 bytes gets 195.
  record[0] = static_cast<std::uint8_t>(record.size() - 1);
}

}  // namespace sim::mcu
