/*
 * Serves the calling thread's queue, testing the end condition before each blocking NextMessage,
 * so a handler that finishes the screen ends the loop at once.
 */
#include "platform/win/modal_loop.h"

#include "platform/win/message_queue.h"

namespace win::detail {

bool RunModalLoop(const std::function<bool()>& finished) {
  while (!finished()) {
    Message message;
    const int taken = NextMessage(&message, kNoWindow, 0, 0);
    if (taken == 0) {
      PostQuit(static_cast<int>(message.wParam));
      return false;
    }
    if (taken < 0) return false;
    TranslateKeys(message);
    DispatchToWindow(message);
  }
  return true;
}

}  // namespace win::detail
