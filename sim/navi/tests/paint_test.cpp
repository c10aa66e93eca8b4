// The map on the unit screen: painted when the window comes to the front, and only then.
#include "platform/pixbase/screen.h"
#include "sim/navi/control_client.h"
#include "sim/navi/map_picture.h"
#include "sim/navi/standin_names.h"
#include "sim/navi/tests/standin_fixture.h"

namespace sim::navi::testing {
namespace {

using PaintTest = StandInTest;

std::uint16_t ScreenAt(int x, int y) {
  pixbase::ScreenLock lock;
  return pixbase::ScreenPixels()[std::size_t(y) * pixbase::kScreenWidth + x];
}

void ExpectMapOnScreen() {
  for (const MapSample& sample : MapSamples()) {
    EXPECT_EQ(ScreenAt(sample.x, sample.y), sample.colour) << sample.what;
  }
}

TEST_F(PaintTest, BroughtToTheFrontAsTheLauncherDoesItPaintsTheMap) {
  StartWithWindow();
  // Foreground with bit 0 of the handle, then topmost and shown, as the navigation start does.
  ASSERT_TRUE(win::MakeForegroundWindow(window() | 1u));
  win::PlaceWindow(window(), win::HWND_TOPMOST, 0, 0, 0, 0, win::SWP_NOMOVE | win::SWP_NOSIZE);
  ASSERT_TRUE(WaitForCount(Count::Paint, 1));
  EXPECT_GE(record().Of(Count::Activation), 1u);
  ExpectMapOnScreen();
}

class PaintOrderTest : public PaintTest {
 protected:
  // Waits until the window thread handled everything posted to it before: a background notice,
  // which paints nothing, posted after them comes after them.
  void SyncWindowThread() {
    const std::uint32_t seen = record().Of(Count::BackgroundMessage);
    ASSERT_TRUE(win::PostMessageTo(window(), win::RegisterMessageName(kBackgroundMessageName), 0, 0));
    ASSERT_TRUE(WaitForCount(Count::BackgroundMessage, seen + 1));
  }
};

TEST_F(PaintOrderTest, NoticesWhileItIsBehindPaintNothing) {
  StartWithWindow();
  const std::uint32_t foreground = win::RegisterMessageName(kForegroundMessageName);
  ASSERT_TRUE(win::PostMessageTo(win::kBroadcast, foreground, 0, 0));
  SyncWindowThread();
  EXPECT_EQ(record().Of(Count::ForegroundMessage), 1u);
  EXPECT_EQ(record().Of(Count::Paint), 0u);
  EXPECT_EQ(ScreenAt(MapSamples()[0].x, MapSamples()[0].y), 0u) << "the screen is as the unit started";

  // In front, the same notice repaints.
  ASSERT_TRUE(win::MakeForegroundWindow(window()));
  SyncWindowThread();
  ASSERT_EQ(record().Of(Count::Paint), 1u) << "the activation's paint";
  ASSERT_TRUE(win::PostMessageTo(win::kBroadcast, foreground, 0, 0));
  EXPECT_TRUE(WaitFor([](const StandInRecord& r) {
    return r.Of(Count::ForegroundMessage) == 2 && r.Of(Count::Paint) == 2;
  }));
  ExpectMapOnScreen();
}

TEST_F(PaintTest, EachActivationRepaints) {
  StartWithWindow();
  for (std::uint32_t round = 1; round <= 3; ++round) {
    ASSERT_TRUE(win::MakeForegroundWindow(window()));
    ASSERT_TRUE(WaitForCount(Count::Paint, round)) << round;
    // Away from it: the foreground goes to no window, as when the launcher shows a suite program.
    win::ShowWindowAs(window(), win::SW_HIDE);
    win::ShowWindowAs(window(), win::SW_SHOWNA);
    ASSERT_NE(win::ForegroundWindow(), window());
  }
  EXPECT_EQ(record().Of(Count::Activation), 3u);
  EXPECT_EQ(record().Of(Count::Paint), 3u);
}

}  // namespace
}  // namespace sim::navi::testing
