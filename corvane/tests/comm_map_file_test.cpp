// The launcher's "CommMapFile": made by the launcher, or found as the microcontroller link left it.
#include "corvane/comm_map_file.h"

#include <gtest/gtest.h>

#include <cstring>

#include "corvane/launcher_shared.h"
#include "platform/kernel/event.h"
#include "platform/kernel/scoped_test_unit.h"
#include "platform/kernel/section.h"
#include "platform/kernel/unique_handle.h"

namespace {

// Checks how OpenCommMapFile sets the launcher's CommMap pointer for each state its name can be
// in: unused, an existing section, another kind of object, or a section that is too small. Each
// test prepares that state first and then makes the call. The launcher's shared state outlives a
// single test, so it is reset before and after each one, the second time while the test's unit
// still exists.
class CommMapFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(unit_.ok());
    ResetLauncherShared();
  }
  void TearDown() override { ResetLauncherShared(); }

 private:
  kernel::ScopedTestUnit unit_;
};

TEST_F(CommMapFileTest, MadeZeroFilledWhenNoneExists) {
  ASSERT_EQ(OpenCommMapFile(), CommMapOpen::Mapped);
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(Launcher().CommMap);
  for (std::size_t i = 0; i < COMM_MAP_BYTES; ++i) ASSERT_EQ(bytes[i], 0) << i;
  kernel::UniqueHandle opened(kernel::OpenSection(COMM_MAP_NAME));
  EXPECT_TRUE(opened) << "it lives on under its name";
}

TEST_F(CommMapFileTest, FrameLeftByTheLinkBeforeTheLauncherIsKept) {
  // Plays the link that ran first. The handle stays open during the test, so the section exists
  // when the launcher looks for it.
  kernel::UniqueHandle link(kernel::CreateSection(COMM_MAP_NAME, COMM_MAP_BYTES));
  auto* view = static_cast<std::uint8_t*>(kernel::MapSection(link.get()));
  ASSERT_NE(view, nullptr);
  const std::uint8_t boot[] = {MCU_UPGRADE_REQUEST_MARK, 0x00};
  std::memcpy(view, boot, sizeof boot);
  ASSERT_EQ(OpenCommMapFile(), CommMapOpen::Mapped);
  // The mark was written at offset 0, where LengthMinusOne lies. Reading it back shows that the
  // existing section was mapped and not zeroed.
  EXPECT_EQ(Launcher().CommMap->McuState.LengthMinusOne, MCU_UPGRADE_REQUEST_MARK);
  kernel::UnmapSection(view);
}

TEST_F(CommMapFileTest, NameTakenByAnotherKindOfObjectFails) {
  kernel::UniqueHandle event(kernel::CreateEvent(COMM_MAP_NAME, kernel::ResetMode::Auto, false));
  ASSERT_TRUE(event);
  // Events and sections share one set of names, so making the section fails before there is
  // anything to map.
  EXPECT_EQ(OpenCommMapFile(), CommMapOpen::CreateFailed);
  EXPECT_EQ(Launcher().CommMap, nullptr);
}

TEST_F(CommMapFileTest, SectionTooSmallIsNotMapped) {
  kernel::UniqueHandle small(kernel::CreateSection(COMM_MAP_NAME, 1024));
  ASSERT_TRUE(small);
  // The section opens under its name, but 1024 bytes cannot hold the full map, so the failure
  // belongs to the mapping step and not to the creation.
  EXPECT_EQ(OpenCommMapFile(), CommMapOpen::MapFailed);
  EXPECT_EQ(Launcher().CommMap, nullptr);
}

}  // namespace
