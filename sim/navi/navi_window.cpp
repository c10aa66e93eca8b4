#include "sim/navi/navi_window.h"

#include "platform/kernel/clock.h"
#include "platform/pixbase/screen_size.h"
#include "platform/win/message_queue.h"
#include "platform/win/window.h"
#include "sim/navi/map_paint.h"
#include "sim/navi/navi_log.h"
#include "sim/navi/standin_names.h"

namespace sim::navi {
namespace {

// What the window procedure works with: one window thread per process.
struct WindowContext {
  RecordView* record = nullptr;
  WindowControl* control = nullptr;
  std::uint32_t foregroundMessage = 0;
  std::uint32_t backgroundMessage = 0;
  bool ended = false;  // told to end: the loop takes no further message
};
WindowContext context;

// The window thread stops for good, as a navigation program caught in a loop; it comes back only
// to end the process when the stand-in is told to exit.
void Hang() {
  NaviLine("window thread hangs");
  // Recorded before EnterHang, which comes back only when the process is to end.
  context.record->record().hung = 1;
  context.record->Changed();
  context.control->EnterHang();
}

win::LResult NaviWindowProc(win::Hwnd window, std::uint32_t message, win::WParam wParam, win::LParam lParam) {
  // Registered message numbers are known only at run time, so they cannot be case labels below.
  if (message == context.foregroundMessage) {
    NaviLine("foreground message");
    context.record->Add(Count::ForegroundMessage);
    // The message alone does not paint: nothing is drawn unless the window is already in front.
    // Activation tries as well, so one change to the front may paint twice.
    PaintMapWhenInFront(window, *context.record);
    return 0;
  }
  if (message == context.backgroundMessage) {
    NaviLine("background message");
    context.record->Add(Count::BackgroundMessage);
    return 0;
  }
  switch (message) {
    case win::WM_ACTIVATE:
      if (wParam != win::WA_INACTIVE) {
        context.record->Add(Count::Activation);
        PaintMapWhenInFront(window, *context.record);
      }
      return 0;
    case kHangMessage:
      Hang();
      // Hang has returned, so only the end is left and the loop must not take another message.
      context.ended = true;
      return 0;
    case kQuitMessage:
      context.ended = true;
      return 0;
    case win::WM_DESTROY:
      // Ends the loop when the window is destroyed from elsewhere: the exit code travels in the
      // quit message's wParam, which RunWindowThread returns.
      win::PostQuit(static_cast<int>(context.control->ExitCode()));
      return 0;
    default:
      return win::DefaultWindowProc(window, message, wParam, lParam);
  }
}

// Without a window the thread only waits to hang or to end.
std::uint32_t RunWithoutWindow() {
  // The endless delay never runs out, so only a hang or an end is left as the result.
  if (context.control->WaitBeforeWindow(kernel::kInfinite) == WindowControl::Next::Hang) Hang();
  return context.control->ExitCode();
}

win::Hwnd MakeWindow() {
  if (win::RegisterWindowClass(win::WindowClass{0, NaviWindowProc, 0, 0, kWindowClass}) == 0) return win::kNoWindow;
  return win::CreateWindowFor(win::WindowSpec{0, kWindowClass, kWindowTitle, win::WS_POPUP | win::WS_VISIBLE, 0, 0,
                                              pixbase::kScreenWidth, pixbase::kScreenHeight, win::kNoWindow});
}

}  // namespace

std::uint32_t RunWindowThread(const WindowPlan& plan, RecordView& record, WindowControl& control) {
  context.record = &record;
  context.control = &control;
  context.foregroundMessage = win::RegisterMessageName(kForegroundMessageName);
  context.backgroundMessage = win::RegisterMessageName(kBackgroundMessageName);
  if (!plan.makeWindow) return RunWithoutWindow();
  switch (control.WaitBeforeWindow(plan.delayMs)) {
    case WindowControl::Next::Quit:
      return control.ExitCode();
    case WindowControl::Next::Hang:
      Hang();
      return control.ExitCode();
    case WindowControl::Next::MakeWindow:
      break;
  }
  const win::Hwnd window = MakeWindow();
  if (window == win::kNoWindow) {
    NaviLine("cannot make the window");
    // The process lives on without its window and keeps to its control requests.
    return RunWithoutWindow();
  }
  NaviLine("window made");
  // A hang or end asked for while the window was being made is returned here, as there was no
  // published window to send it to.
  const WindowControl::Next next = control.PublishWindow(window);
  record.record().window = window;
  record.Changed();
  if (next != WindowControl::Next::MakeWindow) {
    if (next == WindowControl::Next::Hang) Hang();
    win::DestroyWindowAndChildren(window);
    return control.ExitCode();
  }
  win::Message message;
  bool closed = false;
  while (!context.ended) {
    // No window and no range are given, so the thread's messages are taken unfiltered, including
    // the quit message, which belongs to no window.
    if (win::NextMessage(&message, win::kNoWindow, 0, 0) <= 0) {
      closed = true;
      break;
    }
    win::DispatchToWindow(message);
  }
  // After context.ended this sends WM_DESTROY too, but the quit message it posts is no longer read
  // and the code comes from the control.
  win::DestroyWindowAndChildren(window);
  return closed ? static_cast<std::uint32_t>(message.wParam) : control.ExitCode();
}

}  // namespace sim::navi
