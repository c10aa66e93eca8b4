#pragma once
// The QuickSettingsPanel's choices of background and colour theme, stored in Tuner's SystemConfig
// copy and handed to the launcher.

#include <cstdint>

#include "framework/comm_map_layout.h"

namespace tuner {

enum ThemeKind : std::uint32_t {
  THEME_KIND_STATIC_BACKGROUND = 0,    // value 0..5
  THEME_KIND_ANIMATED_BACKGROUND = 1,  // value 0..5, 6 none
  THEME_KIND_COLOUR = 2,               // value 0..5, saved at the panel's next paint
};
inline constexpr std::uint32_t NO_ANIMATED_BACKGROUND = 6;

// Stores a choice: the backgrounds are saved at once, a colour theme is kept apart and saved by the
// panel's next paint (SaveChosenTheme), which also starts the theme-change wait.
void SaveThemeSetting(std::uint32_t value, std::uint32_t kind);

// The one save of Tuner's copy: refreshed from the configuration the launcher published, with a
// theme still to be saved written into it again, then `change` (may be empty), handed over with
// DD_SaveSystemConfig (420 bytes) and the SysSaveEvent.
using ConfigEdit = void (*)(SystemConfig& config, std::uint32_t value);
void SaveTunerConfig(ConfigEdit change, std::uint32_t value);

// The panel's save of the chosen colour theme.
void SaveChosenTheme();

}  // namespace tuner
