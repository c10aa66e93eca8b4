#pragma once
// Tuner's CommandTables: the constant two-byte McuCommands [group, code] that its screens send,
// by group and index, each written to "IRC1:" in one write of its two bytes.

#include <array>
#include <cstddef>
#include <cstdint>

namespace tuner {

using TwoByteCommand = std::array<std::uint8_t, 2>;

inline constexpr std::size_t GROUP_08_COMMANDS = 19;
inline constexpr std::size_t GROUP_02_COMMANDS = 25;
inline constexpr std::size_t GROUP_40_COMMANDS = 38;

extern const std::array<TwoByteCommand, GROUP_08_COMMANDS> COMMANDS_08;
extern const std::array<TwoByteCommand, GROUP_02_COMMANDS> COMMANDS_02;
extern const std::array<TwoByteCommand, GROUP_40_COMMANDS> COMMANDS_40;

// Indexes of group 0x08 that the touch core names.
inline constexpr std::size_t CMD08_INSIDE_TUNER = 13;  // [08 FF] after a touch that acts only inside Tuner
inline constexpr std::size_t CMD08_MUTED_EMPTY_PRESS = 15;  // [08 FE] a pen down on no button while muted
inline constexpr std::size_t CMD08_HOME = 16;               // [08 17] the home button

// Writes entry `index` of a table.
void SendCommand08(std::size_t index);
void SendCommand02(std::size_t index);
void SendCommand40(std::size_t index);

}  // namespace tuner
