#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <thread>

#include "platform/kernel/clock.h"
#include "platform/kernel/tests/unit_fixture.h"
#include "platform/kernel/thread.h"
#include "platform/kernel/unit.h"

namespace kernel::testing {
namespace {

class TestClockTest : public UnitTest {
 protected:
  void SetUp() override {
    UnitTest::SetUp();
    TakeOverClock();
  }
};

struct TimedCase {
  const char* name;
  std::function<void(std::uint32_t)> run;  // ends after the time-out passed
};

TEST_F(TestClockTest, SleepsAndTimeoutsEndWhenTheTestAdvancesTheClockNotBefore) {
  UniqueHandle never = NewEvent(u"");
  const Handle neverSet = never.get();
  const TimedCase cases[] = {
      {"sleep", [](std::uint32_t ms) { Sleep(ms); }},
      {"wait time-out", [neverSet](std::uint32_t ms) { EXPECT_EQ(WaitForObject(neverSet, ms), kWaitTimeout); }},
      {"wait until a time",
       [neverSet](std::uint32_t ms) {
         EXPECT_EQ(WaitForAnyUntil({&neverSet, 1}, UnitMilliseconds() + ms), kWaitTimeout);
       }},
  };
  for (const TimedCase& c : cases) {
    // Short enough that a wait still following the real clock would end during the check below.
    constexpr std::uint32_t kTimeout = 20;
    std::atomic<bool> done{false};
    std::thread sleeper([&] {
      c.run(kTimeout);
      done = true;
    });
    while (BlockedThreadCount() < 1) std::this_thread::yield();
    AdvanceClock(kTimeout - 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(10 * kTimeout));
    EXPECT_FALSE(done) << c.name << " ended before its time";
    AdvanceClock(1);
    sleeper.join();
    EXPECT_TRUE(done) << c.name;
  }
}

TEST_F(TestClockTest, AWaitUntilATimeTheClockHasPassedEndsAtOnce) {
  // The end is reckoned from a reading of the clock that the clock has since moved on from, as a
  // thread's look at its timers may be followed by the test's tick before its wait begins.
  UniqueHandle never = NewEvent(u"");
  const Handle neverSet = never.get();
  const std::uint64_t end = UnitMilliseconds() + 80;
  AdvanceClock(80);
  std::atomic<bool> done{false};
  std::uint32_t result = kWaitFailed;
  std::thread waiter([&] {
    result = WaitForAnyUntil({&neverSet, 1}, end);
    done = true;
  });
  // The waiter either ends or sleeps; nothing else can happen.
  while (!done && BlockedThreadCount() < 1) std::this_thread::yield();
  EXPECT_TRUE(done) << "the wait slept, though the clock had reached its end";
  AdvanceClock(1000);  // ends a wait that slept all the same
  waiter.join();
  EXPECT_EQ(result, kWaitTimeout);
}

TEST_F(TestClockTest, AThreadIsBlockedWhileItSleepsOnTheClockAndNoLongerOnceTheClockWokeIt) {
  std::atomic<std::uint32_t> id{0};
  std::atomic<bool> go{false};
  std::thread sleeper([&] {
    id = CurrentThreadId();
    while (!go) std::this_thread::yield();
    Sleep(20);
  });
  while (id == 0) std::this_thread::yield();
  EXPECT_FALSE(ThreadIsBlocked(id)) << "a running thread";
  go = true;
  while (BlockedThreadCount() < 1) std::this_thread::yield();
  EXPECT_TRUE(ThreadIsBlocked(id));
  EXPECT_FALSE(ThreadIsBlocked(CurrentThreadId()));
  AdvanceClock(20);
  // Woken, though its waiter record may stay until it has run again.
  EXPECT_FALSE(ThreadIsBlocked(id));
  sleeper.join();
  EXPECT_FALSE(ThreadIsBlocked(id));
}

TEST_F(TestClockTest, SignalStillEndsAWaitUnderTheTestClock) {
  UniqueHandle event = NewEvent(u"");
  std::uint32_t result = kWaitFailed;
  std::thread waiter([&] { result = WaitForObject(event.get(), 1000); });
  while (BlockedThreadCount() < 1) std::this_thread::yield();
  SetEvent(event.get());
  waiter.join();
  EXPECT_EQ(result, kWaitObject0);
}

TEST_F(TestClockTest, TickCountFollowsTheTestClockAndWraps) {
  TakeOverClock(0xFFFFFFF0u);
  const std::uint32_t before = TickCount();
  EXPECT_EQ(before, 0xFFFFFFF0u);
  EXPECT_EQ(TickCount(), before) << "the test's clock stands still";
  AdvanceClock(0x20);
  EXPECT_EQ(TickCount(), 0x10u);
  EXPECT_EQ(TickCount() - before, 0x20u);
}

TEST_F(TestClockTest, EveryProcessOfTheUnitReadsTheSameClock) {
  AdvanceClock(123456);
  const std::uint64_t now = UnitMilliseconds();
  // The child's log line is stamped with the unit clock as it reads it.
  EXPECT_EQ(AwaitExit(StartChild("log,stamped")), 0u);
  std::ifstream log(root() + "/unit.log");
  std::string line;
  ASSERT_TRUE(std::getline(log, line));
  EXPECT_EQ(line, std::to_string(now) + " Child: stamped");
}

TEST_F(TestClockTest, ReleasedClockGoesOnFromTheTestsTime) {
  AdvanceClock(3600000);
  const std::uint32_t held = TickCount();
  ReleaseClock();
  Sleep(1);  // follows the monotonic clock again
  // Goes on from the test's hour, not back to the real time since boot.
  EXPECT_LT(TickCount() - held, 60000u);
}

class JumpingClockTest : public UnitTest {
 protected:
  void SetUp() override {
    UnitTest::SetUp();
    TakeOverJumpingClock(1000);
  }
};

TEST_F(JumpingClockTest, ASleepOrATimeOutThatWouldSleepMovesTheClockToItsEndAtOnce) {
  UniqueHandle never = NewEvent(u"");
  UniqueHandle set = NewEvent(u"", ResetMode::Manual, true);
  const Handle neverSet = never.get();
  const Handle isSet = set.get();
  struct JumpCase {
    const char* name;
    std::function<void()> run;
    std::uint32_t moved;  // how far the clock has to move on
  };
  const JumpCase cases[] = {
      {"sleep", [] { Sleep(5000); }, 5000},
      {"wait time-out", [neverSet] { EXPECT_EQ(WaitForObject(neverSet, 300), kWaitTimeout); }, 300},
      {"wait until a time",
       [neverSet] { EXPECT_EQ(WaitForAnyUntil({&neverSet, 1}, UnitMilliseconds() + 700), kWaitTimeout); }, 700},
      {"wait until a time gone by",
       [neverSet] { EXPECT_EQ(WaitForAnyUntil({&neverSet, 1}, UnitMilliseconds() - 10), kWaitTimeout); }, 0},
      {"wait for an object that is set", [isSet] { EXPECT_EQ(WaitForObject(isSet, 1000), kWaitObject0); }, 0},
  };
  for (const JumpCase& c : cases) {
    const std::uint32_t before = TickCount();
    c.run();
    EXPECT_EQ(TickCount() - before, c.moved) << c.name;
  }
}

TEST_F(JumpingClockTest, AWaitWithoutATimeOutStillSleepsUntilItsObjectIsSet) {
  UniqueHandle event = NewEvent(u"");
  std::atomic<std::uint32_t> result{kWaitFailed};
  std::thread waiter([&] { result = WaitForObject(event.get(), kInfinite); });
  while (BlockedThreadCount() < 1) std::this_thread::yield();
  const std::uint32_t before = TickCount();
  Sleep(60000);  // moves the clock on without ending the wait
  EXPECT_EQ(result, kWaitFailed);
  SetEvent(event.get());
  waiter.join();
  EXPECT_EQ(result, kWaitObject0);
  EXPECT_EQ(TickCount() - before, 60000u);
}

}  // namespace
}  // namespace kernel::testing
