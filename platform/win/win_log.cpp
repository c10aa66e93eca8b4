/*
 * Writes the window layer's debug lines, prefixed "win: ", to the kernel's log and formats their
 * numbers.
 */
#include "platform/win/win_log.h"

#include <cstdio>

#include "platform/kernel/debug_log.h"

namespace win::detail {

void DebugLine(std::string_view text) { kernel::DebugPrint("win: " + std::string(text)); }

std::string Hex(std::uint64_t value) {
  // The longest result takes 19 chars: "0x", 16 digits and the terminator.
  char text[24];
  std::snprintf(text, sizeof text, "0x%llX", static_cast<unsigned long long>(value));
  return text;
}

}  // namespace win::detail
