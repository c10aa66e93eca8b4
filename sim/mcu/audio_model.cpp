/*
 * Turns audio commands into changes of one shared AudioValues and builds the record that shows
 * them. Apply picks the equaliser or the sound branch by the command's first byte; the branch
 * decodes the second byte, keeps the new value in range and returns the ModeCode of the page
 * concerned. That ModeCode is one FrameFor accepts, so the caller can pass it straight on.
 * FrameFor reads the values and changes nothing.
 */
#include "sim/mcu/audio_model.h"

#include <algorithm>

namespace sim::mcu {
namespace {

constexpr std::uint8_t kEqGroup = 0xC3;
constexpr std::uint8_t kSoundGroup = 0xC0;
constexpr std::uint8_t kKnobMax = 28;
constexpr std::uint8_t kPositionMax = 32;
constexpr std::uint8_t kLevelMax = 20;
constexpr std::uint8_t kDelayMax = 99;
constexpr std::uint8_t kSubwooferLevelMax = 16;
constexpr std::size_t kAudioRecordPayload = 98;  // record bytes 2..99

// A value moved by one within 0..max.
void Step(std::uint8_t& value, int by, std::uint8_t max) { value = static_cast<std::uint8_t>(std::clamp(value + by, 0, int{max})); }

// The position page's delay textures show record bytes 66, 68, 67, 69 for channels 0..3.
constexpr std::array<std::size_t, 4> kPositionDelayOfChannel = {0, 2, 1, 3};

}  // namespace

std::optional<std::uint8_t> AudioModel::Apply(std::span<const std::uint8_t> command) {
  // Both branches read command[1] without a check of their own, so shorter commands have to stop
  // here.
  if (command.size() < 2) return std::nullopt;
  if (command[0] == kEqGroup) return ApplyEq(command);
  if (command[0] == kSoundGroup) return ApplySound(command);
  return std::nullopt;
}

std::optional<std::uint8_t> AudioModel::ApplyEq(std::span<const std::uint8_t> command) {
  AudioValues& v = values_;
  const std::uint8_t code = command[1];
  if (code >= 0x01 && code <= 0x0C) {
    // Twelve codes cover three knobs with four choices each: 0x07 gives 6 / 4 = knob 1 and 6 % 4 +
    // 1 = choice 3.
    v.knobChoices[(code - 1) / 4] = static_cast<std::uint8_t>((code - 1) % 4 + 1);
  } else if (code == 0x0F) {
    // The held reset button: every knob and band back to the middle.
    v.knobs.fill(14);
    v.bands.fill(14);
  } else if (code >= 0x10 && code <= 0x12 && command.size() >= 3) {
    // The value is capped at 28, not refused. Without a value byte the condition above fails, no
    // later range holds the code, and the command ends as not recognised.
    v.knobs[code - 0x10] = std::min(command[2], kKnobMax);
  } else if (code >= 0x20 && code <= 0x2A && command.size() >= 3) {
    v.bands[code - 0x20] = std::min(command[2], kKnobMax);
  } else if (code >= 0x30 && code <= 0x37) {
    v.eqType = static_cast<std::uint8_t>(code - 0x2F);
  } else if (code >= 0x50 && code <= 0x65) {
    // Each band has two codes, the even one up and the odd one down: 0x53 is offset 3, so band 1
    // drops by one. The last code, 0x65, is offset 21 and reaches band 10.
    Step(v.bands[(code - 0x50) / 2], (code - 0x50) % 2 == 0 ? 1 : -1, kKnobMax);
  } else {
    return std::nullopt;
  }
  return kEqMode;
}

std::optional<std::uint8_t> AudioModel::ApplySound(std::span<const std::uint8_t> command) {
  AudioValues& v = values_;
  const std::uint8_t code = command[1];
  // The position page and the level page both show 0x64 frames.
  const std::uint8_t positionPage = kSoundLevelsMode;
  switch (code) {
    // Changes no value; the returned ModeCode alone brings up the page, as with 0x33 for the
    // subwoofer.
    case 0x32: return positionPage;
    case 0x33: return kSubwooferMode;
    case 0x34: Step(v.positionY, 1, kPositionMax); return positionPage;
    case 0x35: Step(v.positionY, -1, kPositionMax); return positionPage;
    case 0x36: Step(v.positionX, 1, kPositionMax); return positionPage;
    case 0x37: Step(v.positionX, -1, kPositionMax); return positionPage;
    case 0x38: v.subwooferOn = true; return kSubwooferMode;
    case 0x39: v.subwooferOn = false; return kSubwooferMode;
    case 0x3A: Step(v.subwooferLevel, 1, kSubwooferLevelMax); return kSubwooferMode;
    case 0x3B: Step(v.subwooferLevel, -1, kSubwooferLevelMax); return kSubwooferMode;
    case 0x3C: case 0x3D: case 0x3E: v.crossover = static_cast<std::uint8_t>(code - 0x3C); return kSubwooferMode;
    case 0x3F:
      // Both coordinates must be present before either is stored, so a short command leaves the
      // position whole.
      if (command.size() < 4) return std::nullopt;
      v.positionX = std::min(command[2], kPositionMax);
      v.positionY = std::min(command[3], kPositionMax);
      return kSoundLevelsMode;
    case 0x4B: case 0x4C: case 0x4D: v.soundChoice = static_cast<std::uint8_t>(code - 0x4A); return kSoundChoiceMode;
    default: break;
  }
  if (code >= 0x40 && code <= 0x46) {
    v.preset = static_cast<std::uint8_t>(code - 0x40 + 1);
    return kSoundDelaysMode;
  }
  // Channel c's first button is the odd code (one up), its second the even one (one down).
  const int by = code % 2 == 1 ? 1 : -1;
  if (code >= 0xD0 && code <= 0xD7) {
    // The table swaps the middle two channels: 0xD2 and 0xD3 mean channel 1, which is kept at
    // index 2 and sent in record byte 68. 0xD3 is odd and raises it.
    Step(v.positionDelays[kPositionDelayOfChannel[(code - 0xD0) / 2]], by, kDelayMax);
    return kSoundLevelsMode;
  }
  if (code == 0xD8) {
    v.positionDelays.fill(0);
    return kSoundLevelsMode;
  }
  if (code >= 0xE0 && code <= 0xE9) {
    Step(v.levels[(code - 0xE0) / 2], by, kLevelMax);
    return kSoundLevelsMode;
  }
  if (code == 0xEC) {
    v.levels.fill(10);
    return kSoundLevelsMode;
  }
  if (code >= 0xF0 && code <= 0xF7) {
    Step(v.delays[(code - 0xF0) / 2], by, kDelayMax);
    return kSoundDelaysMode;
  }
  if (code == 0xFA || code == 0xFB) {
    Step(v.delays[5], code == 0xFB ? 1 : -1, kDelayMax);
    return kSoundDelaysMode;
  }
  if (code == 0xFC) {
    v.delays.fill(0);
    return kSoundDelaysMode;
  }
  return std::nullopt;
}

std::optional<Record> AudioModel::FrameFor(std::uint8_t modeCode) const {
  const AudioValues& v = values_;
  // Bytes that no case below writes stay zero in the record.
  Record payload(kAudioRecordPayload, 0);
  // Lets the cases use record byte numbers although the payload starts at byte 2: at(64) is
  // payload[62]. The numbers must stay within 2..99, as nothing checks them.
  auto at = [&payload](std::size_t recordByte) -> std::uint8_t& { return payload[recordByte - 2]; };
  // The clock as the main menu's frame has it: 12 o'clock, 24-hour display.
  at(7) = 0x40 | 12;
  switch (modeCode) {
    case kEqMode:
      at(12) = v.eqType;
      for (std::size_t k = 0; k < 3; ++k) {
        at(64 + k) = v.knobs[k];
        at(67 + k) = v.knobChoices[k];
      }
      for (std::size_t b = 0; b < v.bands.size(); ++b) at(75 + b) = v.bands[b];
      break;
    case kSoundLevelsMode:
    case kSoundDelaysMode:
      at(30) = v.delayPages ? 0x20 : 0;
      // Byte 64 has two meanings: the preset in a delays frame while delayPages is off, otherwise
      // the horizontal position.
      at(64) = modeCode == kSoundDelaysMode && !v.delayPages ? v.preset : v.positionX;
      at(65) = v.positionY;
      for (std::size_t k = 0; k < 4; ++k) at(66 + k) = v.positionDelays[k];
      // The same six bytes carry levels in a 0x64 frame and delays in a 0x66 frame.
      for (std::size_t k = 0; k < 6; ++k) at(74 + k) = modeCode == kSoundLevelsMode ? v.levels[k] : v.delays[k];
      break;
    case kSubwooferMode:
      at(10) = v.subwooferOn ? 0x20 : 0;
      at(64) = v.subwooferLevel;
      at(65) = v.crossover;
      break;
    case kSoundChoiceMode:
      at(64) = v.soundChoice;
      break;
    default:
      return std::nullopt;
  }
  return BuildRecord(modeCode, payload);
}

}  // namespace sim::mcu
