#pragma once
// The simulator's model of the unit: the record the unit shows now, whether the link delivers
// frames yet, and what the microcontroller answers to which McuCommand. The answers grow with the
// programs: each is one entry of the command rules.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "sim/mcu/frame_record.h"

namespace sim::mcu {

// A command the microcontroller answers by showing the frame of a ModeCode.
struct CommandRule {
  std::vector<std::uint8_t> command;  // the McuCommand's bytes, exactly
  std::uint8_t answerMode;
};

// The rules of the unit (none yet: the programs' work brings them).
std::span<const CommandRule> UnitCommandRules();

class McuModel {
 public:
  // Starts on the main menu, with the link not yet delivering frames.
  explicit McuModel(std::vector<CommandRule> rules);

  const Record& current() const { return current_; }
  void Show(Record record) { current_ = std::move(record); }

  bool linkStarted() const { return linkStarted_; }
  void StartLink() { linkStarted_ = true; }

  // The record the unit shows after the command; empty when the command changes nothing.
  std::optional<Record> AnswerTo(std::span<const std::uint8_t> command) const;

 private:
  std::vector<CommandRule> rules_;
  Record current_;
  bool linkStarted_ = false;
};

}  // namespace sim::mcu
