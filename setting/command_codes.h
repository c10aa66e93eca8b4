#pragma once
// Writing a command of a CommandTable by its bytes: the entry of `table` that holds [group, code]
// is written to "IRC1:" as SendTableCommand writes it. A pair the table lacks writes nothing and
// gives a debug line.

#include <cstdint>

#include "setting/command_tables.h"

namespace setting {

void SendCommandCode(CommandTable table, std::uint8_t group, std::uint8_t code);

// [08 code] of KeyCommands and [C0 code] of GeneralCommands.
inline void SendKeyCode(std::uint8_t code) { SendCommandCode(KeyCommands, 0x08, code); }
inline void SendGeneralCode(std::uint8_t code) { SendCommandCode(GeneralCommands, 0xC0, code); }

}  // namespace setting
