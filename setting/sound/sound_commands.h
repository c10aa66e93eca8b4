#pragma once
// The McuCommands of the sound pages' buttons, by page and button id, and the grid touch of the
// position page.

#include <cstdint>
#include <optional>

#include "setting/command_tables.h"
#include "setting/sound_page_state.h"

namespace setting {

// The two bytes button `id` sends on `page`; none for a button without a command there.
std::optional<McuPair> SoundButtonCommand(SoundPage page, std::uint32_t id);

// Writes the command of button `id` on `page` from Setting's command tables; nothing for none.
void SendSoundButtonCommand(SoundPage page, std::uint32_t id);

// The grid's [C0, 3F, x value, y value] for a touch at (x, y), with the left edge of the hit
// rectangle of button 6, the top of button 8's (the grid's top) and the bottom bound given by
// button 7's top and the right by button 9's left; none outside the grid.
struct GridBounds {
  int leftButtonLeft, topButtonTop, bottomButtonTop, rightButtonLeft;
};
struct GridValues {
  std::uint8_t x, y;
};
std::optional<GridValues> GridTouchValues(const GridBounds& bounds, int x, int y);

}  // namespace setting
