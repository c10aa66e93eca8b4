#include "framework/app_wnd_proc.h"

#include "framework/app_state.h"
#include "framework/comm_link.h"
#include "framework/program_shell.h"
#include "framework/sd_card_scan.h"
#include "platform/win/message_queue.h"
#include "platform/win/storage_card.h"
#include "platform/win/window.h"

namespace {

// The pen point of a pen message: x from the low, y from the high 16 bits, both unsigned. The hook
// gets a copy, which it may change without effect on LastPenPoint.
PenPoint TakePenPoint(win::LParam lParam) {
  const PenPoint point{static_cast<std::int32_t>(win::PenX(lParam)), static_cast<std::int32_t>(win::PenY(lParam))};
  App().LastPenPoint.store(point);
  return point;
}

void OnActivate(const ProgramShell& program, win::WParam state) {
  const bool active = state == win::WA_ACTIVE || state == win::WA_CLICKACTIVE;
  App().AppActive = active ? 1u : 0u;
  // BlueTooth's start-up ends with its first activation, which InitInstance brings about.
  if (active && program.InitOk == InitOkAt::FirstActivation && App().InitOkPending.exchange(0) != 0) SignalInitOk();
}

bool IsVolume(win::LParam lParam) {
  if (lParam == 0) return false;
  return reinterpret_cast<const win::DeviceBroadcastVolume*>(lParam)->deviceType == win::DBT_DEVTYP_VOLUME;
}

void OnStorageCard(const ProgramShell& program, win::WParam event, win::LParam lParam) {
  if (program.Card == CardScan::None || !IsVolume(lParam)) return;
  if (event == win::DBT_DEVICEARRIVAL) StartSdCardScan();
  if (event == win::DBT_DEVICEREMOVECOMPLETE) NoteStorageCardRemoved(program.Card == CardScan::AtStartAndArrival);
}

}  // namespace

win::LResult AppWndProc(win::Hwnd window, std::uint32_t message, win::WParam wParam, win::LParam lParam) {
  const ProgramShell& program = CurrentProgram();
  const ProgramHooks& hooks = program.Hooks;
  switch (message) {
    case win::WM_DESTROY:
      if (hooks.OnDestroy) hooks.OnDestroy();
      win::PostQuit(0);
      break;
    case win::WM_ACTIVATE:
      OnActivate(program, wParam);
      return 0;
    case win::WM_ERASEBKGND:  // the background is never erased: the program paints all of it
      return 1;
    case win::WM_SETCURSOR:  // no cursor is shown
      return 1;
    case win::WM_MOUSEMOVE: {
      const PenPoint point = TakePenPoint(lParam);
      if (hooks.OnPenMove) hooks.OnPenMove(wParam, point);
      return 0;
    }
    case win::WM_LBUTTONDOWN: {
      const PenPoint point = TakePenPoint(lParam);
      App().PenDownPoint.store(point);
      if (hooks.OnPenDown) hooks.OnPenDown(wParam, point);
      return 0;
    }
    case win::WM_LBUTTONUP: {
      const PenPoint point = TakePenPoint(lParam);
      if (hooks.OnPenUp) hooks.OnPenUp(wParam, point);
      return 0;
    }
    case win::WM_TIMER:
      if (hooks.OnTimerMessage) hooks.OnTimerMessage(static_cast<std::uint32_t>(wParam));
      break;
    case win::WM_DEVICECHANGE:
      OnStorageCard(program, wParam, lParam);
      if (hooks.OnDeviceChange) hooks.OnDeviceChange(message, wParam);
      break;
    default:
      break;
  }
  return win::DefaultWindowProc(window, message, wParam, lParam);
}
