#pragma once
// Setting's CommandTables: the constant two-byte McuCommands [group, code] the screens write to
// "IRC1:", each in one write. Entries are numbered from 0; a screen names a command by its table
// and entry number.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace setting {

using McuPair = std::array<std::uint8_t, 2>;
using CommandTable = std::span<const McuPair>;

extern const CommandTable KeyCommands;         // 14: every screen
extern const CommandTable EqCommands;          // 59: the EQ screen
extern const CommandTable LanguageCommands;    // 11: the general screen's language command
extern const CommandTable LevelCommands;       // 7: the level page
extern const CommandTable SourceTableA;        // 20: the main menu
extern const CommandTable SourceTableB;        // 19: the main menu
extern const CommandTable GeneralCommands;     // 50: the general screen and the sound pages
extern const CommandTable SoundCommands;       // 31: the sound pages
extern const CommandTable DelayCommands;       // 22: the sound delay page
extern const CommandTable MarkedKeyCommands;   // 17: the marked-keys page
extern const CommandTable OptionListCommands;  // 16: the option list

// KeyCommands entries the core itself writes.
inline constexpr std::size_t KEY_STAY = 11;         // [08 FF]
inline constexpr std::size_t KEY_MAIN_MENU = 12;    // [08 10]
inline constexpr std::size_t KEY_EMPTY_PRESS = 13;  // [08 FE]: a press on no button while muted

// Writes entry `entry` of `table` to "IRC1:"; an entry past the table's end writes nothing and
// gives a debug line.
void SendTableCommand(CommandTable table, std::size_t entry);

}  // namespace setting
