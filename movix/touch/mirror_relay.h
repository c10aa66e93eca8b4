#pragma once
// Movix's side of the mirror-box relay: the touches on the mirrored phone screen go to BlueTooth as
// MirrorBoxEvents over "MIRRORBOX_QUEUE_NAME", and their points to the microcontroller in BCD.
#include <cstdint>

#include "framework/program_shell.h"

namespace movix {

// MirrorBoxEvent codes Movix sends.
enum : std::uint32_t {
  MIRROR_TOUCH_DOWN = 1,
  MIRROR_TOUCH_MOVE = 2,
  MIRROR_TOUCH_UP = 3,
  MIRROR_SIDE_KEY_DOWN = 0x0001,  // + 0x1000 × the side key (1..3)
  MIRROR_SIDE_KEY_UP = 0x0003,
};

// How long a down, an up or a side key waits for room in a full queue; a move never waits.
inline constexpr std::uint32_t MIRROR_QUEUE_WAIT_MS = 100;
// Moves relayed closer than this to the last one are dropped.
inline constexpr std::uint32_t MIRROR_MOVE_INTERVAL_MS = 150;

// McuCommand codes of the relayed points.
inline constexpr std::uint8_t MIRROR_POINT_DOWN = 0x55;  // down and move
inline constexpr std::uint8_t MIRROR_POINT_UP = 0x44;

// Writes `count` bytes of two decimal digits of `value` each, the least significant pair last;
// digits beyond them are dropped. 0.
int ToBcd(std::uint32_t value, std::uint8_t* out, int count);

// The pen point held to the screen (0..799, 0..479).
PenPoint ClampToScreen(PenPoint point);

// [F4 code x y], x and y in two BCD bytes each.
void WriteMirrorPoint(std::uint8_t code, PenPoint point);

// Writes {event, x, y} to the queue's write end; false when it was not sent (no queue, or no room in
// time: a move is dropped at once, the others after MIRROR_QUEUE_WAIT_MS with a debug line).
bool SendMirrorTouch(std::uint32_t event, PenPoint point);

}  // namespace movix
