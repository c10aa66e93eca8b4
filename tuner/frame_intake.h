#pragma once
// Tuner's side of its receive thread: the show and the hide of the launcher, and every other frame
// turned into the StatusBlock, the screen and the firmware requests. The shell's receive thread
// (framework/receive_frame_thread.h) calls these hooks and wakes the redraw thread after a frame.

#include "framework/comm_map_layout.h"

namespace tuner {

void OnShow(const SystemConfig& config);
void OnHide();
void OnFrame(const McuStateRecord& frame);

}  // namespace tuner
