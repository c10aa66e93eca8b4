/*
 * Sizes each message by MirrorBoxEvent, so both ends of the queue must agree on that layout.
 */
#include "framework/mirror_box_queue.h"

kernel::Handle OpenMirrorBoxQueue(kernel::QueueEnd access) {
  kernel::QueueOptions options;
  options.maxMessages = MIRRORBOX_QUEUE_MESSAGES;
  options.maxMessageSize = sizeof(MirrorBoxEvent);
  options.end = access;
  options.allowBroken = true;
  return kernel::CreateQueue(MIRRORBOX_QUEUE_NAME, options);
}
