#pragma once
// Screen 18, the option list: three option rows whose states the microcontroller reports (row 0 on
// or off, row 1 one of three choices, row 2 on or off while row 0 is on), a chooser popup for the
// three choices, and a notice while all three choices are unavailable. A tap writes a command; the
// rows change when a later 0x69 frame reports the new state. Renderer and touch routines
// (screen_handlers.h).

#include <cstdint>

namespace setting {

void DrawOptionListPage();
void OptionListPenDown();
std::uint32_t OptionListRelease();
void OptionListButtonAction(std::uint32_t id);

// Mode 1 is the chooser: items 1, 2, 3 close it and write [C6 21], [C6 23], [C6 22]. Anything else
// writes nothing.
void SendOptionListCommand(std::uint8_t mode, std::uint8_t item);

// The chooser: shown, its phase (0 rows move, 1 panel grows, 2 open), and the lock of all choices.
bool OptionChooserShown();
std::uint32_t OptionChooserPhase();
bool OptionListLocked();

}  // namespace setting
