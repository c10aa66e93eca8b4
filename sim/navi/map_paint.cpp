#include "sim/navi/map_paint.h"

#include "platform/pixbase/surfaces.h"
#include "platform/win/window.h"
#include "sim/navi/map_picture.h"
#include "sim/navi/street_label.h"

namespace sim::navi {

bool PaintMapWhenInFront(win::Hwnd window, RecordView& record) {
  // The launcher makes the window the foreground window with bit 0 of its handle set.
  if ((win::ForegroundWindow() & ~win::Hwnd{1}) != window) return false;
  if (DD_GetInitState() == 0) DD_Init(window);
  std::uint16_t* buffer = DD_GetBufferAddr();
  DrawMapPicture(buffer);
  DrawStreetLabel(buffer);
  DD_ReleaseBufferAndShow();
  record.Add(Count::Paint);
  return true;
}

}  // namespace sim::navi
