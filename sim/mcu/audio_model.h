#pragma once
// The microcontroller's audio settings as the simulator keeps them: the equaliser (type, three
// knobs with their frequency choices, eleven bands) and the sound pages (listening position and
// its delays, channel levels and delays, presets, subwoofer, sound choice). The settings screens
// send their changes as McuCommands ([C3 ..] for the equaliser, [C0 ..] for the sound pages); the
// model applies each and answers with the frame that carries the new values: 0x62 for the
// equaliser, 0x64 (levels, position), 0x66 (delays, presets), 0x65 (subwoofer), 0x67 (choice).

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "sim/mcu/frame_record.h"

namespace sim::mcu {

inline constexpr std::uint8_t kEqMode = 0x62;
inline constexpr std::uint8_t kSoundLevelsMode = 0x64;
inline constexpr std::uint8_t kSubwooferMode = 0x65;
inline constexpr std::uint8_t kSoundDelaysMode = 0x66;
inline constexpr std::uint8_t kSoundChoiceMode = 0x67;

struct AudioValues {
  std::uint8_t eqType = 1;                         // 1..8, 3 the eleven-band editor
  std::array<std::uint8_t, 3> knobs{14, 14, 14};   // 0..28
  std::array<std::uint8_t, 3> knobChoices{1, 1, 1};  // 1..4
  std::array<std::uint8_t, 11> bands{14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14};  // 0..28
  std::uint8_t positionX = 16;                     // 0..32
  std::uint8_t positionY = 16;
  std::array<std::uint8_t, 4> positionDelays{};    // record bytes 66..69
  std::array<std::uint8_t, 6> levels{10, 10, 10, 10, 10, 10};  // 0..20, shown as value - 10 dB
  std::array<std::uint8_t, 6> delays{};            // whole ms
  std::uint8_t preset = 1;                          // 1..7
  bool delayPages = false;                          // Flags30 bit 0x20
  bool subwooferOn = false;                         // Flags10 bit 0x20
  std::uint8_t subwooferLevel = 8;                  // 0..16
  std::uint8_t crossover = 0;                       // 0..2
  std::uint8_t soundChoice = 1;                     // 1..3
};

class AudioModel {
 public:
  const AudioValues& values() const { return values_; }
  AudioValues& values() { return values_; }

  // Applies an audio command; the ModeCode of the frame that shows the change, none for a
  // command that is not the audio settings'.
  std::optional<std::uint8_t> Apply(std::span<const std::uint8_t> command);

  // The frame of an audio ModeCode with the values; none for another ModeCode.
  std::optional<Record> FrameFor(std::uint8_t modeCode) const;

 private:
  std::optional<std::uint8_t> ApplyEq(std::span<const std::uint8_t> command);
  std::optional<std::uint8_t> ApplySound(std::span<const std::uint8_t> command);

  AudioValues values_;
};

}  // namespace sim::mcu
