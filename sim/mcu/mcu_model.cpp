#include "sim/mcu/mcu_model.h"

#include <algorithm>

#include "sim/mcu/mode_frames.h"

namespace sim::mcu {

std::span<const CommandRule> UnitCommandRules() { return {}; }

McuModel::McuModel(std::vector<CommandRule> rules) : rules_(std::move(rules)), current_(FrameForMode(kMainMenuMode)) {}

std::optional<Record> McuModel::AnswerTo(std::span<const std::uint8_t> command) const {
  for (const CommandRule& rule : rules_) {
    if (std::ranges::equal(rule.command, command)) return FrameForMode(rule.answerMode);
  }
  return std::nullopt;
}

}  // namespace sim::mcu
