#pragma once
// Screen 20, the hidden settings: eight options the microcontroller keeps, listed with the values
// of its latest 0xFA frame (HiddenData). A tap changes one value and sends the whole set back as
// the 12-byte HiddenCommand; the DVD region row opens a popup of the values 0..6; the GPS auto
// start row also tells the launcher. Renderer and touch routines (screen_handlers.h).

#include <array>
#include <cstdint>

namespace setting {

inline constexpr std::size_t HIDDEN_COMMAND_BYTES = 12;
inline constexpr std::size_t HIDDEN_ROWS = 8;
using HiddenCommandBytes = std::array<std::uint8_t, HIDDEN_COMMAND_BYTES>;

void DrawHiddenSettings();
void HiddenPenDown();
std::uint32_t HiddenRelease();
void HiddenButtonAction(std::uint32_t id);

// [F5, HiddenData 0..6, 0, 0, 0, HiddenData 7] from the latest frame.
HiddenCommandBytes HiddenCommandFromData();
// The command as the latest paint built it (a tap changes one byte of it).
HiddenCommandBytes CurrentHiddenCommand();
// The text slot that shows row r's value (slot 10 + n for DVD region n, 23 or 24 for the others);
// -1 for a DVD region outside 0..6, which shows nothing.
int HiddenValueSlot(std::size_t row);
// True while the DVD region popup is open, and its phase (0 rows move, 1 panel grows, 2 open).
bool HiddenPopupOpen();
std::uint32_t HiddenPopupPhase();
std::uint32_t HiddenPopupFirstRow();
void SetHiddenPopupFirstRow(std::uint32_t row);

}  // namespace setting
