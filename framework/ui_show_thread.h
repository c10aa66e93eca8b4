#pragma once
// CUiShowThread: the program's redraw thread. It wakes on its event (set by the receive thread after
// each frame) or after 20 ms at the latest, and calls the program's PaintCurrentScreen while the
// live ModeCode is one of the program's own; for any other ModeCode it paints nothing and pauses
// 500 ms, so that a program never paints over another program's screen.

#include <cstdint>

#include "framework/app_thread.h"
#include "platform/kernel/handle.h"
#include "platform/kernel/unique_handle.h"

inline constexpr std::uint32_t REDRAW_WAKE_TIMEOUT_MS = 20;
inline constexpr std::uint32_t REDRAW_FOREIGN_PAUSE_MS = 500;
inline constexpr std::uint32_t REDRAW_SETTLE_MS = 2;  // RedrawPacing::SleepAfterPaint
inline constexpr int REDRAW_PRIORITY = 248;           // on the 0..255 real-time scale

class CUiShowThread : public CAppThread {
 public:
  // Creates the thread held, then its wake event, then lets it run: the event exists before the
  // thread does anything. `switchTrace` is the switch trace its show belongs to (0 for none): its
  // first pass that paints marks the paint's start in it.
  explicit CUiShowThread(std::uint32_t switchTrace = 0);
  ~CUiShowThread() override;

  // Wakes the thread for the frame just taken.
  void Wake();
  kernel::Handle WakeEvent() const { return wake_.get(); }

  // How many redraw threads of the process are in their loop now (a program has at most one).
  static std::uint32_t RunningCount();

 protected:
  std::uint32_t ThreadRun() override;
  void WakeUp() override;

 private:
  kernel::UniqueHandle wake_;  // unnamed, auto-reset, not set when created
  std::uint32_t switchTrace_;
};
