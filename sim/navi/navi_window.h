#pragma once
// The stand-in's window thread: it makes the top-level window "Navigation" of class "NaviStandIn"
// (after a delay, or never), answers the launcher's two registered broadcast messages, paints the
// map when the window comes to the front, and hangs or ends when the control thread says so.
#include <cstdint>

#include "sim/navi/standin_record.h"
#include "sim/navi/window_control.h"

namespace sim::navi {

struct WindowPlan {
  bool makeWindow = true;
  std::uint32_t delayMs = 0;  // unit-clock milliseconds before the window is made
};

// Runs on the thread that is to own the window until the window thread is told to end; returns
// the exit code it was told (0 when the window was closed).
std::uint32_t RunWindowThread(const WindowPlan& plan, RecordView& record, WindowControl& control);

}  // namespace sim::navi
