// The control-bar screens (3, 9, 10, 11, 12, 20): each puts its bar up around its painter
// (movix/bars/, movix/mirror/).
#include "movix/bars/bar_painters.h"
#include "movix/movix_state.h"
#include "movix/osd/osd_core.h"
#include "movix/osd/painters.h"
#include "platform/pixbase/display_driver.h"

namespace movix {
namespace {

// The button held down: the low 16 bits of PenDownButton while its bit 31 is set.
std::uint32_t PressedButton() {
  const std::uint32_t pen = Movix().PenDownButton;
  return (pen & 0x80000000u) != 0 ? pen & 0xFFFF : 0;
}

void BarScreen(void (*painter)(std::uint32_t), std::uint32_t button, bool withoutVideo) {
  if (withoutVideo) SetShowHardwareWin(0, 0);
  Movix().BarShown = 1;
  InitOsdWindow(CurrentColour());
  painter(button);
  SetShowHardwareWin(1, 1);
}

}  // namespace

void DrawStatusScreen() { BarScreen(DrawOsdStatus, PressedButton(), false); }
void DrawAvInputScreen() { BarScreen(DrawAvInputOsd, PressedButton(), false); }
void DrawAvInputNoVideo() { BarScreen(DrawAvInputOsd, PressedButton(), true); }
void DrawIpodNoVideo() { BarScreen(DrawIpodScreen, PressedButton(), true); }
void DrawIpodOsdScreen() { BarScreen(DrawIpodScreen, PressedButton(), false); }
void DrawMirrorSideScreen() { BarScreen(DrawMirrorSideBar, Movix().PenDownButton & 0xFFFF, false); }

}  // namespace movix
