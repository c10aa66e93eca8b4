#pragma once
// What the display hardware was told: the display driver's escapes, the LCD video switch, the
// hardware windows and the closes of the OSD layer. The unit screen keeps it, so that a test or the
// control command reads the display level and the last calls whichever process made them.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace pixbase {

inline constexpr std::size_t kKeptDisplayCalls = 16;

enum class DisplayCallKind : std::uint32_t {
  None = 0,
  Escape = 1,          // first: the escape code; second: its 4-byte value (0 when none came)
  LcdVideo = 2,        // first: 1 on, 0 off
  HardwareWindow = 3,  // first: the layer; second: 1 shown, 0 taken away
  OsdClose = 4,
};

struct DisplayCall {
  DisplayCallKind kind;
  std::uint32_t first;
  std::uint32_t second;
};

// Laid out in the screen's section, zero for a new unit; read a copy with ReadDisplayState.
struct DisplayState {
  std::uint32_t levelKnown;  // a display-level escape was taken
  std::uint32_t level;       // 0..3
  std::uint32_t lcdVideoKnown;
  std::uint32_t lcdVideoOn;
  std::uint32_t windowShown[2];  // layer 0 the video window, layer 1 the OSD layer
  std::uint32_t osdCloses;
  std::uint32_t callCount;  // calls made since the unit started; the latest is calls[(callCount - 1) % kKept]
  DisplayCall calls[kKeptDisplayCalls];
};

// A copy of the unit's display state, taken under the screen's lock.
DisplayState ReadDisplayState();

// The kept calls of a state, oldest first (at most kKeptDisplayCalls).
std::vector<DisplayCall> RecentDisplayCalls(const DisplayState& state);

}  // namespace pixbase
