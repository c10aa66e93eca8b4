/*
 * Shows, hides and reorders the programs' windows by changing their z-order, visibility and input.
 * The three show functions share one sequence and differ just in whether they take the foreground
 * and set the program's event. ParkAppWindow is the counterpart that hides and disables.
 */
#include "corvane/app_windows.h"

#include "corvane/launcher_shared.h"
#include "platform/kernel/event.h"
#include "platform/win/resources.h"
#include "platform/win/window.h"

namespace {

// The window of a ready program; kNoWindow otherwise.
win::Hwnd ReadyWindow(unsigned program) {
  // A missing slot and an unready one both give kNoWindow, the one value the callers test.
  const AppSlot* slot = SlotOf(program);
  return slot && slot->Ready != 0 ? slot->Window : win::kNoWindow;
}

void PlaceFullScreen(win::Hwnd window, win::Hwnd insertAfter, std::uint32_t flags) {
  win::PlaceWindow(window, insertAfter, 0, 0, win::SystemMetric(win::SM_CXSCREEN),
                   win::SystemMetric(win::SM_CYSCREEN), flags);
}

struct ShowSteps {
  bool foreground;
  bool signal;
};

int ShowWithSteps(unsigned program, ShowSteps steps) {
  const win::Hwnd window = ReadyWindow(program);
  if (window == win::kNoWindow) return 0;
  if (steps.foreground) win::MakeForegroundWindow(window | 1u);
  // ReadyWindow returned a window, so SlotOf cannot be null here.
  const AppSlot& slot = *SlotOf(program);
  // PostAppCommand sets this same event, so waking on it does not prove that a new command is
  // pending.
  if (steps.signal && program != PROGRAM_NAVIGATION && AppSlotHasEvent(slot)) kernel::SetEvent(slot.Event);
  PlaceFullScreen(window, win::HWND_TOPMOST, win::SWP_SHOWWINDOW);
  win::ShowWindowAs(window, win::SW_SHOWNORMAL);
  win::EnableWindowInput(window, true);
  return 1;
}

}  // namespace

int ShowAppAndSignal(unsigned program) { return ShowWithSteps(program, {.foreground = true, .signal = true}); }

int BringAppToFront(unsigned program) { return ShowWithSteps(program, {.foreground = true, .signal = false}); }

int ShowApp(unsigned program) { return ShowWithSteps(program, {.foreground = false, .signal = true}); }

int SetAppNotTopmost(unsigned program) {
  const win::Hwnd window = ReadyWindow(program);
  if (window == win::kNoWindow) return 0;
  // The two flags make the zero position and size ignored.
  win::PlaceWindow(window, win::HWND_NOTOPMOST, 0, 0, 0, 0, win::SWP_NOMOVE | win::SWP_NOSIZE);
  return 1;
}

int IsAppForeground(unsigned program) {
  const win::Hwnd window = ReadyWindow(program);
  return window != win::kNoWindow && win::ForegroundWindow() == window ? 1 : 0;
}

void DemoteForegroundWindow() {
  const win::Hwnd window = win::ForegroundWindow();
  if (window != win::kNoWindow) {
    win::PlaceWindow(window, win::HWND_NOTOPMOST, 0, 0, 0, 0, win::SWP_NOMOVE | win::SWP_NOSIZE);
  }
}

// Takes the window itself, so it does not depend on the slot being marked ready, as ReadyWindow
// does.
void ParkAppWindow(win::Hwnd window) {
  PlaceFullScreen(window, win::HWND_BOTTOM, win::SWP_HIDEWINDOW);
  win::ShowWindowAs(window, win::SW_HIDE);
  win::EnableWindowInput(window, false);
}
