#pragma once
// Rows of BlueTooth's CommandTable that the phone's replies, keys and timers write to "IRC1:", each
// in one write of its two bytes.
#include <cstdint>

namespace bluetooth {

inline constexpr std::uint8_t CMD_CALL_BEGINS[] = {0x20, 0x01};
inline constexpr std::uint8_t CMD_CALL_ENDS[] = {0x20, 0x02};
inline constexpr std::uint8_t CMD_AUDIO_TO_PHONE[] = {0x20, 0x03};
inline constexpr std::uint8_t CMD_AUDIO_TO_UNIT[] = {0x20, 0x04};
inline constexpr std::uint8_t CMD_CALL_ACTIVE[] = {0x20, 0x05};
inline constexpr std::uint8_t CMD_MUSIC_LINK_UP[] = {0x20, 0x10};
inline constexpr std::uint8_t CMD_MUSIC_LINK_DOWN[] = {0x20, 0x11};
inline constexpr std::uint8_t CMD_CALL_WITH_NUMBER[] = {0x20, 0x20};
inline constexpr std::uint8_t CMD_READY_NOTICE[] = {0x20, 0xFE};

}  // namespace bluetooth
