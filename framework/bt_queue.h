#pragma once
// "BLUETOOTH_QUEUE_NAME": the message queue through which BlueTooth reports states to the launcher.
// Its messages are LauncherCommand records (only the low byte of the code is looked at). Readers
// and writers may come and go.

#include <cstdint>
#include <string_view>

#include "platform/kernel/handle.h"
#include "platform/kernel/queue.h"

inline constexpr std::u16string_view BLUETOOTH_QUEUE_NAME = u"BLUETOOTH_QUEUE_NAME";
inline constexpr std::uint32_t BLUETOOTH_QUEUE_MESSAGES = 16;

// Creates or opens the queue (16 messages of at most 132 bytes, broken queues allowed) and returns a
// handle on the end given: the launcher opens the read end, BlueTooth the write end. Each keeps the
// handle for the life of its process. kNoHandle on failure.
kernel::Handle OpenBtQueue(kernel::QueueEnd access);
