// Screen 5 painted in the test's process as the redraw thread paints it, with the sample skin's
// records: what reaches the unit screen (the bar's fill in the theme colour, nothing on the first
// paint), the texts rendered into the title and percent slots and the boxes they are drawn in, and
// the images drawn (the busy animation, the bar's ends). No image map is mapped here, so the images
// leave no pixels and the fill is seen as the redraw thread paints it, under no end image.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "bluetooth/init_app.h"
#include "bluetooth/tests/main_screen_fixture.h"
#include "bluetooth/upgrade/draw_upgrade_screen.h"
#include "bluetooth/upgrade/upgrade_state.h"
#include "platform/pixbase/background.h"
#include "platform/pixbase/screen.h"
#include "platform/pixbase/surfaces.h"

namespace bluetooth::testing {
namespace {

// The fill colour of each colour theme.
constexpr std::array<std::uint16_t, 6> kThemeFill{0xF820, 0xFAC0, 0x64C0, 0x045F, 0xD81F, 0xFD80};

bool SameRect(const PixRect& a, const PixRect& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

class UpgradeScreenTest : public MainScreenTest {
 protected:
  void SetUp() override {
    MainScreenTest::SetUp();
    ResetUpgradeState();
    DisplayObjects().BackgroundBuffer = Bg_ImageCreateBuffer();  // each paint starts from the background
    DD_Init(1);
    PaintScreen5();  // the first paint; the tests look at the later ones
  }
  void TearDown() override {
    ResetUpgradeState();
    MainScreenTest::TearDown();
  }

  // A later paint of screen 5 with the run's figures.
  void PaintWith(std::uint32_t progress, std::uint32_t size, bool done, bool waits = false, std::uint32_t theme = 0) {
    Upgrade().UpgradeProgress = progress;
    Upgrade().UpgradeImageSize = size;
    Upgrade().UpgradeDone = done ? 1 : 0;
    Bt().UpgradeWaitsForCard = waits ? 1 : 0;
    Bt().Config.ColourIndex = theme;
    PaintScreen5();
  }
  void PaintScreen5() {
    draws_.clear();
    Rendered().clear();
    DrawBtUpgradeScreen();
  }

  static std::uint16_t ShownPixel(int x, int y) {
    pixbase::ScreenLock lock;
    return pixbase::ScreenPixels()[static_cast<std::size_t>(y) * pixbase::kScreenWidth + x];
  }
  // The bar's fill row: from the start image's x + 6 to the end image's x + 11, one pixel row of it.
  static const SkinIcon& BarStart() { return Skin().Icons[37]; }
  static int FillRow() { return BarStart().y + 7; }
  static int FillEnd(std::uint32_t percent) { return BarStart().x + static_cast<int>(percent) * 453 / 100 + 11; }
  static bool FillShown(int x, std::uint16_t colour) { return ShownPixel(x, FillRow()) == colour; }

  // Draws of any of the sixteen busy images.
  std::size_t BusyDraws() const {
    std::size_t count = 0;
    for (int k = 0; k < 16; ++k) count += DrawnFlash(Skin().Flashes[static_cast<std::size_t>(4 + k / 6)], k % 6);
    return count;
  }
  std::size_t BarDraws() const { return DrawnIcon(Skin().Icons[36]) + DrawnIcon(Skin().Icons[37]); }
};

TEST_F(UpgradeScreenTest, TheFirstPaintRendersTheTitleAndShowsNothing) {
  PaintWith(0, 0, false);  // a picture on the unit screen
  const std::uint32_t frame = pixbase::ScreenFrameNumber();
  Bt().ScreenDrawn = 0;
  Bt().RedrawFlag = 0;
  PaintScreen5();
  EXPECT_EQ(pixbase::ScreenFrameNumber(), frame) << "the first paint shows nothing";
  EXPECT_EQ(TextOf(SLOT_UPGRADE_TITLE), u"Upgrade BT");
  EXPECT_FALSE(RenderedInto(SLOT_UPGRADE_TEXT));
  EXPECT_EQ(Bt().ScreenDrawn, 1u);
  EXPECT_EQ(Bt().RedrawFlag, 1u) << "the next paint follows at once";
  const SkinText& title = Skin().Texts[1];
  ASSERT_EQ(SlotDraws(SLOT_UPGRADE_TITLE).size(), 1u);
  EXPECT_TRUE(SameRect(SlotDraws(SLOT_UPGRADE_TITLE)[0].rect, TextBox(title.x, title.y - 6, 300, 1)));

  Bt().RedrawFlag = 0;
  PaintScreen5();
  EXPECT_NE(pixbase::ScreenFrameNumber(), frame) << "the later paint shows";
  EXPECT_EQ(Bt().RedrawFlag, 1u) << "the animation goes on";
  EXPECT_EQ(SlotDraws(SLOT_UPGRADE_TITLE).size(), 1u);
}

// The percent text and its box, the bar and the animation as the run goes on or waits for a card.
TEST_F(UpgradeScreenTest, ThePercentTextFollowsTheRunAndTheCardNoticeHasNoBar) {
  struct Case {
    std::uint32_t progress, size;
    bool done, waits;
    std::u16string text;
    std::uint32_t percent;
  };
  const std::array<Case, 6> cases{{
      {0, 0, false, false, u"00%", 0},            // the size is not known yet
      {5, 1000, false, false, u"00%", 0},         // two digits
      {370, 1000, false, false, u"37%", 37},
      {20000, 20016, false, false, u"99%", 99},   // all but the suffix sent: not done yet
      {20016, 20016, true, false, u"100%", 100},  // after success
      {0, 0, false, true, u"Please insert the SD card !", 0},
  }};
  const SkinText& box = Skin().Texts[14];
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
    PaintWith(c.progress, c.size, c.done, c.waits);
    EXPECT_EQ(TextOf(SLOT_UPGRADE_TEXT), c.text);
    EXPECT_EQ(Upgrade().UpgradePercent, c.percent);
    ASSERT_EQ(SlotDraws(SLOT_UPGRADE_TEXT).size(), 1u);
    EXPECT_TRUE(SameRect(SlotDraws(SLOT_UPGRADE_TEXT)[0].rect, TextBox(box.x, box.y, c.waits ? 324 : 204, 14)));
    EXPECT_EQ(SlotDraws(SLOT_UPGRADE_TEXT)[0].mode, 1);
    EXPECT_EQ(BarDraws(), c.waits ? 0u : 2u);
    EXPECT_EQ(DrawnIcon(Skin().Icons[21]), c.waits ? 0u : 1u) << "the busy box";
    EXPECT_EQ(BusyDraws(), c.waits ? 0u : 1u);
    EXPECT_EQ(Drawn(Skin().Icons[38].Name, FillEnd(c.percent) - 11, Skin().Icons[38].y), c.waits ? 0u : 1u);
    EXPECT_EQ(FillShown(FillEnd(c.percent) - 1, kThemeFill[0]), !c.waits) << "the fill";
    EXPECT_FALSE(FillShown(FillEnd(c.percent), kThemeFill[0])) << "past the fill";
  }
}

// The fill reaches 453 x percent / 100 past the start image, in the colour of the theme; a theme
// past the six colours has no fill.
TEST_F(UpgradeScreenTest, TheBarIsFilledToItsPercentInTheThemeColour) {
  for (std::uint32_t theme = 0; theme <= kThemeFill.size(); ++theme) {
    for (const std::uint32_t percent : {1u, 37u, 100u}) {
      SCOPED_TRACE("theme " + std::to_string(theme) + ", " + std::to_string(percent) + "%");
      PaintWith(percent, 100, false, false, theme);
      const bool filled = theme < kThemeFill.size();
      const std::uint16_t colour = kThemeFill[filled ? theme : 0];
      EXPECT_EQ(FillShown(BarStart().x + 6, colour), filled);
      EXPECT_EQ(FillShown(FillEnd(percent) - 1, colour), filled);
      EXPECT_FALSE(FillShown(FillEnd(percent), colour)) << "past the fill";
      EXPECT_FALSE(FillShown(BarStart().x + 5, colour)) << "before the fill";
      EXPECT_FALSE(ShownPixel(FillEnd(percent) - 1, BarStart().y) == colour) << "above the fill";
      EXPECT_FALSE(ShownPixel(FillEnd(percent) - 1, BarStart().y + 13) == colour) << "below the fill";
    }
  }
}

// Sixteen frames: images 0-5 of FLASH 4 and 5, images 0-3 of FLASH 6, then FLASH 4 again.
TEST_F(UpgradeScreenTest, TheBusyAnimationRunsItsSixteenFrames) {
  const BtSkin& skin = Skin();
  for (int frame = 0; frame < 17; ++frame) {
    SCOPED_TRACE(frame);
    const int k = frame % 16;
    PaintWith(10, 100, false);
    EXPECT_EQ(DrawnFlash(skin.Flashes[static_cast<std::size_t>(4 + k / 6)], k % 6), 1u);
    EXPECT_EQ(BusyDraws(), 1u) << "one busy image a frame";
  }
  PaintWith(0, 0, false, true);
  EXPECT_EQ(BusyDraws(), 0u) << "no animation while the card is awaited";
  PaintWith(10, 100, false);
  EXPECT_EQ(DrawnFlash(skin.Flashes[4], 1), 1u) << "the animation goes on where it was";
}

}  // namespace
}  // namespace bluetooth::testing
