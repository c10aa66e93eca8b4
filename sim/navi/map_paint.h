#pragma once
#include "platform/win/messages.h"
#include "sim/navi/standin_record.h"

namespace sim::navi {

// Paints the map on the unit screen when `window` is the foreground window (a navigation program
// draws only while it is in front); true when it painted.
bool PaintMapWhenInFront(win::Hwnd window, RecordView& record);

}  // namespace sim::navi
