/*
 * Checks the thread wrapper from outside: the start gate holds or cancels a body, a stop request
 * ends a body's wait, priorities reach the host as nice values, and the last error is kept per
 * thread. Bodies report through atomics, through their result, or through a plain variable read
 * after a join.
 */
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>

#include "platform/kernel/error.h"
#include "platform/kernel/thread.h"

namespace kernel {
namespace {

TEST(ThreadTest, SuspendedThreadRunsOnlyAfterItsResume) {
  std::atomic<bool> ran{false};
  Thread thread;
  ASSERT_TRUE(thread.Start(
      [&](std::stop_token) {
        ran = true;
        return 5u;
      },
      /*suspended=*/true));
  // Start returns only once the new thread has stored its id, so the id can be read here although
  // the body has not begun.
  EXPECT_NE(thread.Id(), 0u) << "the id is known while it is held";
  EXPECT_FALSE(ran);
  EXPECT_FALSE(thread.Start([](std::stop_token) { return 0u; })) << "started once";
  EXPECT_TRUE(thread.Resume());
  EXPECT_FALSE(thread.Resume());
  EXPECT_EQ(thread.Join(), 5u);
  EXPECT_TRUE(ran);
}

TEST(ThreadTest, ThreadNeverResumedNeverRuns) {
  std::atomic<bool> ran{false};
  Thread thread;
  thread.Start(
      [&](std::stop_token) {
        ran = true;
        return 1u;
      },
      true);
  // Join cancels the gate of a held thread, which then returns without calling the body; otherwise
  // this join would wait forever.
  EXPECT_EQ(thread.Join(), 0u);
  EXPECT_FALSE(ran);
}

TEST(ThreadTest, StopIsCooperative) {
  std::atomic<int> rounds{0};
  Thread thread;
  thread.Start([&](std::stop_token stop) {
    std::mutex lock;
    std::condition_variable_any woken;
    std::unique_lock<std::mutex> guard(lock);
    // The lock and condition belong to the body alone, so nothing can notify them: the stop token
    // is what ends the wait below.
    ++rounds;
    // Sleeps without using the processor until asked to stop.
    woken.wait(guard, stop, [] { return false; });
    return 9u;
  });
  while (rounds.load() == 0) std::this_thread::yield();
  EXPECT_FALSE(thread.StopRequested());
  thread.RequestStop();
  EXPECT_TRUE(thread.StopRequested());
  EXPECT_EQ(thread.Join(), 9u);
}

TEST(ThreadPriorityTest, LevelsAndRealTimeValuesBecomeNiceValues) {
  struct Case {
    bool realtime;
    int value;
    int nice;
  } cases[] = {
      {false, 0, -10}, {false, 1, -6}, {false, 3, 0}, {false, 7, 19},
      {true, 248, -10}, {true, 251, 0}, {true, 255, 19}, {true, 0, -20}, {true, 247, -11},
  };
  const bool mayRaise = ::geteuid() == 0;
  for (const Case& c : cases) {
    EXPECT_EQ(c.realtime ? NiceForRealtimePriority(c.value) : NiceForLevel(c.value), c.nice);
    if (c.nice < 0 && !mayRaise) continue;
    // A fresh thread for each case, as an unprivileged thread that went to nice 19 may not come
    // back to 0. It is held, so it still exists when its nice value is read; the destructor then
    // cancels it.
    Thread thread;
    thread.Start([](std::stop_token) { return 0u; }, true);
    EXPECT_TRUE(c.realtime ? thread.SetRealtimePriority(c.value) : thread.SetPriority(c.value));
    errno = 0;
    EXPECT_EQ(::getpriority(PRIO_PROCESS, thread.Id()), c.nice) << c.value;
    EXPECT_EQ(::sched_getscheduler(static_cast<pid_t>(thread.Id())), SCHED_OTHER) << "never real-time scheduling";
  }
}

TEST(ThreadPriorityTest, ValuesOffTheScaleAreRefused) {
  const std::uint32_t self = CurrentThreadId();
  EXPECT_FALSE(SetThreadPriorityLevel(self, -1));
  EXPECT_FALSE(SetThreadPriorityLevel(self, 8));
  EXPECT_FALSE(SetThreadRealtimePriority(self, 256));
  EXPECT_FALSE(SetThreadRealtimePriority(self, -1));
}

TEST(LastErrorTest, EachThreadHasItsOwn) {
  SetLastError(kErrorAccessDenied);
  std::uint32_t other = 1;
  // Joined before the checks, so `other` has been written by then.
  std::thread([&] {
    other = LastError();
    SetLastError(kErrorTimeout);
  }).join();
  EXPECT_EQ(other, kErrorSuccess);
  EXPECT_EQ(LastError(), kErrorAccessDenied);
}

}  // namespace
}  // namespace kernel
