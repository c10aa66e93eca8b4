/*
 * Sets the same name and limits for both ends, so the caller chooses only the end it opens.
 */
#include "framework/bt_queue.h"

#include "framework/comm_map_layout.h"

kernel::Handle OpenBtQueue(kernel::QueueEnd access) {
  kernel::QueueOptions options;
  options.maxMessages = BLUETOOTH_QUEUE_MESSAGES;
  options.maxMessageSize = LAUNCHER_COMMAND_BYTES;
  options.end = access;
  options.allowBroken = true;
  return kernel::CreateQueue(BLUETOOTH_QUEUE_NAME, options);
}
