/*
 * Checks waits on events: which object of a list ends a wait, what the wait consumes, how named
 * events are shared, and which arguments make a wait fail. Most tests look at the state from one
 * thread with a time-out of 0. The tests of real wakes start waiter threads and hold back the set
 * until AwaitBlocked sees them asleep, since an earlier set would be found without any wake.
 */
#include <thread>
#include <vector>

#include "platform/kernel/error.h"
#include "platform/kernel/mutex.h"
#include "platform/kernel/section.h"
#include "platform/kernel/tests/unit_fixture.h"
#include "platform/kernel/unit.h"

namespace kernel::testing {
namespace {

using EventWaitTest = UnitTest;

// Use this only while no other thread waits on the event, because setting it again could release
// that thread.
bool IsSet(Handle event) {
  // Looking at an auto-reset event consumes it; the test puts it back.
  if (WaitForObject(event, 0) != kWaitObject0) return false;
  SetEvent(event);
  return true;
}

// Blocks until `count` threads of the unit wait (the moment a wake can be tested).
void AwaitBlocked(std::uint32_t count) {
  while (BlockedThreadCount() < count) std::this_thread::yield();
}

struct WaitAnyCase {
  const char* name;
  std::vector<std::pair<ResetMode, bool>> events;  // mode and initial state, in list order
  std::uint32_t result;
  // Whether each event is still set after the wait, in the order of `events` and of the same
  // length, as the test indexes both alike.
  std::vector<bool> after;
};

// In "later in the list" the events at 2 and 3 are set: the wait returns 2 and clears that one,
// and 3 stays set. Eight objects is the longest list tried here that is accepted; a list of nine
// is refused in a later test.
TEST_F(EventWaitTest, WaitAnyReturnsTheFirstSignalledAndConsumesOnlyIt) {
  constexpr auto A = ResetMode::Auto;
  constexpr auto M = ResetMode::Manual;
  const WaitAnyCase cases[] = {
      {"first of several", {{A, true}, {A, true}, {A, true}}, 0, {false, true, true}},
      {"later in the list", {{A, false}, {A, false}, {A, true}, {A, true}}, 2, {false, false, false, true}},
      {"manual stays set", {{M, true}, {A, true}}, 0, {true, true}},
      {"auto after manual unset", {{M, false}, {A, true}, {M, true}}, 1, {false, false, true}},
      {"none set", {{A, false}, {M, false}}, kWaitTimeout, {false, false}},
      {"eight objects", {{A, false}, {A, false}, {A, false}, {A, false}, {A, false}, {A, false}, {A, false}, {A, true}},
       7, {false, false, false, false, false, false, false, false}},
  };
  for (const WaitAnyCase& c : cases) {
    // Keeps the events open until the case ends, while `handles` holds the plain values that
    // WaitForAny takes.
    std::vector<UniqueHandle> owned;
    std::vector<Handle> handles;
    for (const auto& [mode, set] : c.events) {
      owned.push_back(NewEvent(u"", mode, set));
      handles.push_back(owned.back().get());
    }
    EXPECT_EQ(WaitForAny(handles, 0), c.result) << c.name;
    for (std::size_t i = 0; i < handles.size(); ++i) EXPECT_EQ(IsSet(handles[i]), c.after[i]) << c.name << " #" << i;
  }
}

TEST_F(EventWaitTest, ManualResetEventStaysSetUntilReset) {
  UniqueHandle event = NewEvent(u"Stop", ResetMode::Manual);
  ASSERT_TRUE(SetEvent(event.get()));
  // Looks more than once, because a single successful wait would not tell a manual-reset event
  // from an auto-reset one.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(WaitForObject(event.get(), 0), kWaitObject0);
  ASSERT_TRUE(ResetEvent(event.get()));
  EXPECT_EQ(WaitForObject(event.get(), 0), kWaitTimeout);
}

TEST_F(EventWaitTest, CreateOrOpenKeepsStateAndMode) {
  UniqueHandle first(CreateEvent(u"InitOK", ResetMode::Auto, false));
  // Creating and opening both return a valid handle, so the last error is how a caller tells a new
  // event from one that was already there.
  EXPECT_EQ(LastError(), kErrorSuccess);
  ASSERT_TRUE(SetEvent(first.get()));
  // Opened with other arguments: the existing event is returned as it is.
  UniqueHandle second(CreateEvent(u"InitOK", ResetMode::Manual, false));
  EXPECT_EQ(LastError(), kErrorAlreadyExists);
  // Two handle values stand for one event: the set made through `first` ends the wait through
  // `second`, and is then used up for both.
  EXPECT_NE(second.get(), first.get());
  EXPECT_EQ(WaitForObject(second.get(), 0), kWaitObject0);
  EXPECT_EQ(WaitForObject(first.get(), 0), kWaitTimeout) << "still auto-reset, consumed through the other handle";
  UniqueHandle opened(OpenEvent(u"InitOK"));
  EXPECT_TRUE(opened);
  EXPECT_EQ(OpenEvent(u"Missing"), kNoHandle);
  EXPECT_EQ(LastError(), kErrorFileNotFound);
}

// A name held by one kind of object is refused to the others, whether they create or open, and no
// second object is made beside it.
TEST_F(EventWaitTest, NamesAreSharedByEventsMutexesAndSections) {
  UniqueHandle event = NewEvent(u"Taken");
  EXPECT_EQ(CreateMutex(u"Taken", false), kNoHandle);
  EXPECT_EQ(LastError(), kErrorInvalidHandle);
  EXPECT_EQ(CreateSection(u"Taken", 4096), kNoHandle);
  EXPECT_EQ(OpenMutex(u"Taken"), kNoHandle);
  EXPECT_EQ(CreateEvent(std::u16string(200, u'x'), ResetMode::Auto, false), kNoHandle);
  EXPECT_EQ(LastError(), kErrorInvalidName);
}

TEST_F(EventWaitTest, BadHandleFailsAtOnceAndConsumesNothing) {
  // Set and placed first in each list, so a wait that took the first ready object before checking
  // the rest would return 0 and consume it.
  UniqueHandle set = NewEvent(u"", ResetMode::Auto, true);
  UniqueHandle section(CreateSection(u"", 4096));
  const Handle closed = CreateEvent(u"", ResetMode::Auto, true);
  CloseHandle(closed);
  // The section is an open handle, but of a kind that cannot be waited on, so it is refused like
  // the closed and made-up values.
  for (const Handle bad : {kNoHandle, kInvalidHandle, closed, section.get(), Handle{0x7FFF1234}}) {
    const Handle list[] = {set.get(), bad};
    // Clears the error of the round before, which would otherwise satisfy the check below.
    SetLastError(0);
    // Infinite: a wait that did not fail at once would hang here.
    EXPECT_EQ(WaitForAny(list, kInfinite), kWaitFailed) << bad;
    EXPECT_EQ(LastError(), kErrorInvalidHandle);
  }
  EXPECT_TRUE(IsSet(set.get()));
  // Each of the nine handles is valid and set, so only the length of the list can make this wait
  // fail.
  std::vector<Handle> nine(9, set.get());
  EXPECT_EQ(WaitForAny(nine, 0), kWaitFailed);
  EXPECT_EQ(LastError(), kErrorInvalidParameter);
  EXPECT_EQ(WaitForAny({}, 0), kWaitFailed);
}

TEST_F(EventWaitTest, TimeoutWithoutSignal) {
  UniqueHandle event = NewEvent(u"");
  EXPECT_EQ(WaitForObject(event.get(), 30), kWaitTimeout);
  // The same event may stand in a list twice; the wait then times out like any other.
  const Handle both[] = {event.get(), event.get()};
  EXPECT_EQ(WaitForAny(both, 30), kWaitTimeout);
}

TEST_F(EventWaitTest, InfiniteWaitAnyIsWokenByTheObjectThatIsSet) {
  UniqueHandle first = NewEvent(u"");
  UniqueHandle second = NewEvent(u"");
  std::uint32_t result = kWaitFailed;
  std::thread waiter([&] {
    const Handle list[] = {first.get(), second.get()};
    result = WaitForAny(list, kInfinite);
  });
  AwaitBlocked(1);
  SetEvent(second.get());
  waiter.join();
  // `result` needs no atomic, as the join orders the waiter's write before this read.
  EXPECT_EQ(result, 1u);
  EXPECT_FALSE(IsSet(first.get()));
  EXPECT_FALSE(IsSet(second.get()));
}

// Each set must release exactly one of the three waiters, and the others must go back to sleep or
// stay there.
TEST_F(EventWaitTest, OneSetOfAnAutoResetEventReleasesOneWaiter) {
  UniqueHandle event = NewEvent(u"");
  std::atomic<int> woken{0};
  std::vector<std::thread> waiters;
  for (int i = 0; i < 3; ++i) {
    waiters.emplace_back([&] {
      if (WaitForObject(event.get(), kInfinite) == kWaitObject0) ++woken;
    });
  }
  AwaitBlocked(3);
  for (int set = 1; set <= 3; ++set) {
    SetEvent(event.get());
    // Settled once every thread is either woken or blocked again.
    while (woken.load() < set || BlockedThreadCount() + static_cast<std::uint32_t>(woken.load()) != 3) {
      std::this_thread::yield();
    }
    // After the first set, one thread is woken and two are blocked. Had the set released two, the
    // loop would also settle, with two woken and one blocked, and this check would catch it.
    EXPECT_EQ(woken.load(), set);
  }
  for (std::thread& t : waiters) t.join();
}

}  // namespace
}  // namespace kernel::testing
