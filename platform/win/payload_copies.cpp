/*
 * Keeps payload copies in a ring per thread, so that lParam can point at bytes that outlive the
 * queue slot they came from.
 */
#include "platform/win/payload_copies.h"

#include <array>
#include <cstring>

namespace win::detail {
namespace {

constexpr std::size_t kKept = 16;

struct alignas(8) PayloadCopy {
  std::uint8_t bytes[kPayloadSize];
};

thread_local std::array<PayloadCopy, kKept> copies{};
thread_local std::size_t next = 0;

}  // namespace

LParam KeepPayload(const StoredMessage& message) {
  if (message.payloadSize == 0) return static_cast<LParam>(message.lParam);
  PayloadCopy& copy = copies[next];
  next = (next + 1) % kKept;
  // Bytes past payloadSize then read as zero, not as leftovers of an earlier message.
  std::memset(copy.bytes, 0, sizeof copy.bytes);
  std::memcpy(copy.bytes, message.payload, message.payloadSize);
  return reinterpret_cast<LParam>(copy.bytes);
}

}  // namespace win::detail
