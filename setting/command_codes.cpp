/*
 * Finds a command by its two bytes and sends it by entry number; a pair the table holds twice goes
 * out as its first entry.
 */
#include "setting/command_codes.h"

#include "framework/debug_out.h"

namespace setting {

void SendCommandCode(CommandTable table, std::uint8_t group, std::uint8_t code) {
  for (std::size_t entry = 0; entry < table.size(); ++entry) {
    if (table[entry][0] == group && table[entry][1] == code) {
      SendTableCommand(table, entry);
      return;
    }
  }
  DebugOut(u"[Setting] SendCommandCode: no such command in the table\r\n");
}

}  // namespace setting
