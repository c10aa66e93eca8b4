#pragma once
// CAppThread: the base of a program's worker-thread objects. The derived class supplies ThreadRun,
// whose result becomes the thread's exit code.
//
// Stopping and suspending are cooperative: ThreadRun ends and pauses only at the points it chooses
// (PassBoundary between two passes, PauseFor inside one), never inside a paint or while it holds the
// DrawingMutex. Stop returns once the thread has ended; Suspend once it is paused.

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>

#include "platform/kernel/thread.h"
#include "platform/kernel/unique_handle.h"

class CAppThread {
 public:
  inline static constexpr std::uint32_t kNoExitCode = 0xFFFFFFFF;  // -1: still running, or stopped

  // Creates the thread with the object as its argument (ThreadProc), held before it runs when
  // `createSuspended`. The stack size is the platform's (0 = default; the host's threads all have
  // the same). The exit code is -1 until ThreadRun returns.
  CAppThread(std::uint32_t stackSize, bool createSuspended);
  // A derived class stops its thread in its own destructor, while its members still exist.
  virtual ~CAppThread();
  CAppThread(const CAppThread&) = delete;
  CAppThread& operator=(const CAppThread&) = delete;

  // Runs the object's ThreadRun and keeps its result as the exit code.
  static std::uint32_t ThreadProc(CAppThread* object);

  // Asks the thread to end, cuts its waits short and waits for its end; then the exit code is -1
  // and the thread is gone. 1; also 1, doing nothing, when there is no thread any more.
  int Stop();
  // Pauses the thread at its next pass boundary and returns once it is paused: 1, or 0 when there
  // is no thread. A thread already suspended (or still held since its creation) stays so: 1.
  int Suspend();
  // Lets a suspended (or held) thread go on: 1, or 0 when it was not suspended or there is no thread.
  int Resume();

  bool HasThread() const { return thread_ != nullptr; }  // the thread "handle": false once stopped
  std::uint32_t ThreadId() const { return threadId_; }
  bool IsSuspended() const;
  std::uint32_t ExitCode() const;
  bool StopRequested() const;

 protected:
  virtual std::uint32_t ThreadRun() = 0;

  // Where a Stop and a Suspend take effect: a suspended thread waits here until it is resumed or
  // stopped. False when the thread is to end.
  bool PassBoundary();
  // Waits `ms` of the unit clock, or less when the thread is asked to stop or pause.
  void PauseFor(std::uint32_t ms);
  // Cuts short the waits of the derived class's own (CUiShowThread sets its wake event).
  virtual void WakeUp() {}

 private:
  std::unique_ptr<kernel::Thread> thread_;
  std::uint32_t threadId_ = 0;
  kernel::UniqueHandle control_;  // unnamed, auto-reset: set by Stop, Suspend and Resume

  mutable std::mutex lock_;
  std::condition_variable changed_;
  bool heldAtStart_ = false;  // created suspended and not resumed yet
  bool pauseAsked_ = false;
  bool paused_ = false;  // waiting in PassBoundary
  bool stopAsked_ = false;
  bool ended_ = false;
  std::uint32_t exitCode_ = kNoExitCode;
};
