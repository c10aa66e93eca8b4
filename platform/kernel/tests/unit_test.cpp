/*
 * Takes the process through boot, detach and attach, and checks what outlasts each: a boot drops
 * the objects and handles, a detach keeps them, and another root leads to another unit. Tests that
 * switch the root detach first and put the old root back at the end.
 */
#include <filesystem>
#include <fstream>

#include "platform/fs/unit_root.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/error.h"
#include "platform/kernel/tests/unit_fixture.h"
#include "platform/kernel/unit.h"

namespace kernel::testing {
namespace {

using UnitLifeTest = UnitTest;

TEST_F(UnitLifeTest, BootStartsTheUnitAfresh) {
  UniqueHandle event = NewEvent(u"InitOK", ResetMode::Manual, true);
  ASSERT_TRUE(BootUnit());
  ASSERT_TRUE(RunKeeper());
  EXPECT_EQ(OpenEvent(u"InitOK"), kNoHandle);
  // The owner gives the value up here, so it is not closed later in the new unit.
  EXPECT_FALSE(SetEvent(event.release())) << "handles of the old unit are gone with it";
}

TEST_F(UnitLifeTest, DetachedProcessMeetsTheSameObjectsWhenItAttachesAgain) {
  UniqueHandle event = NewEvent(u"Kept", ResetMode::Manual, true);
  const Handle value = event.release();
  DetachUnit();
  EXPECT_FALSE(IsAttached());
  EXPECT_EQ(WaitForObject(value, 0), kWaitObject0) << "attached again on first use";
  EXPECT_TRUE(IsAttached());
  CloseHandle(value);
}

TEST_F(UnitLifeTest, FirstUseMakesTheUnitOfANewRoot) {
  const std::string other = root() + "/other";
  std::filesystem::create_directories(other);
  DetachUnit();
  fs::SetUnitRoot(other);
  // The process is detached, so this call attaches it and thereby makes the table file checked
  // below.
  UniqueHandle event = NewEvent(u"");
  EXPECT_TRUE(event);
  EXPECT_TRUE(std::filesystem::exists(other + "/run/kernel/objects"));
  DetachUnit();
  fs::SetUnitRoot(root());
}

TEST_F(UnitLifeTest, TableOfAnotherLayoutIsNotUsedUntilABoot) {
  // Detached before the file shrinks, because touching a mapped page past the end of a shortened
  // file raises a bus error.
  DetachUnit();
  const std::string table = root() + "/run/kernel/objects";
  std::filesystem::resize_file(table, 4096);
  EXPECT_FALSE(AttachUnit());
  EXPECT_EQ(CreateEvent(u"", ResetMode::Auto, false), kNoHandle);
  EXPECT_TRUE(BootUnit());
  EXPECT_NE(CreateEvent(u"", ResetMode::Auto, false), kNoHandle);
}

TEST(UnitWithoutRootTest, CallsFailInsteadOfCrashing) {
  const std::string previous = fs::UnitRoot();
  DetachUnit();
  fs::SetUnitRoot("");
  EXPECT_EQ(CreateEvent(u"", ResetMode::Auto, false), kNoHandle);
  EXPECT_EQ(LastError(), kErrorPathNotFound);
  EXPECT_EQ(WaitForObject(1, 0), kWaitFailed);
  Sleep(1);
  fs::SetUnitRoot(previous);
}

}  // namespace
}  // namespace kernel::testing
