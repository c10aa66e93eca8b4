#pragma once
#include <cstdint>

namespace kernel {

// A handle names a kernel object of the unit. Its value is the same in every process of the unit,
// so a handle written into shared memory by one process can be used by another.
using Handle = std::uint32_t;

inline constexpr Handle kNoHandle = 0;                // what a failed create or open returns
inline constexpr Handle kInvalidHandle = 0xFFFFFFFF;  // what programs store in a closed slot

// A time-out that never ends.
inline constexpr std::uint32_t kInfinite = 0xFFFFFFFF;

// Closes a handle of any kind. The object ends with its last handle (a mapped section with its
// last view as well). False (kErrorInvalidHandle) for a handle that is not open.
bool CloseHandle(Handle handle);

}  // namespace kernel
