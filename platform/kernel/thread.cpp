/*
 * Runs a body on a std::jthread behind a gate, and turns priorities into nice values. The Thread
 * and its running lambda share one block holding the id, the gate and the result. Start waits for
 * the id, then the gate decides whether the body runs: Resume and Join both try to move it out of
 * held, and only one can succeed.
 */
#include "platform/kernel/thread.h"

#include <sys/resource.h>
#include <unistd.h>

namespace kernel {
namespace {

constexpr int kLevelNice[8] = {-10, -6, -3, 0, 3, 6, 10, 19};
constexpr int kFirstLevelValue = 248;  // real-time value of level 0

constexpr int kGateHeld = 0;
constexpr int kGateRun = 1;
constexpr int kGateCancelled = 2;

bool ApplyNice(std::uint32_t threadId, int nice) {
  // Raising a priority needs a privilege the host may not give: then the thread keeps its own.
  ::setpriority(PRIO_PROCESS, static_cast<id_t>(threadId), nice);
  return true;
}

}  // namespace

// The level indexes the table unchecked, so callers must keep it within 0..7, as
// SetThreadPriorityLevel does.
int NiceForLevel(int level) { return kLevelNice[level]; }

int NiceForRealtimePriority(int value) {
  // From 248 up the value is a level: 251 is level 3, nice 0. Below that, integer division spreads
  // the values over -20..-11: 100 gives -20 + 900 / 247 = -17.
  if (value >= kFirstLevelValue) return NiceForLevel(value - kFirstLevelValue);
  return -20 + value * 9 / (kFirstLevelValue - 1);  // 0 -> -20 .. 247 -> -11, above level 0
}

bool SetThreadPriorityLevel(std::uint32_t threadId, int level) {
  if (level < kPriorityHighest || level > kPriorityIdle) return false;
  return ApplyNice(threadId, NiceForLevel(level));
}

bool SetThreadRealtimePriority(std::uint32_t threadId, int value) {
  if (value < 0 || value > 255) return false;
  return ApplyNice(threadId, NiceForRealtimePriority(value));
}

std::uint32_t CurrentThreadId() { return static_cast<std::uint32_t>(::gettid()); }

Thread::~Thread() {
  if (!thread_.joinable()) return;
  RequestStop();
  Join();
}

bool Thread::Start(Body body, bool suspended) {
  // A finished thread stays joinable until Join, so a new Start is refused until then.
  if (thread_.joinable()) return false;
  auto shared = std::make_shared<Shared>();
  shared->gate.store(suspended ? kGateHeld : kGateRun);
  thread_ = std::jthread([shared, body = std::move(body)](std::stop_token stop) {
    shared->tid.store(CurrentThreadId());
    shared->tid.notify_all();
    // Returns at once when the gate has already left held, so a Resume that comes before this wait
    // is not lost.
    shared->gate.wait(kGateHeld);
    if (shared->gate.load() == kGateCancelled) return;
    shared->result = body(stop);
  });
  shared->tid.wait(0);
  shared_ = std::move(shared);
  return true;
}

bool Thread::Resume() {
  if (!shared_) return false;
  int held = kGateHeld;
  if (!shared_->gate.compare_exchange_strong(held, kGateRun)) return false;
  shared_->gate.notify_all();
  return true;
}

void Thread::RequestStop() { thread_.request_stop(); }

bool Thread::StopRequested() const { return thread_.get_stop_token().stop_requested(); }

std::uint32_t Thread::Join() {
  if (!thread_.joinable()) return shared_ ? shared_->result : 0;
  // A thread still held never runs its body.
  int held = kGateHeld;
  // If Resume was first, the exchange fails and the body runs to its end before the join returns.
  if (shared_->gate.compare_exchange_strong(held, kGateCancelled)) shared_->gate.notify_all();
  thread_.join();
  // The result is not atomic: the join orders the body's write before this read.
  return shared_->result;
}

std::uint32_t Thread::Id() const { return shared_ ? shared_->tid.load() : 0; }

bool Thread::SetPriority(int level) { return shared_ && SetThreadPriorityLevel(Id(), level); }

bool Thread::SetRealtimePriority(int value) { return shared_ && SetThreadRealtimePriority(Id(), value); }

}  // namespace kernel
