#include "framework/app_thread.h"

#include "platform/kernel/clock.h"
#include "platform/kernel/event.h"
#include "platform/kernel/wait.h"

CAppThread::CAppThread(std::uint32_t, bool createSuspended)
    : control_(kernel::CreateEvent(u"", kernel::ResetMode::Auto, false)) {
  heldAtStart_ = createSuspended;
  thread_ = std::make_unique<kernel::Thread>();
  // The body runs only once a Resume lets it (or at once): by then the derived object is whole.
  thread_->Start([this](std::stop_token) { return ThreadProc(this); }, createSuspended);
  threadId_ = thread_->Id();
}

CAppThread::~CAppThread() { Stop(); }

std::uint32_t CAppThread::ThreadProc(CAppThread* object) {
  const std::uint32_t result = object->ThreadRun();
  std::lock_guard<std::mutex> guard(object->lock_);
  object->exitCode_ = result;
  object->ended_ = true;
  object->changed_.notify_all();
  return result;
}

int CAppThread::Stop() {
  if (!thread_) return 1;
  {
    std::lock_guard<std::mutex> guard(lock_);
    stopAsked_ = true;
    changed_.notify_all();
  }
  kernel::SetEvent(control_.get());
  WakeUp();
  // A thread still held never runs its ThreadRun; one that runs ends at its next stop point.
  thread_->Join();
  thread_.reset();
  std::lock_guard<std::mutex> guard(lock_);
  exitCode_ = kNoExitCode;
  heldAtStart_ = false;
  return 1;
}

int CAppThread::Suspend() {
  if (!thread_) return 0;
  {
    std::lock_guard<std::mutex> guard(lock_);
    if (heldAtStart_ || pauseAsked_) return 1;
    pauseAsked_ = true;
  }
  kernel::SetEvent(control_.get());
  WakeUp();
  // The thread itself cannot wait for its own pause: it takes it at its next pass boundary.
  if (kernel::CurrentThreadId() == threadId_) return 1;
  std::unique_lock<std::mutex> lock(lock_);
  changed_.wait(lock, [this] { return paused_ || ended_ || !pauseAsked_; });
  return 1;
}

int CAppThread::Resume() {
  if (!thread_) return 0;
  {
    std::lock_guard<std::mutex> guard(lock_);
    if (heldAtStart_) {
      heldAtStart_ = false;
      return thread_->Resume() ? 1 : 0;
    }
    if (!pauseAsked_) return 0;
    pauseAsked_ = false;
    changed_.notify_all();
  }
  kernel::SetEvent(control_.get());
  return 1;
}

bool CAppThread::IsSuspended() const {
  std::lock_guard<std::mutex> guard(lock_);
  return heldAtStart_ || pauseAsked_;
}

std::uint32_t CAppThread::ExitCode() const {
  std::lock_guard<std::mutex> guard(lock_);
  return exitCode_;
}

bool CAppThread::StopRequested() const {
  std::lock_guard<std::mutex> guard(lock_);
  return stopAsked_;
}

bool CAppThread::PassBoundary() {
  std::unique_lock<std::mutex> lock(lock_);
  while (pauseAsked_ && !stopAsked_) {
    paused_ = true;
    changed_.notify_all();
    lock.unlock();
    // Resume and Stop change the state first and set the event after, so no wake is lost.
    kernel::WaitForObject(control_.get(), kernel::kInfinite);
    lock.lock();
  }
  paused_ = false;
  return !stopAsked_;
}

void CAppThread::PauseFor(std::uint32_t ms) {
  const std::uint64_t until = kernel::UnitMilliseconds() + ms;
  for (;;) {
    {
      std::lock_guard<std::mutex> guard(lock_);
      if (stopAsked_ || pauseAsked_) return;
    }
    if (kernel::UnitMilliseconds() >= until) return;
    // An event left set by an earlier Resume only makes this look at the state again. The wait ends
    // at the pause's end even when the clock moved past it since it was read.
    const kernel::Handle control = control_.get();
    kernel::WaitForAnyUntil({&control, 1}, until);
  }
}
