#pragma once
// The text textures of the QuickSettingsPanel (slots 0..8).

#include <cstdint>

namespace tuner {

inline constexpr int PANEL_SLOT_TITLE = 1;
inline constexpr int PANEL_SLOT_FIRST_CAPTION = 2;  // 2..5 the captions of tabs 1..4
inline constexpr int PANEL_SLOT_THEME_WAIT = 8;

// Section 1 TEXT 64: the style of the tab captions.
inline constexpr int TEXT_FIRST_TAB_CAPTION = 64;

// The width (percent of the normal) of tab `tab`'s (1..4) caption for a UI language: the normal for
// languages 0, 3 and 4; in language 5 tab 2 at 70 and the others at 85; else all at 85.
int TabCaptionWidth(std::uint32_t language, std::uint32_t tab);

// Releases every texture and makes slots 0..8 (the clock slot among them).
void MakePanelTextures();

}  // namespace tuner
