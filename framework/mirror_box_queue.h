#pragma once
// "MIRRORBOX_QUEUE_NAME": the message queue through which Movix hands BlueTooth the touches on the
// mirrored phone screen, one MirrorBoxEvent a message. Readers and writers may come and go.

#include <cstdint>
#include <string_view>

#include "platform/kernel/handle.h"
#include "platform/kernel/queue.h"

inline constexpr std::u16string_view MIRRORBOX_QUEUE_NAME = u"MIRRORBOX_QUEUE_NAME";
inline constexpr std::uint32_t MIRRORBOX_QUEUE_MESSAGES = 16;

struct MirrorBoxEvent {
  std::uint32_t Event;
  std::int32_t X;
  std::int32_t Y;
};
static_assert(sizeof(MirrorBoxEvent) == 12);

// Creates or opens the queue (16 messages of at most 12 bytes, broken queues allowed) and returns a
// handle on the end given: BlueTooth opens the read end, Movix the write end. kNoHandle on failure.
kernel::Handle OpenMirrorBoxQueue(kernel::QueueEnd access);
