/*
 * Checks how the unit's free memory is worked out: its size, less a figure set by hand, less the
 * private memory of running processes that count towards it. One test drives the figure alone and
 * one covers the check for suite programs by name. The parameterized test joins the two: it starts
 * a helper under a chosen image name, lets it hold a block of memory, and compares the free memory
 * before, during and after.
 */
#include "platform/kernel/memory_status.h"
#include "platform/kernel/tests/unit_fixture.h"

namespace kernel::testing {
namespace {

constexpr std::uint64_t kMB = 1ull << 20;

using MemoryStatusTest = UnitTest;

// The cases straddle the limit: with 128 MB less one byte in use, 1 byte is left, while a figure
// of 1 << 40 gives 0 instead of wrapping round the unsigned subtraction. The figure itself reads
// back unclamped.
TEST_F(MemoryStatusTest, FreeMemoryIsTheUnitSizeLessTheFigureSet) {
  EXPECT_EQ(GetMemoryStatus().totalPhysical, 128 * kMB);
  struct Case {
    std::uint64_t inUse;
    std::uint64_t available;
  } cases[] = {{0, 128 * kMB}, {100 * kMB, 28 * kMB}, {128 * kMB - 1, 1}, {128 * kMB, 0}, {1ull << 40, 0}};
  for (const Case& c : cases) {
    SetMemoryInUse(c.inUse);
    EXPECT_EQ(MemoryInUse(), c.inUse);
    EXPECT_EQ(GetMemoryStatus().availablePhysical, c.available) << c.inUse;
  }
}

TEST(SuiteProgramTest, TheSevenProgramsIgnoringCase) {
  for (const char* name : {"Corvane.exe", "Setting.exe", "TUNER.EXE", "bluetooth.exe", "Movix.exe", "Demo.exe",
                           "Refitter.exe"}) {
    EXPECT_TRUE(IsSuiteProgram(name)) << name;
  }
  for (const char* name : {"Navi.exe", "Tuner", "Tuner.exe2", ""}) EXPECT_FALSE(IsSuiteProgram(name)) << name;
}

// A process of the unit that holds some memory, measured by what the memory status loses.
struct HoldingCase {
  const char* image;
  const char* command;  // "alloc" (private heap) or "map-section" (a shared section)
  bool platformService;
  // False has two meanings: no drop at all for "alloc", a drop smaller than the block for
  // "map-section".
  bool counts;
};

void PrintTo(const HoldingCase& c, std::ostream* out) { *out << c.image << " " << c.command; }

class MemoryHoldingTest : public UnitTest, public ::testing::WithParamInterface<HoldingCase> {};

TEST_P(MemoryHoldingTest, OnlyPrivateMemoryOfProcessesOutsideTheSuiteCounts) {
  const HoldingCase& c = GetParam();
  constexpr std::uint64_t kHeld = 96;
  SetUnitMemorySize(4096 * kMB);
  const std::uint64_t before = GetMemoryStatus().availablePhysical;
  UniqueHandle ready = NewEvent(u"Ready");
  // Gives "alloc,96,Ready" or "map-section,Held,96,Ready"; only the section needs a name.
  const std::string command = std::string(c.command) + (std::string(c.command) == "alloc" ? "," : ",Held,") +
                              std::to_string(kHeld) + ",Ready";
  ProcessInfo child;
  StartOptions options;
  options.suspended = false;
  options.platformService = c.platformService;
  ASSERT_TRUE(StartHostProcess(InstallChild(c.image), fs::ToUtf16(command), options, &child));
  // The block is sure to be held only once the child has signalled, so the measurement must not
  // move above this wait.
  ASSERT_EQ(WaitForObject(ready.get(), kMustHappenMs), kWaitObject0);
  const std::uint64_t drop = before - GetMemoryStatus().availablePhysical;
  if (c.counts) {
    EXPECT_GE(drop, kHeld * kMB);
  } else if (std::string(c.command) == "alloc") {
    EXPECT_EQ(drop, 0u) << "not counted at all";
  } else {
    EXPECT_LT(drop, kHeld * kMB) << "the section's pages are left out";
  }
  TerminateProcess(child.process, 0);
  AwaitExit(child);
  EXPECT_EQ(GetMemoryStatus().availablePhysical, before) << "an ended process no longer counts";
}

INSTANTIATE_TEST_SUITE_P(Cases, MemoryHoldingTest,
                         ::testing::Values(HoldingCase{"Navi.exe", "alloc", false, true},
                                           HoldingCase{"Tuner.exe", "alloc", false, false},
                                           HoldingCase{"McuSim", "alloc", true, false},
                                           HoldingCase{"Navi.exe", "map-section", false, false}),
                         [](const auto& info) {
                           // GoogleTest needs a distinct name for each case: "Heap",
                           // "HeapOfSuiteProgram" and "Section" among them.
                           return std::string(info.param.command == std::string("alloc") ? "Heap" : "Section") +
                                  (info.param.platformService ? "OfSimulator" : "") +
                                  (IsSuiteProgram(info.param.image) ? "OfSuiteProgram" : "");
                         });

}  // namespace
}  // namespace kernel::testing
