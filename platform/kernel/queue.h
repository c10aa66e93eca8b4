#pragma once
#include <cstdint>
#include <string_view>

#include "platform/kernel/handle.h"

namespace kernel {

enum class QueueEnd { Read, Write };

struct QueueOptions {
  std::uint32_t maxMessages = 16;     // 1..4096
  std::uint32_t maxMessageSize = 132;  // bytes, 1..65536
  QueueEnd end = QueueEnd::Read;
  // Without it a write fails while the queue has no reader, and a read of an empty queue fails
  // while it has no writer (kErrorPipeNotConnected).
  bool allowBroken = true;
};

// Creates a point-to-point message queue, or opens the one of that name as it is (its messages,
// sizes and option kept; last error kErrorAlreadyExists), and returns a handle on one end. The read
// end is signalled while a message waits, the write end while there is room. A name is required.
Handle CreateQueue(std::u16string_view name, const QueueOptions& options);

// Takes the oldest message into `buffer`, waiting at most timeoutMs for one (0: not at all), and
// tells its length. Fails with kErrorTimeout when none came, kErrorInsufficientBuffer (the message
// stays, *length tells its size) when it does not fit.
bool ReadQueue(Handle readEnd, void* buffer, std::uint32_t bufferSize, std::uint32_t* length, std::uint32_t timeoutMs);

// Adds a message of any length up to the queue's largest, waiting at most timeoutMs for room.
// Fails with kErrorInsufficientBuffer for a longer one, kErrorTimeout when no room came.
bool WriteQueue(Handle writeEnd, const void* data, std::uint32_t size, std::uint32_t timeoutMs);

}  // namespace kernel
