#pragma once
// BlueTooth's CommandTable: two constant lists of two-byte McuCommands, groups 0x08 and 0x20, each
// ended by the pair 00 00. A sender names a row; its two bytes go to "IRC1:" in one write. Rows the
// program never sends keep their place, so the numbers stay those of the table.
#include <array>
#include <cstddef>
#include <cstdint>

namespace bluetooth {

using McuPair = std::array<std::uint8_t, 2>;

inline constexpr std::array<McuPair, 18> COMMAND_GROUP_08 = {{
    {0x08, 0x01}, {0x08, 0x02}, {0x08, 0x03}, {0x08, 0x04}, {0x08, 0x05}, {0x08, 0x06}, {0x08, 0x07},
    {0x08, 0x08}, {0x08, 0x09}, {0x08, 0x0A}, {0x08, 0x0B}, {0x08, 0xFF}, {0x08, 0x0C}, {0x08, 0x0D},
    {0x08, 0x13}, {0x08, 0xFE}, {0x08, 0xFA}, {0x00, 0x00},
}};

inline constexpr std::array<McuPair, 18> COMMAND_GROUP_20 = {{
    {0x20, 0x01}, {0x20, 0x02}, {0x20, 0x03}, {0x20, 0x04}, {0x20, 0x05}, {0x20, 0x10}, {0x20, 0x11},
    {0x20, 0x12}, {0x20, 0x13}, {0x20, 0x14}, {0x20, 0xFF}, {0x20, 0x06}, {0x20, 0x07}, {0x20, 0xFE},
    {0x20, 0x08}, {0x20, 0x09}, {0x20, 0x20}, {0x00, 0x00},
}};

// The rows of group 0x08 that are sent.
enum Group08Row : std::size_t {
  CMD_BACK = 0,            // 08 01
  CMD_HEADER_KEY = 1,      // 08 02
  CMD_MUSIC_KEY_11 = 8,    // 08 09
  CMD_MUSIC_KEY_12 = 9,    // 08 0A
  CMD_ACKNOWLEDGE = 11,    // 08 FF: a touch was taken
  CMD_MUSIC_KEY_10 = 12,   // 08 0C
  CMD_MUSIC_KEY_9 = 13,    // 08 0D
  CMD_MUSIC_KEY_13 = 14,   // 08 13
  CMD_MUTED_MISS = 15,     // 08 FE: a release on no button while muted
  CMD_MIRROR_SOURCE = 16,  // 08 FA
};

// The rows of group 0x20 that are sent.
enum Group20Row : std::size_t {
  CMD_CALL_BEGINS = 0,      // 20 01
  CMD_CALL_ENDS = 1,        // 20 02
  CMD_AUDIO_TO_PHONE = 2,   // 20 03
  CMD_AUDIO_TO_UNIT = 3,    // 20 04
  CMD_CALL_ACTIVE = 4,      // 20 05
  CMD_MUSIC_LINK_UP = 5,    // 20 10
  CMD_MUSIC_LINK_DOWN = 6,  // 20 11
  CMD_READY_NOTICE = 13,    // 20 FE
  CMD_MIRROR_STATE_8 = 14,  // 20 08
  CMD_MIRROR_STATE_9 = 15,  // 20 09
  CMD_CALLER_DETAILS = 16,  // 20 20
};

// Writes a row of group 0x08 or 0x20 to "IRC1:".
void SendGroup08(Group08Row row);
void SendGroup20(Group20Row row);

}  // namespace bluetooth
