/*
 * Carries hang and exit requests from one thread to another that owns a window. Each request is
 * first stored under lock_ and then signalled, so the receiver can look at the state whatever woke
 * it. The window thread waits, makes its window, publishes it, and enters the hang when told to;
 * the exit code is read after the quit event is set.
 */
#include "sim/navi/window_control.h"

#include <array>
#include <optional>

#include "platform/kernel/clock.h"
#include "platform/kernel/event.h"
#include "platform/kernel/wait.h"
#include "platform/win/message_queue.h"

namespace sim::navi {

// quit_ is looked at with zero-time waits, which would use up an auto-reset event.
WindowControl::WindowControl()
    : quit_(kernel::CreateEvent(u"", kernel::ResetMode::Manual, false)),
      wake_(kernel::CreateEvent(u"", kernel::ResetMode::Auto, false)),
      hungNow_(kernel::CreateEvent(u"", kernel::ResetMode::Auto, false)) {}

WindowControl::Next WindowControl::WaitBeforeWindow(std::uint32_t delayMs) {
  const std::array<kernel::Handle, 2> objects = {quit_.get(), wake_.get()};
  // The delay ends at a unit-clock time, so a clock moved on past it since it was read ends the
  // wait at once.
  std::optional<std::uint64_t> end;
  if (delayMs != kernel::kInfinite) end = kernel::UnitMilliseconds() + delayMs;
  for (;;) {
    {
      std::lock_guard<std::mutex> guard(lock_);
      if (kernel::WaitForObject(quit_.get(), 0) == kernel::kWaitObject0) return Next::Quit;
      if (hangRequested_) return Next::Hang;
    }
    if (end && kernel::UnitMilliseconds() >= *end) return Next::MakeWindow;
    // Which event woke it does not matter: the loop goes back to the look under the lock.
    const std::uint32_t woken = kernel::WaitForAnyUntil(objects, end);
    if (woken == kernel::kWaitTimeout) continue;  // the look above decides, with the time spent
    // A failed wait would fail again at once, so it ends the loop.
    if (woken == kernel::kWaitFailed) return Next::Quit;
  }
}

WindowControl::Next WindowControl::PublishWindow(win::Hwnd window) {
  std::lock_guard<std::mutex> guard(lock_);
  // A hang asked for before this only set wake_, which this thread no longer waits on, so the
  // return value must carry it.
  window_ = window;
  if (kernel::WaitForObject(quit_.get(), 0) == kernel::kWaitObject0) return Next::Quit;
  return hangRequested_ ? Next::Hang : Next::MakeWindow;
}

void WindowControl::EnterHang() {
  {
    std::lock_guard<std::mutex> guard(lock_);
    hung_ = true;
  }
  kernel::SetEvent(hungNow_.get());
  kernel::WaitForObject(quit_.get(), kernel::kInfinite);
}

std::uint32_t WindowControl::ExitCode() {
  std::lock_guard<std::mutex> guard(lock_);
  return exitCode_;
}

bool WindowControl::RequestHang(std::uint32_t timeoutMs) {
  {
    std::lock_guard<std::mutex> guard(lock_);
    if (hung_) return true;
    // After a timed-out request the flag is still set: a repeated call signals nothing new and
    // just waits again.
    if (!hangRequested_) {
      hangRequested_ = true;
      if (window_ != win::kNoWindow) {
        win::PostMessageTo(window_, kHangMessage, 0, 0);
      } else {
        kernel::SetEvent(wake_.get());
      }
    }
  }
  // Waits without the lock, because EnterHang needs it to set hung_.
  return kernel::WaitForObject(hungNow_.get(), timeoutMs) == kernel::kWaitObject0;
}

void WindowControl::RequestExit(std::uint32_t code) {
  std::lock_guard<std::mutex> guard(lock_);
  // Stored before the event is set, so a thread woken by it reads this code.
  exitCode_ = code;
  kernel::SetEvent(quit_.get());
  if (window_ != win::kNoWindow) win::PostMessageTo(window_, kQuitMessage, 0, 0);
}

}  // namespace sim::navi
