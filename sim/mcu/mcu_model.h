#pragma once
// The simulator's model of the unit: the record the unit shows now, whether the link delivers
// frames yet, and what the microcontroller answers to which McuCommand. The answers grow with the
// programs: each is one entry of the command rules.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "sim/mcu/audio_model.h"
#include "sim/mcu/bt_model.h"
#include "sim/mcu/clock_model.h"
#include "sim/mcu/frame_record.h"
#include "sim/mcu/general_model.h"
#include "sim/mcu/media_model.h"
#include "sim/mcu/radio_model.h"
#include "sim/mcu/settings_model.h"
#include "sim/mcu/source_model.h"

namespace sim::mcu {

// A command the microcontroller answers by showing the frame of a ModeCode.
struct CommandRule {
  std::vector<std::uint8_t> command;  // the McuCommand's bytes, exactly
  std::uint8_t answerMode;
};

// The rules of the unit: the answers the programs' commands get.
std::span<const CommandRule> UnitCommandRules();

class McuModel {
 public:
  // Starts on the main menu, with the link not yet delivering frames.
  explicit McuModel(std::vector<CommandRule> rules);

  const Record& current() const { return current_; }
  void Show(Record record) { current_ = std::move(record); }

  bool linkStarted() const { return linkStarted_; }
  void StartLink() { linkStarted_ = true; }

  // The record the unit shows after the command; empty when the command changes nothing. While the
  // unit shows the radio, the radio answers its own commands.
  std::optional<Record> AnswerTo(std::span<const std::uint8_t> command);
  // The frame of a ModeCode: the radio's own for 0x20.
  Record FrameOf(std::uint8_t modeCode) const;

  const RadioModel& radio() const { return radio_; }
  RadioModel& radio() { return radio_; }
  // The audio settings, which the EQ and sound commands change (their frames carry them).
  const AudioModel& audio() const { return audio_; }
  AudioModel& audio() { return audio_; }
  // The language, region, hidden settings, level page and marked keys (their frames carry them).
  const SettingsModel& settings() const { return settings_; }
  SettingsModel& settings() { return settings_; }
  const SourceModel& sources() const { return sources_; }
  // The region, flags, feature bits, display level and versions every frame carries, and the
  // general screen's own values.
  const GeneralModel& general() const { return general_; }
  GeneralModel& general() { return general_; }
  // The media player (media_model.h); a test may give it a board of its own.
  MediaModel& media() { return media_; }
  // One second of the player; the 0x30 frame to show when it played on while the unit shows it.
  std::optional<Record> TickMedia();
  // The clock every frame of the model carries; a ClockCommand sets it.
  const ClockModel& clock() const { return clock_; }
  ClockModel& clock() { return clock_; }
  // BlueTooth's view and the steering-wheel keys its frames carry.
  BtModel& bt() { return bt_; }

 private:
  std::vector<CommandRule> rules_;
  RadioModel radio_;
  AudioModel audio_;
  SettingsModel settings_;
  SourceModel sources_;
  GeneralModel general_;
  MediaModel media_;
  ClockModel clock_;
  BtModel bt_;
  Record current_;
  bool linkStarted_ = false;
};

}  // namespace sim::mcu
