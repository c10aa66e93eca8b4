#pragma once
// The QuickSettingsPanel's state between paints: the selected tab and its slide, the colour bar of
// tab 4, and the theme-change wait. Written by the pen handlers on the window thread and by the
// panel's paints on the redraw thread, without a lock: every field is one word written whole.

#include <cstdint>

#include "framework/shared_word.h"

namespace tuner {

inline constexpr std::uint32_t PANEL_TAB_STATIC = 1;    // the six static backgrounds
inline constexpr std::uint32_t PANEL_TAB_ANIMATED = 2;  // six animated backgrounds or none
inline constexpr std::uint32_t PANEL_TAB_THEME = 3;     // the six colour themes
inline constexpr std::uint32_t PANEL_TAB_COLOUR = 4;    // the illumination colours and the colour bar
inline constexpr std::uint32_t PANEL_SLIDE_STEPS = 8;

// ColourBarMode.
inline constexpr std::uint8_t COLOUR_CELLS = 0;     // tab 4 shows its cells
inline constexpr std::uint8_t COLOUR_BAR = 1;       // the colour bar is shown
inline constexpr std::uint8_t COLOUR_DRAGGING = 2;  // its knob is being dragged

inline constexpr std::int32_t COLOUR_KNOB_MIN = 4, COLOUR_KNOB_MAX = 514;
inline constexpr std::uint32_t THEME_WAIT_MS = 3000;

struct PanelState {
  SharedWord<std::uint32_t> PanelTab;          // 1..4
  SharedWord<std::uint32_t> PanelSettledTab;   // the tab whose slide has ended, 0 none
  SharedWord<std::uint32_t> PanelSlideStep;    // 0..8
  SharedWord<std::uint8_t> ColourBarMode;      // COLOUR_*
  SharedWord<std::int32_t> ColourBarOffset;    // the knob, pixels from the bar's left edge
  SharedWord<std::uint8_t> ShownTheme;         // the theme whose wait has ended
  SharedWord<std::uint32_t> ThemeSavePending;  // the next panel paint saves the chosen theme
  SharedWord<std::uint32_t> ThemeWaitStart;    // tick of the last panel paint without a theme change
  SharedWord<std::uint8_t> ChosenTheme;        // the theme to save, kept apart from the copy's
  SharedWord<std::uint32_t> ThemeChosen;       // ChosenTheme holds a choice whose wait has not ended
};

PanelState& Panel();

// The theme-change wait runs: the theme of the configuration copy is not yet the one shown.
bool ThemeWaitRunning();

}  // namespace tuner
