// The unit screen seen from several processes of one unit: what one shows, another reads.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/fs/unit_root.h"
#include "platform/kernel/event.h"
#include "platform/kernel/scoped_test_unit.h"
#include "platform/kernel/unique_handle.h"
#include "platform/kernel/wait.h"
#include "platform/pixbase/screen.h"
#include "platform/pixbase/screen_image.h"
#include "platform/pixbase/surfaces.h"
#include "platform/pixbase/tests/screen_patterns.h"
#include "platform/pixbase/tests/unit_fixture.h"

namespace pixbase_test {
namespace {

using pixbase::ScreenFrameNumber;
using pixbase::WaitForFrameAfter;

// Paints the drawing buffer, gives it back and puts it on the screen. The empty return value is
// the answer meaning that all checks held, so a lambda run in another process can return this call
// directly.
std::string Show(const std::vector<uint16_t>& frame) {
  Paint(DD_GetBufferAddr(), frame);
  DD_ReleaseBuffer();
  DD_Show();
  return "";
}

using UnitScreenTest = UnitTest;

TEST_F(UnitScreenTest, ShowInOneProcessPutsItsBufferOnTheScreenOfAnother) {
  // Read before the fork, so that the count can show that one show in the child adds exactly one
  // frame here.
  const uint32_t before = ScreenFrameNumber();
  EXPECT_EQ(InOtherProcess([] { return Show(Pattern(1)); }), "");
  EXPECT_EQ(ScreenFrameNumber(), before + 1);
  EXPECT_EQ(ScreenNow(), Pattern(1));

  // And the other way: this process shows, another reads the same pixels.
  Show(Pattern(2));
  EXPECT_EQ(InOtherProcess([] { return ScreenNow() == Pattern(2) ? "" : "the screen is not what was shown"; }), "");
}

TEST_F(UnitScreenTest, SavedScreenImageKeepsWhatAnotherProcessShowed) {
  EXPECT_EQ(InOtherProcess([] { return Show(Pattern(3)); }), "");
  // The save falls between the two shows: pattern 3 must come back from it although the screen
  // already holds pattern 4.
  EXPECT_EQ(DD_SaveScreenImage(nullptr), 1);
  EXPECT_EQ(InOtherProcess([] { return Show(Pattern(4)); }), "");  // the screen changes after the save

  std::vector<uint16_t> restored(pixbase::kScreenPixels);
  EXPECT_EQ(DD_RestoreScreenImage(restored.data()), 1);
  EXPECT_EQ(restored, Pattern(3));
  EXPECT_EQ(ScreenNow(), Pattern(4));
}

TEST_F(UnitScreenTest, WaitForFrameAfterOnlyLooksWithNoTime) {
  const uint32_t now = ScreenFrameNumber();
  EXPECT_FALSE(WaitForFrameAfter(now, 0));
  // In a fresh unit the frame number is 0, so now - 1 wraps to 4294967295, and frame 0 must still
  // count as coming after it.
  EXPECT_TRUE(WaitForFrameAfter(now - 1, 0)) << "a frame after the one seen is already there";
  // With a frame already there even an endless wait has to return at once; otherwise this test
  // would hang.
  EXPECT_TRUE(WaitForFrameAfter(now - 1, kernel::kInfinite));
}

TEST_F(UnitScreenTest, ReaderWaitingInAnotherProcessWakesOnTheNextShow) {
  const uint32_t seen = ScreenFrameNumber();
  // Created before the child is forked, so that the child inherits the handle; this process keeps
  // ownership.
  kernel::UniqueHandle waiting(kernel::CreateEvent(u"", kernel::ResetMode::Manual, false));
  ASSERT_TRUE(waiting);
  const kernel::Handle ready = waiting.get();
  OtherProcess reader([seen, ready] {
    // This tells only that the child is running, not that it already waits. A show landing in
    // between is not lost, because the wait compares with the number taken before the fork.
    kernel::SetEvent(ready);
    if (!WaitForFrameAfter(seen, kMustHappenMs)) return "no frame came";
    return ScreenNow() == Pattern(5) ? "" : "the frame read is not the one shown";
  });
  ASSERT_EQ(kernel::WaitForObject(ready, kMustHappenMs), kernel::kWaitObject0);
  Show(Pattern(5));
  EXPECT_EQ(reader.Answer(), "");
}

// The drawing code's own tests run with no unit: each unit, and no unit, has a screen of its own.
TEST(UnitScreenBinding, EachUnitHasAScreenOfItsOwn) {
  // Held in an optional so that the first unit can end before the second one begins.
  std::optional<kernel::ScopedTestUnit> first(std::in_place);
  ASSERT_TRUE(first->ok());
  Show(Pattern(6));
  first.reset();
  // Ending the unit may leave the process with another unit root, and then there is no unitless
  // screen to check.
  if (fs::UnitRoot().empty()) {
    EXPECT_NE(ScreenNow(), Pattern(6)) << "a process with no unit has a screen of its own";
  }

  kernel::ScopedTestUnit second;
  ASSERT_TRUE(second.ok());
  EXPECT_EQ(ScreenNow(), std::vector<uint16_t>(pixbase::kScreenPixels, 0)) << "a new unit's screen is black";
  EXPECT_EQ(ScreenFrameNumber(), 0u);
}

}  // namespace
}  // namespace pixbase_test
