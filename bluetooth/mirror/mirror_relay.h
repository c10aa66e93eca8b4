#pragma once
// The touches and keys on the mirrored phone screen, which Movix hands over on
// "MIRRORBOX_QUEUE_NAME", relayed to the phone through the module's HID link in the coordinates of
// the phone screen's HidArea (relative to its top-left corner, not clipped), or taken by the
// calibration while it runs. Runs on the ReceiveFrameThread.
#include "framework/mirror_box_queue.h"

namespace bluetooth {

// Reads one event off the queue without waiting; non-zero when one was read. A message of another
// length is taken off the queue and dropped with a debug line (0).
int ReadMirrorBoxMsg(MirrorBoxEvent* event);

// The relay of one event.
void RelayMirrorBoxEvent(const MirrorBoxEvent& event);

}  // namespace bluetooth
