#pragma once
// Screen 11, the storage-card programs: the programs the display library's executable search found
// on the card, in a kinetic list whose seven name textures form a ring when there are more than
// seven; a first tap selects a program, a second opens the confirmation dialog, and confirming
// makes it the navigation program (its path and flag 0x20000000 saved in the configuration). An
// empty card shows a notice and goes back to the main menu five seconds after the last touch.

#include <cstdint>
#include <string>

namespace setting {

inline constexpr std::uint32_t NO_PROGRAMS_WAIT_MS = 5000;
inline constexpr int SLOT_NAMES = 2;  // 2..8
inline constexpr int NAME_SLOTS = 7;

// The names of a program path: "\Storage Card\Maps\Nav.exe" lists as "\Nav" and is confirmed as
// "Nav"; a path without a backslash or a name without a dot gives an empty text.
std::u16string ListFormName(std::u16string_view path);
std::u16string DialogFormName(std::u16string_view path);

// Releases slots 2..8, puts the ring at 0 and builds the list names of the window for `first`.
void LoadExeNameTextures(std::uint32_t count, std::uint32_t first);

// The slot that holds the name of the program at row position `position` (0..4) now.
int NameSlotOfPosition(std::uint32_t count, int position);

void DrawExeListScreen();
void CardProgramsPenDown();
std::uint32_t CardProgramsRelease();
void CardProgramsButtonAction(std::uint32_t id);

}  // namespace setting
