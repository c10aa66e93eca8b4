// A booted unit with the real programs: from the radio screen the drawer key opens the drawer, its
// second item the QuickSettingsPanel; a colour theme chosen on tab 3 is saved by the launcher in
// "\NandStore\SysData.dat" and the title band changes colour; a background chosen on tab 1 is saved
// and drawn behind the radio screen. The places are the sample skin's.
#include <chrono>
#include <cstring>
#include <thread>

#include "corvane/tests/boot_fixture.h"
#include "platform/pixbase/screen.h"
#include "platform/pixbase/screen_size.h"

namespace corvane_testing {
namespace {

constexpr int DRAWER_KEY_X = 760, DRAWER_KEY_Y = 40;
constexpr int DISPLAY_ITEM_X = 640, DISPLAY_ITEM_Y = 249;  // the drawer's second row
constexpr int TAB_X = 75, TAB1_Y = 140, TAB3_Y = 332;
constexpr int FOURTH_CELL_X = 531;  // tab 3: theme 3 (blue); tab 1: background 2

class PanelUnitTest : public BootTest {
 protected:
  // The pixels of a band of the screen.
  static std::vector<std::uint16_t> Area(int top, int bottom, int left, int right) {
    pixbase::ScreenLock lock;
    const std::uint16_t* pixels = pixbase::ScreenPixels();
    std::vector<std::uint16_t> area;
    for (int y = top; y < bottom; ++y) {
      const std::uint16_t* row = pixels + static_cast<std::size_t>(y) * pixbase::kScreenWidth;
      area.insert(area.end(), row + left, row + right);
    }
    return area;
  }
  static std::vector<std::uint16_t> TitleBand() { return Area(4, 20, 300, 500); }
  // Where the theme wait's box stands, over the panel's own background (the same in every theme).
  static std::vector<std::uint16_t> WaitBoxArea() { return Area(150, 250, 310, 490); }
  static std::vector<std::uint16_t> OpenBackground() { return Area(300, 340, 620, 800); }  // bare on the radio
  SystemConfig SavedFile() const {
    const Bytes bytes = ReadHostFile(Host("NandStore/SysData.dat"));
    SystemConfig config{};
    if (bytes.size() == sizeof config) std::memcpy(&config, bytes.data(), sizeof config);
    return config;
  }
  // Waits until the file holds what `done` looks for.
  template <typename Condition>
  bool AwaitSaved(Condition done) const {
    const auto deadline = std::chrono::steady_clock::now() + kMustHappen;
    while (!done(SavedFile())) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
  }
  void TapAndWait(int x, int y, const Bytes& command) {
    const std::size_t before = simulator_.Commands().size();
    Tap(x, y);
    ASSERT_TRUE(simulator_.WaitForCommands(before + 1, kMustHappenMs)) << "no command after the tap at " << x << ", " << y;
    EXPECT_EQ(simulator_.Commands()[before].bytes, command);
    ASSERT_TRUE(AwaitMoreFrames(12));  // the slides and fade-ins are over
  }
};

TEST_F(PanelUnitTest, TheDrawerOpensThePanelWhoseThemeAndBackgroundTheLauncherSaves) {
  Boot();
  ASSERT_TRUE(AwaitMainMenu());
  simulator_.SetMode(0x20);
  ASSERT_TRUE(AwaitInFront(u"Tuner"));
  ASSERT_TRUE(AwaitTakesTouches(u"Tuner"));
  ASSERT_TRUE(AwaitMoreFrames(30));
  ASSERT_EQ(SavedFile().ColourIndex, 0u) << "the unit starts red";
  const std::vector<std::uint16_t> redBand = TitleBand();
  const std::vector<std::uint16_t> firstBackground = OpenBackground();

  TapAndWait(DRAWER_KEY_X, DRAWER_KEY_Y, {0x02, 0x07});
  TapAndWait(DISPLAY_ITEM_X, DISPLAY_ITEM_Y, {0x08, 0xFF});
  TapAndWait(TAB_X, TAB3_Y, {0x08, 0xFF});
  const std::vector<std::uint16_t> bare = WaitBoxArea();
  TapAndWait(FOURTH_CELL_X, TAB3_Y, {0x08, 0xFF});
  EXPECT_TRUE(AwaitSaved([](const SystemConfig& c) { return c.ColourIndex == 3; })) << "theme 3 in SysData.dat";
  // The band in the new colours, and the wait's box gone after its 3 s (touches count again).
  const auto deadline = std::chrono::steady_clock::now() + kMustHappen;
  while ((TitleBand() == redBand || WaitBoxArea() != bare) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_NE(TitleBand(), redBand) << "the title band changed colour";
  ASSERT_EQ(WaitBoxArea(), bare) << "the theme wait did not end";

  TapAndWait(TAB_X, TAB1_Y, {0x08, 0xFF});
  TapAndWait(FOURTH_CELL_X, TAB1_Y, {0x08, 0xFF});
  EXPECT_TRUE(AwaitSaved([](const SystemConfig& c) {
    return c.BackgroundIndex == 2 && (c.FlagWord & SYSFLAG_ANIMATED_BACKGROUND) == 0 && c.ColourIndex == 3;
  })) << "background 2 saved, the theme kept";
  // The drawer key twice: the drawer in the panel's place, then the radio alone on the new
  // background.
  TapAndWait(DRAWER_KEY_X, DRAWER_KEY_Y, {0x02, 0x07});
  TapAndWait(DRAWER_KEY_X, DRAWER_KEY_Y, {0x02, 0x07});
  const auto shown = std::chrono::steady_clock::now() + kMustHappen;
  while (OpenBackground() == firstBackground && std::chrono::steady_clock::now() < shown) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_NE(OpenBackground(), firstBackground) << "the radio stands on the background chosen";
}

}  // namespace
}  // namespace corvane_testing
