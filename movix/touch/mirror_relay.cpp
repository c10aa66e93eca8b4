/*
 * Turns a point on the mirrored phone screen into a BCD command for the microcontroller and an
 * event for the mirror-box queue. The two paths are independent, so a missing or full queue does
 * not stop the command.
 */
#include "movix/touch/mirror_relay.h"

#include <algorithm>
#include <array>

#include "framework/comm_link.h"
#include "framework/debug_out.h"
#include "framework/mirror_box_queue.h"
#include "movix/movix_state.h"

namespace movix {

// Fills from the back, one pair a byte: 12345 with count 2 puts 0x45 in out[1], then 0x23 in
// out[0], and the 1 is dropped.
int ToBcd(std::uint32_t value, std::uint8_t* out, int count) {
  for (int i = count - 1; i >= 0; --i) {
    const std::uint32_t pair = value % 100;
    out[i] = static_cast<std::uint8_t>((pair / 10) << 4 | (pair % 10));
    value /= 100;
  }
  return 0;
}

PenPoint ClampToScreen(PenPoint point) { return {std::clamp(point.x, 0, 799), std::clamp(point.y, 0, 479)}; }

void WriteMirrorPoint(std::uint8_t code, PenPoint point) {
  const PenPoint p = ClampToScreen(point);
  std::array<std::uint8_t, 6> command{0xF4, code, 0, 0, 0, 0};
  ToBcd(static_cast<std::uint32_t>(p.x), &command[2], 2);
  ToBcd(static_cast<std::uint32_t>(p.y), &command[4], 2);
  WriteMcuCommand(command);
}

bool SendMirrorTouch(std::uint32_t event, PenPoint point) {
  const kernel::Handle queue = Handles().MirrorBoxQueue;
  if (queue == kernel::kNoHandle) return false;
  const MirrorBoxEvent message{event, point.x, point.y};
  // A later move carries a newer position, so losing one costs less than blocking the pen hook.
  const std::uint32_t waitMs = event == MIRROR_TOUCH_MOVE ? 0 : MIRROR_QUEUE_WAIT_MS;
  if (kernel::WriteQueue(queue, &message, sizeof(message), waitMs)) return true;
  if (event != MIRROR_TOUCH_MOVE) {
    DebugOut(u"[Movix] the mirror box queue is full: touch event " + DebugNumber(event) + u" dropped\r\n");
  }
  return false;
}

}  // namespace movix
