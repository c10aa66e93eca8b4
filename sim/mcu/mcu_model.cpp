#include "sim/mcu/mcu_model.h"

#include <algorithm>

#include "sim/mcu/mode_frames.h"

namespace sim::mcu {

std::span<const CommandRule> UnitCommandRules() { return {}; }

McuModel::McuModel(std::vector<CommandRule> rules) : rules_(std::move(rules)), current_(FrameForMode(kMainMenuMode)) {}

std::optional<Record> McuModel::AnswerTo(std::span<const std::uint8_t> command) {
  for (const CommandRule& rule : rules_) {
    if (std::ranges::equal(rule.command, command)) return FrameOf(rule.answerMode);
  }
  // A source command or the home key switches the screen (and the source) wherever the unit is.
  if (const std::optional<std::uint8_t> mode = sources_.Take(command)) return sources_.Frame(*mode, FrameOf(*mode));
  if (const std::optional<std::uint8_t> mode = audio_.Apply(command)) return FrameOf(*mode);
  if (current_.size() > 1 && current_[1] == kRadioMode) return radio_.AnswerTo(command);
  return std::nullopt;
}

Record McuModel::FrameOf(std::uint8_t modeCode) const {
  if (std::optional<Record> audio = audio_.FrameFor(modeCode)) return std::move(*audio);
  return modeCode == kRadioMode ? radio_.Frame() : FrameForMode(modeCode);
}

}  // namespace sim::mcu
