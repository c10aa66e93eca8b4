// A fork of a process that runs the unit's keeper: the child is made only while the keeper's
// thread sleeps between rounds, so that it copies none of the locks the thread takes while it
// works (the allocator's among them) held.
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "platform/kernel/attachment.h"
#include "platform/kernel/keeper_control.h"
#include "platform/kernel/table_lock.h"
#include "platform/kernel/tests/unit_fixture.h"

namespace kernel::testing {
namespace {

using KeeperForkTest = UnitTest;

// True while the thread sleeps in a futex wait (a mutex it waits for).
bool InFutexWait(pid_t thread) {
  std::ifstream file("/proc/self/task/" + std::to_string(thread) + "/syscall");
  long number = -1;
  return file >> number && number == SYS_futex;
}

// True while some thread of this process other than these two sleeps in a futex wait.
bool OtherThreadInFutexWait(pid_t one, pid_t two) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task", error)) {
    const pid_t thread = static_cast<pid_t>(std::stol(entry.path().filename().string()));
    if (thread != one && thread != two && InFutexWait(thread)) return true;
  }
  return false;
}

// Waits (generously) until `holds` does; false when it never did.
bool Await(const std::function<bool()>& holds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kMustHappenMs);
  while (!holds()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::yield();
  }
  return true;
}

TEST_F(KeeperForkTest, ForkWaitsForTheKeepersRoundToEnd) {
  const pid_t mainThread = static_cast<pid_t>(::syscall(SYS_gettid));
  std::atomic<bool> keeperHeld{false}, forked{false}, forkWaited{false};
  std::atomic<int> roundsEnded{0};
  // The keeper is held in a round of its own: rung while this thread holds the unit table's
  // lock, it waits for it in its scan. The lock goes only once the fork below waits or is done.
  std::thread holder([&] {
    detail::TableLock lock(*detail::Table());
    detail::RingKeeper();
    const pid_t self = static_cast<pid_t>(::syscall(SYS_gettid));
    keeperHeld = Await([&] { return OtherThreadInFutexWait(mainThread, self); });
    if (!keeperHeld) forked = true;  // lets the fork below go on
    forkWaited = Await([&] { return forked || InFutexWait(mainThread); }) && !forked;
    roundsEnded = 1;  // the round ends with the lock's release, just after this
  });

  ASSERT_TRUE(Await([&] { return keeperHeld || forked; }));
  int answer[2];
  ASSERT_EQ(::pipe(answer), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    // What the child saw of the keeper's round: only system calls here, as after any fork.
    const int seen = roundsEnded;
    [[maybe_unused]] auto written = ::write(answer[1], &seen, sizeof seen);
    ::_exit(0);
  }
  forked = true;
  holder.join();
  ::close(answer[1]);
  int seen = -1;
  EXPECT_EQ(::read(answer[0], &seen, sizeof seen), static_cast<ssize_t>(sizeof seen));
  ::close(answer[0]);
  ::waitpid(child, nullptr, 0);

  ASSERT_TRUE(keeperHeld) << "the keeper never waited for the table's lock";
  EXPECT_TRUE(forkWaited) << "the fork did not wait for the keeper";
  EXPECT_EQ(seen, 1) << "the child was made in the middle of the keeper's round";
}

}  // namespace
}  // namespace kernel::testing
