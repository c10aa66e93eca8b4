#include "sim/mcu/mcu_model.h"

#include <algorithm>

#include "sim/mcu/mode_frames.h"

namespace sim::mcu {

std::span<const CommandRule> UnitCommandRules() {
  static const CommandRule rules[] = {
      // Demo's menu: either button that leaves the demonstration brings the main menu.
      {{0x08, 0x16}, kMainMenuMode},
      {{0x08, 0x15}, kMainMenuMode},
  };
  return rules;
}

McuModel::McuModel(std::vector<CommandRule> rules) : rules_(std::move(rules)) { current_ = FrameOf(kMainMenuMode); }

std::optional<Record> McuModel::AnswerTo(std::span<const std::uint8_t> command) {
  // The clock is set (or kept when the date does not exist) and the screen shows it again.
  if (clock_.Apply(command)) {
    Record again = current_;
    clock_.Stamp(again);
    return again;
  }
  for (const CommandRule& rule : rules_) {
    if (std::ranges::equal(rule.command, command)) return FrameOf(rule.answerMode);
  }
  // While a video plays, the player answers the video bars in the video's frame.
  if (media_.TakeVideoCommand(command)) {
    if (current_.size() < 2 || current_[1] != media_.VideoMode()) return std::nullopt;
    Record frame = current_;
    media_.StampVideo(frame);
    return frame;
  }
  // The media player takes its commands, the media sources and the home key between its screens.
  if (const std::optional<std::uint8_t> mode = media_.Take(command, current_.size() > 1 ? current_[1] : 0)) {
    if (command.size() == 2 && command[0] == kSourceCommand) sources_.Take(command);  // the source plays
    Record frame = sources_.Frame(*mode, FrameOf(*mode));
    media_.Stamp(frame);
    clock_.Stamp(frame);
    return frame;
  }
  // A source command or the home key switches the screen (and the source) wherever the unit is;
  // BlueTooth's commands also choose its view.
  bt_.Take(command);
  if (const std::optional<std::uint8_t> mode = sources_.Take(command)) {
    Record frame = sources_.Frame(*mode, FrameOf(*mode));
    clock_.Stamp(frame);
    return frame;
  }
  if (const std::optional<std::uint8_t> mode = audio_.Apply(command)) return FrameOf(*mode);
  if (const std::optional<std::uint8_t> mode = settings_.Apply(command)) return FrameOf(*mode);
  if (const std::optional<std::uint8_t> mode = general_.Apply(command, settings_.values(), clock_)) return FrameOf(*mode);
  if (current_.size() > 1 && current_[1] == kRadioMode) {
    std::optional<Record> answer = radio_.AnswerTo(command);
    if (answer) {
      clock_.Stamp(*answer);
      general_.Stamp(*answer, settings_.values().regionCode);
    }
    return answer;
  }
  return std::nullopt;
}

std::optional<Record> McuModel::TickMedia() {
  // The board has read the medium: its first item plays.
  if (media_.FinishLoading() && current_.size() > 1 && current_[1] == kMediaStatusMode) {
    Record frame = sources_.Frame(kNowPlayingMode, FrameOf(kNowPlayingMode));
    media_.Stamp(frame);
    clock_.Stamp(frame);
    return frame;
  }
  const bool ticked = media_.Tick();
  if (media_.TakeRemoval() && current_.size() > 1 &&
      (current_[1] == kNowPlayingMode || current_[1] == kBrowserMode)) {
    Record frame = sources_.Frame(kMediaStatusMode, FrameOf(kMediaStatusMode));
    media_.Stamp(frame);
    clock_.Stamp(frame);
    return frame;
  }
  if (!ticked || current_.size() < 2 || current_[1] != kNowPlayingMode) return std::nullopt;
  Record frame = sources_.Frame(kNowPlayingMode, current_);
  media_.Stamp(frame);
  clock_.Stamp(frame);
  return frame;
}

Record McuModel::FrameOf(std::uint8_t modeCode) const {
  Record frame;
  if (std::optional<Record> audio = audio_.FrameFor(modeCode)) {
    frame = std::move(*audio);
  } else if (std::optional<Record> settings = settings_.FrameFor(modeCode)) {
    frame = std::move(*settings);
  } else {
    frame = modeCode == kRadioMode ? radio_.Frame() : modeCode == kBluetoothMode ? bt_.Frame() : FrameForMode(modeCode);
  }
  clock_.Stamp(frame);
  general_.Stamp(frame, settings_.values().regionCode);
  return frame;
}

}  // namespace sim::mcu
