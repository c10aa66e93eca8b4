#pragma once
// Calls of the platform whose effects lie outside the suite: display escapes, the launcher's
// four-value platform call and the kernel's I/O control. Each is written to the unit log and
// recorded in the unit's window table, so a test or the control command can read them.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/win/device_context.h"
#include "platform/win/messages.h"

namespace win {

// Display escapes the suite sends: the display level, and two whose meaning is the display's.
inline constexpr std::uint32_t kEscapeDisplayLevel = 0x196F;
inline constexpr std::uint32_t kEscapeBeforeLink = 0x1975;
inline constexpr std::uint32_t kEscapeStartUpDone = 0x1976;

// Sends an escape to the display: the code and, with at least 4 input bytes, the 32-bit value they
// start with are recorded. Returns 1; 0 (a debug line, nothing recorded) for a missing context or
// input that is not there.
int SendDisplayEscape(DeviceContext context, std::uint32_t code, std::int32_t inputSize, const void* input,
                  std::int32_t outputSize, void* output);

struct EscapeCall {
  std::uint32_t code = 0;
  std::uint32_t value = 0;
  bool hasValue = false;
  bool operator==(const EscapeCall&) const = default;
};
// The last 64 escapes of the unit, oldest first; and how many were made in all.
std::vector<EscapeCall> RecordedEscapes();
std::uint32_t EscapeCount();

// The platform call the launcher makes with four values ((0, 0x40B, 0, 0) at the end of its
// start-up, (0, 0x40A, 1, 0) when the navigation program ends): recorded; returns 1.
int PlatformCall(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d);
// The last 16 of them, oldest first.
std::vector<std::array<std::uint32_t, 4>> RecordedPlatformCalls();

// The kernel's I/O control. kIoctlRestartUnit asks for the unit's restart (see unit_restart.h);
// every other code is logged and fails.
inline constexpr std::uint32_t kIoctlRestartUnit = 0x0101003C;
bool KernelControl(std::uint32_t code, const void* input, std::uint32_t inputSize, void* output,
                     std::uint32_t outputSize, std::uint32_t* returned);

}  // namespace win
