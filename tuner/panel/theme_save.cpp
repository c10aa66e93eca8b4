#include "tuner/panel/theme_save.h"

#include "framework/config_save.h"
#include "platform/kernel/clock.h"
#include "tuner/panel/panel_state.h"
#include "tuner/radio_state.h"
#include "tuner/tuner_start.h"

namespace tuner {
namespace {

constexpr std::uint32_t CONFIG_SETTLE_MS = 20;  // the launcher takes a background before the next touch

SystemConfig& Copy() { return Started().ConfigCopy; }

void SetStaticBackground(SystemConfig& config, std::uint32_t value) {
  config.FlagWord &= ~SYSFLAG_ANIMATED_BACKGROUND;
  config.BackgroundIndex = value;
}

void SetAnimatedBackground(SystemConfig& config, std::uint32_t value) {
  if (value == NO_ANIMATED_BACKGROUND) {
    config.FlagWord &= ~SYSFLAG_ANIMATED_BACKGROUND;  // the animation chosen before stays stored
    return;
  }
  config.DynamicColourIndex = value;
  config.FlagWord |= SYSFLAG_ANIMATED_BACKGROUND;
}

}  // namespace

bool ThemeWaitRunning() { return Panel().ShownTheme != Copy().ColourIndex; }

void SaveTunerConfig(ConfigEdit change, std::uint32_t value) {
  // A theme chosen on the panel is written again until its wait has ended: by then the launcher
  // has taken it and publishes it itself.
  const bool themeChosen = Panel().ThemeChosen != 0;
  const std::uint8_t chosen = Panel().ChosenTheme;
  SaveConfigChange(Copy(), SYSTEM_CONFIG_PROGRAM_COPY_BYTES, Started().SysSaveEvent, [&](SystemConfig& config) {
    if (themeChosen) config.ColourIndex = chosen;
    if (change) change(config, value);
  });
}

void SaveChosenTheme() {
  SaveTunerConfig(nullptr, 0);
}

void SaveThemeSetting(std::uint32_t value, std::uint32_t kind) {
  switch (kind) {
    case THEME_KIND_STATIC_BACKGROUND:
      SaveTunerConfig(SetStaticBackground, value);
      Radio().BackgroundSaved = 0;
      kernel::Sleep(CONFIG_SETTLE_MS);
      break;
    case THEME_KIND_ANIMATED_BACKGROUND:
      SaveTunerConfig(SetAnimatedBackground, value);
      Radio().BackgroundSaved = 0;
      break;
    case THEME_KIND_COLOUR:
      Panel().ChosenTheme = static_cast<std::uint8_t>(value);
      Panel().ThemeChosen = 1;
      Copy().ColourIndex = value;
      Radio().AnimFrame = 0;
      Panel().ThemeSavePending = 1;
      break;
    default:
      break;
  }
}

}  // namespace tuner
