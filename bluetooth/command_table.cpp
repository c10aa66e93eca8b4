#include "bluetooth/command_table.h"

#include "framework/comm_link.h"

namespace bluetooth {

void SendGroup08(Group08Row row) { WriteMcuCommand(COMMAND_GROUP_08[row]); }
void SendGroup20(Group20Row row) { WriteMcuCommand(COMMAND_GROUP_20[row]); }

}  // namespace bluetooth
