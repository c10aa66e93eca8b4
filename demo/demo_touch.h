#pragma once
// The pen: any tap on the show opens the menu; in the menu a button acts when the pen is released
// on the button it went down on.
#include <cstdint>

#include "framework/program_shell.h"

namespace demo {

inline constexpr int MENU_BUTTON_WIDTH = 114;
inline constexpr int MENU_BUTTON_HEIGHT = 56;
inline constexpr std::uint8_t MCU_CMD_STAY[] = {0x08, 0xFF};       // an action inside Demo
inline constexpr std::uint8_t MCU_CMD_MAIN_MENU[] = {0x08, 0x16};  // button 1
inline constexpr std::uint8_t MCU_CMD_END_DEMO[] = {0x08, 0x15};   // button 2

// The first button (1..3) whose rectangle {x, y, x + 114, y + 56} at FLAG record i - 1's place
// holds the point, right and bottom edges outside; 0 for none.
std::uint32_t MenuButtonAt(PenPoint point);

void OnPenDown(win::WParam flags, PenPoint point);
void OnPenUp(win::WParam flags, PenPoint point);
void OnPenMove(win::WParam flags, PenPoint point);

}  // namespace demo
