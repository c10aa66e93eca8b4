// Memory the stand-in is told to use lowers the unit's free memory, as the launcher's guard reads it.
#include "platform/kernel/memory_status.h"
#include "sim/navi/control_client.h"
#include "sim/navi/tests/standin_fixture.h"

namespace sim::navi::testing {
namespace {

constexpr std::uint64_t kMB = 1ull << 20;
// What the guard ends the navigation program at: free memory at or below 2 MB.
constexpr std::uint64_t kGuardLimit = 2 * kMB;

class MemoryTest : public StandInTest {
 protected:
  void SetUp() override {
    StandInTest::SetUp();
    kernel::SetUnitMemorySize(4096 * kMB);
  }
  static std::uint64_t Free() { return kernel::GetMemoryStatus().availablePhysical; }
};

TEST_F(MemoryTest, HeldMemoryCountsAgainstFreeMemoryUntilGivenBack) {
  StartStandIn();
  const std::uint64_t before = Free();
  struct Step {
    std::uint64_t held;
  } steps[] = {{128 * kMB}, {32 * kMB}, {192 * kMB}, {0}};
  for (const Step& step : steps) {
    const ControlAnswer answer = UseMemory(step.held);
    ASSERT_TRUE(answer.ok) << answer.text;
    EXPECT_EQ(answer.text, std::to_string(step.held));
    EXPECT_EQ(record().memoryHeld, step.held);
    const std::uint64_t free = Free();
    const std::uint64_t drop = before > free ? before - free : 0;
    // The stand-in's own pages move meanwhile (under the sanitizers by several MB); what it holds
    // moves the figure by far more.
    EXPECT_GE(drop + 16 * kMB, step.held) << step.held;
    EXPECT_LE(drop, step.held + 16 * kMB) << step.held;
  }
}

TEST_F(MemoryTest, MemoryGivenAtTheStartIsHeldOnceItIsReady) {
  const kernel::ProcessInfo navi = StartStandIn("--use-memory 96M");
  EXPECT_EQ(record().memoryHeld, 96 * kMB);
  const std::uint64_t withIt = Free();
  ASSERT_TRUE(UseMemory(0).ok);
  EXPECT_GE(Free(), withIt + 80 * kMB);
  ASSERT_TRUE(kernel::TerminateProcess(navi.process, 1));
  AwaitExit(navi);
}

TEST_F(MemoryTest, ItCanPushFreeMemoryToTheGuardsLimitAndLetItRecover) {
  StartStandIn();
  // A unit just big enough: what is in use now, 128 MB the stand-in is to hold, and the guard's
  // 2 MB; the amounts are large beside the stand-in's own drift.
  const std::uint64_t inUse = kernel::GetMemoryStatus().totalPhysical - Free();
  kernel::SetUnitMemorySize(inUse + 128 * kMB + kGuardLimit);
  ASSERT_TRUE(UseMemory(144 * kMB).ok);  // 14 MB past the limit: beyond the drift
  EXPECT_LE(Free(), kGuardLimit);
  ASSERT_TRUE(UseMemory(64 * kMB).ok);
  EXPECT_GT(Free(), kGuardLimit);
}

TEST_F(MemoryTest, AnEndedStandInNoLongerCounts) {
  const kernel::ProcessInfo navi = StartStandIn();
  const std::uint64_t before = Free();
  ASSERT_TRUE(UseMemory(80 * kMB).ok);
  ASSERT_TRUE(Exit(0).ok);
  EXPECT_EQ(AwaitExit(navi), 0u);
  EXPECT_GE(Free() + 4 * kMB, before);
}

}  // namespace
}  // namespace sim::navi::testing
