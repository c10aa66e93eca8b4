// Waking two futex words in one call: the sleepers on both wake, whatever the words' values, and
// neither word changes.
#include <gtest/gtest.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <fstream>
#include <string>
#include <thread>

#include "platform/kernel/futex.h"
#include "platform/kernel/tests/unit_fixture.h"

namespace kernel::detail {
namespace {

constexpr std::int64_t kMustHappenNs = std::int64_t{kernel::testing::kMustHappenMs} * 1000000;

// A thread that sleeps once on a word and tells whether a wake, not its deadline, ended the sleep.
class Sleeper {
 public:
  explicit Sleeper(std::uint32_t* word)
      : thread_([this, word] {
          tid_ = static_cast<pid_t>(::syscall(SYS_gettid));
          const std::int64_t deadline = MonotonicNs() + kMustHappenNs;
          FutexWait(word, *word, deadline);
          wokenEarly_ = MonotonicNs() < deadline;
        }) {}
  ~Sleeper() {
    if (thread_.joinable()) thread_.join();
  }

  // Until the thread is inside the futex call (what /proc says its thread is blocked in).
  void AwaitAsleep() const {
    while (tid_ == 0) std::this_thread::yield();
    const std::string path = "/proc/self/task/" + std::to_string(tid_.load()) + "/syscall";
    for (;;) {
      std::ifstream file(path);
      long number = -1;
      if (file >> number && number == SYS_futex) return;
      std::this_thread::yield();
    }
  }

  bool WokenByAWake() {
    thread_.join();
    return wokenEarly_;
  }

 private:
  std::atomic<pid_t> tid_{0};
  bool wokenEarly_ = false;
  std::thread thread_;
};

TEST(FutexTest, OneCallWakesTheSleepersOnBothWordsAndChangesNeither) {
  // Both signs of the second word: the comparison that lets the second wake go depends on it.
  for (const std::uint32_t second : {7u, 0x80000005u}) {
    std::uint32_t words[2] = {3u, second};
    Sleeper onFirst(&words[0]);
    Sleeper onSecond(&words[1]);
    onFirst.AwaitAsleep();
    onSecond.AwaitAsleep();
    FutexWakeBoth(&words[0], &words[1]);
    EXPECT_TRUE(onFirst.WokenByAWake()) << second;
    EXPECT_TRUE(onSecond.WokenByAWake()) << second;
    EXPECT_EQ(words[0], 3u);
    EXPECT_EQ(words[1], second);
  }
}

}  // namespace
}  // namespace kernel::detail
