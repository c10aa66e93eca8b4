/*
 * Packs three numbers into a seven-byte command and hands it on for writing. Higher bits are cut
 * off: folder 0, item 300, tab 2 gives 40 22 00 00 01 2C 02.
 */
#include "tuner/play_item_command.h"

#include "framework/comm_link.h"

namespace tuner {

std::array<std::uint8_t, 7> PlayItemCommand(std::uint32_t folder, std::uint32_t item, std::uint32_t tab) {
  return {0x40,
          0x22,
          static_cast<std::uint8_t>((folder >> 8) & 0xFF),
          static_cast<std::uint8_t>(folder & 0xFF),
          static_cast<std::uint8_t>((item >> 8) & 0xFF),
          static_cast<std::uint8_t>(item & 0xFF),
          static_cast<std::uint8_t>(tab & 0xFF)};
}

void SendPlayItem(std::uint32_t folder, std::uint32_t item, std::uint32_t tab) {
  WriteMcuCommand(PlayItemCommand(folder, item, tab));
}

}  // namespace tuner
