#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "platform/kernel/handle.h"

namespace kernel {

// Results of a wait: kWaitObject0 + i (object i was signalled), kWaitAbandoned0 + i (mutex i was
// taken after its owner ended holding it), kWaitTimeout, kWaitFailed (see LastError()).
inline constexpr std::uint32_t kWaitObject0 = 0x00;
inline constexpr std::uint32_t kWaitAbandoned0 = 0x80;
inline constexpr std::uint32_t kWaitTimeout = 0x102;
inline constexpr std::uint32_t kWaitFailed = 0xFFFFFFFF;

inline constexpr std::size_t kMaxWaitHandles = 8;

// Waits for one of up to eight objects: an event that is set, a mutex that is free (or the
// caller's), a queue read end that holds a message, a queue write end with room, a process (or its
// thread handle) that ended, a counter handle whose counter stepped since the handle took its value. Returns the first signalled object in list order and consumes only
// that one (an auto-reset event is reset, a mutex taken). A handle that is not open, or of a kind
// that cannot be waited on, fails at once. timeoutMs is in unit-clock milliseconds or kInfinite;
// the waiting thread uses no processor.
std::uint32_t WaitForAny(std::span<const Handle> handles, std::uint32_t timeoutMs);
// As WaitForAny, ending at the unit-clock time endMs (of UnitMilliseconds; none: never) rather than
// after a time-out: a wait whose end the clock reached before it began ends at once, so a caller
// that reckoned its end from an earlier reading of the clock loses none of the clock's moves since.
std::uint32_t WaitForAnyUntil(std::span<const Handle> handles, std::optional<std::uint64_t> endMs);
std::uint32_t WaitForObject(Handle handle, std::uint32_t timeoutMs);

}  // namespace kernel
