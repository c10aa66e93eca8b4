#pragma once
// What the control thread asks of the window thread (hang, exit) and how the window thread learns
// it: by a posted message once the window exists, by an event before. One lock orders the window's
// making against the requests, so that a request made while the window is being made is never lost.
#include <cstdint>
#include <mutex>

#include "platform/kernel/unique_handle.h"
#include "platform/win/messages.h"

namespace sim::navi {

// The messages the control thread posts to the window.
inline constexpr std::uint32_t kHangMessage = win::WM_USER + 1;
inline constexpr std::uint32_t kQuitMessage = win::WM_USER + 2;

class WindowControl {
 public:
  WindowControl();
  WindowControl(const WindowControl&) = delete;
  WindowControl& operator=(const WindowControl&) = delete;

  // The window thread's side.
  enum class Next { MakeWindow, Hang, Quit };
  // Waits before the window is made: at most delayMs of the unit clock (kernel::kInfinite: until
  // told), returning early for a hang or an exit.
  Next WaitBeforeWindow(std::uint32_t delayMs);
  // Tells the control thread the window, and what was asked for while it was being made
  // (MakeWindow: nothing, go on with it).
  Next PublishWindow(win::Hwnd window);
  // The window thread stops: it takes no message any more until the stand-in is told to exit.
  void EnterHang();
  std::uint32_t ExitCode();

  // The control thread's side. RequestHang returns once the window thread stopped (false when it did
  // not within timeoutMs).
  bool RequestHang(std::uint32_t timeoutMs);
  void RequestExit(std::uint32_t code);

  // Set, and staying set, once the stand-in is to end: every thread of it waits on it too.
  kernel::Handle QuitEvent() const { return quit_.get(); }

 private:
  std::mutex lock_;
  win::Hwnd window_ = win::kNoWindow;
  bool hangRequested_ = false;
  bool hung_ = false;
  std::uint32_t exitCode_ = 0;
  kernel::UniqueHandle quit_;     // manual reset
  kernel::UniqueHandle wake_;     // a request for the thread that has no window yet
  kernel::UniqueHandle hungNow_;  // the window thread stopped
};

}  // namespace sim::navi
