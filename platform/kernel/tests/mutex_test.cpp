/*
 * Checks that a mutex belongs to a thread: who may take it, who may release it, and what happens
 * when its owner ends. A wait by the owner just adds a level, so it cannot show whether the mutex
 * is held; the tests therefore probe it from a second thread through WaitFromOtherThread.
 */
#include <thread>

#include "platform/kernel/error.h"
#include "platform/kernel/mutex.h"
#include "platform/kernel/tests/unit_fixture.h"
#include "platform/kernel/unit.h"

namespace kernel::testing {
namespace {

using MutexTest = UnitTest;

// Pass `release` as true where the wait is expected to succeed: a thread that ends still holding
// the mutex abandons it, which would change what the next wait returns. The join makes the result
// ready to read.
std::uint32_t WaitFromOtherThread(Handle mutex, std::uint32_t timeoutMs, bool release) {
  std::uint32_t result = kWaitFailed;
  std::thread other([&] {
    result = WaitForObject(mutex, timeoutMs);
    if (release && (result == kWaitObject0 || result == kWaitAbandoned0)) ReleaseMutex(mutex);
  });
  other.join();
  return result;
}

TEST_F(MutexTest, OwnerTakesItRecursivelyAndReleasesEachLevel) {
  UniqueHandle mutex(CreateMutex(u"DrawingMutex", false));
  for (int i = 0; i < 3; ++i) ASSERT_EQ(WaitForObject(mutex.get(), 0), kWaitObject0);
  for (int i = 0; i < 3; ++i) {
    // Probed before each release, at levels 3, 2 and 1, so a mutex let go too early is noticed.
    EXPECT_EQ(WaitFromOtherThread(mutex.get(), 0, false), kWaitTimeout) << "held at level " << 3 - i;
    ASSERT_TRUE(ReleaseMutex(mutex.get()));
  }
  EXPECT_FALSE(ReleaseMutex(mutex.get()));
  EXPECT_EQ(LastError(), kErrorNotOwner);
  EXPECT_EQ(WaitFromOtherThread(mutex.get(), 0, true), kWaitObject0);
}

TEST_F(MutexTest, OnlyTheOwnerReleases) {
  UniqueHandle mutex(CreateMutex(u"", true));
  bool released = true;
  std::thread other([&] { released = ReleaseMutex(mutex.get()); });
  other.join();
  EXPECT_FALSE(released);
  EXPECT_TRUE(ReleaseMutex(mutex.get()));
}

TEST_F(MutexTest, InitialOwnershipOnlyForANewMutex) {
  UniqueHandle created(CreateMutex(u"M", true));
  EXPECT_EQ(WaitFromOtherThread(created.get(), 0, false), kWaitTimeout);
  std::uint32_t opened = kWaitFailed;
  std::thread other([&] {
    UniqueHandle again(CreateMutex(u"M", true));  // exists: not taken by this thread
    // The error is read first, as the release that follows may replace it. That release must fail,
    // which shows that asking for ownership of an existing mutex gave none.
    opened = LastError() == kErrorAlreadyExists && !ReleaseMutex(again.get()) ? kWaitObject0 : kWaitFailed;
  });
  other.join();
  EXPECT_EQ(opened, kWaitObject0);
}

TEST_F(MutexTest, WaiterIsWokenByTheRelease) {
  UniqueHandle mutex(CreateMutex(u"", true));
  std::uint32_t result = kWaitFailed;
  std::thread waiter([&] {
    result = WaitForObject(mutex.get(), kInfinite);
    ReleaseMutex(mutex.get());
  });
  while (BlockedThreadCount() < 1) std::this_thread::yield();
  // The loop above has seen a blocked thread, so this release has to wake a waiter and not merely
  // leave the mutex free for a later wait.
  ASSERT_TRUE(ReleaseMutex(mutex.get()));
  waiter.join();
  EXPECT_EQ(result, kWaitObject0);
}

TEST_F(MutexTest, ThreadThatEndsHoldingItAbandonsIt) {
  UniqueHandle mutex(CreateMutex(u"", false));
  std::thread holder([&] { WaitForObject(mutex.get(), 0); });
  holder.join();
  // An abandoned mutex is still taken by this wait, hence the successful release; the wait after
  // that reports a plain success again.
  EXPECT_EQ(WaitForObject(mutex.get(), 0), kWaitAbandoned0);
  EXPECT_TRUE(ReleaseMutex(mutex.get()));
  EXPECT_EQ(WaitForObject(mutex.get(), 0), kWaitObject0);
  EXPECT_TRUE(ReleaseMutex(mutex.get()));
}

TEST_F(MutexTest, WaitAnyTakesOnlyTheMutexItReturns) {
  UniqueHandle event(CreateEvent(u"", ResetMode::Auto, false));
  UniqueHandle first(CreateMutex(u"", false));
  UniqueHandle second(CreateMutex(u"", false));
  const Handle list[] = {event.get(), first.get(), second.get()};
  // The event is unset and both mutexes are free, so the first of them, index 1, is returned. The
  // probes below show that it is now owned and that the second was left alone.
  EXPECT_EQ(WaitForAny(list, 0), 1u);
  EXPECT_EQ(WaitFromOtherThread(first.get(), 0, false), kWaitTimeout);
  EXPECT_EQ(WaitFromOtherThread(second.get(), 0, true), kWaitObject0);
  EXPECT_TRUE(ReleaseMutex(first.get()));
}

}  // namespace
}  // namespace kernel::testing
