/*
 * Polls the Bluetooth queue once with a zero time-out, so an empty queue gives 0 at once.
 */
#include "corvane/bt_queue_reader.h"

#include "corvane/launcher_shared.h"
#include "platform/kernel/queue.h"

int ReadBtQueueMsg(LauncherCommand* buffer) {
  if (!buffer) return 0;
  *buffer = LauncherCommand{};
  std::uint32_t length = 0;
  return kernel::ReadQueue(Launcher().BtQueue, buffer, sizeof *buffer, &length, 0) ? 1 : 0;
}
