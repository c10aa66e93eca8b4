#pragma once
// Screen 17, the marked-keys page: two rows of six items the microcontroller marks, a status line,
// a question before all marks are cleared, a lock notice while the microcontroller locks the page
// (then only the title buttons work), and a level view. The last released item stays highlighted
// until the microcontroller reports status 1 and 400 ms have passed. Renderer and touch routines
// (screen_handlers.h).

#include <cstdint>

#include "framework/shared_word.h"

namespace setting {

inline constexpr std::uint32_t MARKED_DIALOG_YES = 50;
inline constexpr std::uint32_t MARKED_DIALOG_NO = 51;
inline constexpr std::uint32_t ITEM_HOLD_MS = 400;

struct MarkedKeysState {
  SharedWord<std::uint32_t> PageHighlight;
  SharedWord<std::uint32_t> PageSubMode;  // 0 normal view, 1 level view
  SharedWord<std::uint32_t> PageDialog;   // 1 while the question is shown
  SharedWord<std::uint32_t> PageTexts;    // 1 the question's texts are built, 2 the lock notice's
  SharedWord<std::uint32_t> SubModeTexts;
  SharedWord<std::uint32_t> LastItem;
  SharedWord<std::uint32_t> LastItemHeld;
  SharedWord<std::uint32_t> LastItemTick;
};

MarkedKeysState& MarkedKeys();

void DrawMarkedKeysPage();
void MarkedKeysPenDown();
std::uint32_t MarkedKeysRelease();
void MarkedKeysButtonAction(std::uint32_t id);

}  // namespace setting
