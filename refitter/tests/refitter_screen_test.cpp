// The progress screen on the unit screen, with the unit clock driven by the test: the first paint,
// the spinner's frames on its 80 ms timer, and the end.
#include "platform/kernel/clock.h"
#include "platform/kernel/mutex.h"
#include "platform/kernel/wait.h"
#include "platform/pixbase/shared_objects.h"
#include "refitter/tests/refitter_fixture.h"

namespace refitter::testing {
namespace {

class RefitterScreenTest : public RefitterTest {
 protected:
  void SetUp() override {
    RefitterTest::SetUp();
    kernel::TakeOverClock();
  }
  void TearDown() override {
    kernel::ReleaseClock();
    RefitterTest::TearDown();
  }
  // The paint on the screen has ended (its timer is armed) once the DrawingMutex is free again.
  static void AwaitPaintDone() {
    const kernel::Handle mutex = G2D_CreateMutex();
    ASSERT_EQ(kernel::WaitForObject(mutex, kernel::kInfinite), kernel::kWaitObject0);
    kernel::ReleaseMutex(mutex);
  }
};

bool ShowsFirstPaint(const Screen& s) {
  // The background where nothing else is drawn, spinner frame 0, white text in the status place.
  for (const auto& [x, y] : {std::pair{5, 5}, {799, 0}, {400, 100}, {20, 470}, {700, 300}}) {
    if (At(s, x, y) != kBackgroundPixels[y * kBackgroundWidth + x]) return false;
  }
  return ShowsSpinnerFrame(s, 0) && CountIn(s, kStatusRect, kWhite) > 20;
}

TEST_F(RefitterScreenTest, TheSpinnerStepsOnEachTickUntilTheWorkerEndsThenTheEndTexts) {
  // A file of 2.5 MB keeps the worker busy past the eight ticks: 500 ms, then two 200 ms pauses.
  vrk::PackageContents contents;
  contents.root = {{"Big.exe", Pattern(0x280000, 5)}};
  unit_.PutPackage(kFixedPackage, contents);
  StartRefitter(0);

  AwaitScreen(ShowsFirstPaint, "the first paint");
  AwaitPaintDone();
  for (int frame : {1, 2, 3, 4, 5, 6, 7, 0}) {
    kernel::AdvanceClock(kSpinnerPeriodMs);
    AwaitScreen([frame](const Screen& s) { return ShowsSpinnerFrame(s, frame); },
                "spinner frame " + std::to_string(frame));
  }
  // The worker wakes at 500 ms; from there the clock runs on in ticks until it has finished.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kBound);
  while (!simulator_.WaitForCommands(1, 0) && std::chrono::steady_clock::now() < deadline) {
    kernel::AdvanceClock(kSpinnerPeriodMs);
    simulator_.WaitForCommands(1, 5);
  }
  ASSERT_EQ(AwaitCommands(1).size(), 1u);
  kernel::AdvanceClock(kSpinnerPeriodMs);
  AwaitScreen([](const Screen& s) { return ShowsEnd(s, true); }, "Upgrade OK !");
  EXPECT_EQ(unit_.Content("NandStore/VRN/Big.exe"), contents.root[0].data);
  // The timer stopped with the end paint: later ticks leave the spinner where it was.
  const Screen end = ScreenNow();
  kernel::AdvanceClock(kSpinnerPeriodMs * 3);
  AwaitPaintDone();
  EXPECT_TRUE(ScreenNow() == end);
}

TEST_F(RefitterScreenTest, NoPackageShowsUpgradeFailedOnTheFirstTickAfterTheWorker) {
  StartRefitter(0);
  AwaitScreen(ShowsFirstPaint, "the first paint");
  AwaitPaintDone();
  kernel::AdvanceClock(500);
  AwaitCommands(1);
  // The worker writes [6B 00] just before it counts as finished: the ticks go on until the end is
  // painted, at the first tick that finds the worker finished.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kBound);
  Screen screen = ScreenNow();
  while (!ShowsEnd(screen, false) && std::chrono::steady_clock::now() < deadline) {
    kernel::AdvanceClock(kSpinnerPeriodMs);
    AwaitPaintDone();
    screen = ScreenNow();
  }
  AwaitScreen([](const Screen& s) { return ShowsEnd(s, false); }, "Upgrade Failed !");
}

}  // namespace
}  // namespace refitter::testing
