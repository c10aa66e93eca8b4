#pragma once
// How the board sends texts: names in the code page the microcontroller's frames announce, cut to
// 32 bytes at a whole character (without a terminator when that long); tags as they are when
// ASCII, else 0xFF 0xFE and UTF-16LE, cut to 15 units.
#include <cstdint>
#include <string_view>

#include "platform/devices/media_state.h"

namespace sim::mediaboard {

devices::media::Name EncodeName(std::string_view utf8, std::uint32_t codePage);
devices::media::Name EncodeTag(std::string_view utf8);

}  // namespace sim::mediaboard
