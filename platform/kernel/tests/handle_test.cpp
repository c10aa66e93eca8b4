/*
 * Checks how long a handle value and the object behind it last: a closed value is refused, is not
 * handed out again at once, and a named event lives until its last handle is closed.
 */
#include "platform/kernel/error.h"
#include "platform/kernel/tests/unit_fixture.h"

namespace kernel::testing {
namespace {

using HandleTest = UnitTest;

TEST_F(HandleTest, ClosedHandleIsInvalidForEveryCall) {
  // Created set, so a wait that still reached the event would succeed instead of failing.
  const Handle event = CreateEvent(u"", ResetMode::Manual, true);
  ASSERT_TRUE(CloseHandle(event));
  EXPECT_FALSE(SetEvent(event));
  EXPECT_EQ(LastError(), kErrorInvalidHandle);
  EXPECT_EQ(WaitForObject(event, 0), kWaitFailed);
  EXPECT_FALSE(CloseHandle(event));
  EXPECT_EQ(LastError(), kErrorInvalidHandle);
}

TEST_F(HandleTest, ManyShortLivedEventsReuseSlotsAndOldValuesStayInvalid) {
  // Far more unnamed events than the table holds, as one per show over a long run would make.
  const Handle first = CreateEvent(u"", ResetMode::Auto, false);
  ASSERT_TRUE(CloseHandle(first));
  // Each event is closed before the next is made, so the loop passes only if closing frees the
  // room an event took.
  for (int i = 0; i < 50000; ++i) {
    const Handle event = CreateEvent(u"", ResetMode::Auto, false);
    ASSERT_NE(event, kNoHandle) << i;
    ASSERT_NE(event, kInvalidHandle);
    ASSERT_NE(event, first) << "a closed value came back at once";
    ASSERT_TRUE(CloseHandle(event));
  }
  // After all that reuse the first value still reaches no event, so a late call through it cannot
  // set a newer one.
  EXPECT_FALSE(SetEvent(first));
}

TEST_F(HandleTest, NamedObjectEndsWithItsLastHandle) {
  const Handle first = CreateEvent(u"Tuner", ResetMode::Auto, true);
  const Handle second = CreateEvent(u"Tuner", ResetMode::Auto, false);
  ASSERT_TRUE(CloseHandle(first));
  // Still there through the second handle, with its state.
  UniqueHandle third(CreateEvent(u"Tuner", ResetMode::Auto, false));
  EXPECT_EQ(LastError(), kErrorAlreadyExists);
  ASSERT_TRUE(CloseHandle(second));
  // This closes the last handle. The old event was set and no wait had consumed it, so the
  // time-out on `fresh` shows a new event and not the old one reopened.
  third.reset();
  UniqueHandle fresh(CreateEvent(u"Tuner", ResetMode::Auto, false));
  EXPECT_EQ(LastError(), kErrorSuccess);
  EXPECT_EQ(WaitForObject(fresh.get(), 0), kWaitTimeout);
}

}  // namespace
}  // namespace kernel::testing
