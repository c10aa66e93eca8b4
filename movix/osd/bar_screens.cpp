// The control-bar screens (3, 9, 10, 11, 12, 20) and the mirror screens (18, 21). Each bar screen
// puts its bar up around its painter; the painters come with the bar screens themselves and draw
// nothing yet.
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

void DrawOsdStatus(std::uint32_t) {}
void DrawAvInputOsd(std::uint32_t) {}
void DrawIpodScreen(std::uint32_t) {}
void DrawMirrorSideBar(std::uint32_t) {}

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

void DrawMirrorScreen() {}
void DrawMirrorBar() {}

}  // namespace movix
