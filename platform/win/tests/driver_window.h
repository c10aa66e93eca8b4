#pragma once
// A window of the test's thread that runs test steps from inside a modal loop (the calibration's, a
// message box's): each step is posted as a message, so it runs once the modal screen is up.
#include <functional>
#include <vector>

#include "platform/win/message_queue.h"
#include "platform/win/window.h"

namespace win::testing {

class DriverWindow {
 public:
  DriverWindow() {
    static bool registered = RegisterWindowClass(WindowClass{0, Proc, 0, 0, u"TestDriver"}) != 0;
    if (registered) window_ = CreateWindowFor(WindowSpec{0, u"TestDriver", u"Driver", WS_POPUP, 0, 0, 0, 0, kNoWindow});
  }
  ~DriverWindow() {
    if (window_ != kNoWindow) DestroyWindowAndChildren(window_);
  }

  // Runs the step when the thread next dispatches its messages.
  void Then(std::function<void()> step) {
    Steps().push_back(std::move(step));
    PostMessageTo(window_, WM_USER, Steps().size() - 1, 0);
  }

 private:
  static std::vector<std::function<void()>>& Steps() {
    static std::vector<std::function<void()>> steps;
    return steps;
  }
  static LResult Proc(Hwnd window, std::uint32_t message, WParam wParam, LParam lParam) {
    if (message == WM_USER && wParam < Steps().size()) {
      Steps()[wParam]();
      return 0;
    }
    return DefaultWindowProc(window, message, wParam, lParam);
  }

  Hwnd window_ = kNoWindow;
};

}  // namespace win::testing
