// The OSD layer and the video window over the main screen: what the unit screen shows where.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/pixbase/display_driver.h"
#include "platform/pixbase/font_handle.h"
#include "platform/pixbase/osd_window.h"
#include "platform/pixbase/pak_format.h"
#include "platform/pixbase/rgb565.h"
#include "platform/pixbase/screen.h"
#include "platform/pixbase/screen_layers.h"
#include "platform/pixbase/surfaces.h"
#include "platform/pixbase/tests/pack_fixture.h"
#include "platform/pixbase/tests/unit_fixture.h"

namespace {

using pixbase::kScreenPixels;
using pixbase::kScreenWidth;

// Main screen, video and layer red are three different RGB565 values, so the colour of a single
// pixel tells which of the three lies on top there.
constexpr std::uint16_t kMainColour = 0x001F;   // blue
constexpr std::uint16_t kVideoColour = 0x07E0;  // green

// A palette of grey steps, entry i = i i i, but entry 7 a clear red.
std::array<std::uint32_t, 256> TestPalette() {
  // Entries hold red in bits 16 to 23, so entry 5 is 0x050505 and the clear red 0xFF0000. The text
  // colours passed to OSD_CreateTexture have red in the low byte instead.
  std::array<std::uint32_t, 256> palette{};
  for (std::uint32_t i = 0; i < 256; ++i) palette[i] = i << 16 | i << 8 | i;
  palette[7] = 0xFF0000;
  return palette;
}

// An atlas 800 wide, 20 high: row r, column c holds index (c + r) % 200 + 20, but index 0 in
// columns 0..9, the keyed part.
std::vector<std::uint8_t> AtlasIndexes() {
  std::vector<std::uint8_t> indexes(800 * 20);
  // Outside the keyed columns the indexes run from 20 to 219, apart from the small ones the tests
  // fill with (5, 6, 7, 9), so a copied pixel is never taken for a fill. Adding r shifts each row
  // by one, which shows a copy from the wrong row: (15, 2) holds 37, (15, 3) holds 38.
  for (int r = 0; r < 20; ++r)
    for (int c = 0; c < 800; ++c) indexes[r * 800 + c] = c < 10 ? 0 : static_cast<std::uint8_t>((c + r) % 200 + 20);
  return indexes;
}

// Starts each test with a blue main screen, a green video frame handed over but not running, and
// the atlas loaded as "osd24_1_256". The tests open the layers themselves.
class OsdLayerTest : public pixbase_test::UnitRootTest {
 protected:
  void SetUp() override {
    // The base goes first: it makes the unit's root and skin folder, which LoadPack writes into,
    // and unloads earlier packs.
    UnitRootTest::SetUp();
    pixbase::ResetOsdWindow();
    pixbase_test::BuiltPack pack;
    // The pack is put together by hand because BuildPack makes only RGB565 images, with or without
    // alpha. Index8 takes one byte per pixel, here 800 * 20 = 16000, and dataLength has to be set
    // before the index is encoded.
    pack.data = AtlasIndexes();
    pack.index.entries.push_back({"osd24_1_256", 0, 800, 20, pixbase::PixelFormat::Index8});
    pack.index.dataLength = static_cast<std::uint32_t>(pack.data.size());
    pack.pak = pixbase::EncodePakIndex(pack.index);
    ASSERT_TRUE(LoadPack(pack, 0, region_));
    std::fill_n(DD_GetBufferAddr(), kScreenPixels, kMainColour);
    DD_Show();
    std::vector<std::uint16_t> video(kScreenPixels, kVideoColour);
    ASSERT_TRUE(pixbase::PutVideoFrame(video));
  }
  // Undoes SetUp in reverse. The base unloads the packs while region_, the memory LoadImagePack
  // was given, still exists.
  void TearDown() override {
    pixbase::ResetOsdWindow();
    UnitRootTest::TearDown();
  }

  // Reads one pixel of the composed screen. The lock lasts until the value is read and is gone on
  // return, so no test holds it while it draws or presents.
  static std::uint16_t Shown(int x, int y) {
    pixbase::ScreenLock lock;
    return pixbase::ScreenPixels()[y * kScreenWidth + x];
  }
  static std::uint16_t Grey(int i) { return pixbase::Rgb565(i, i, i); }

  std::vector<std::uint16_t> region_;
  std::array<std::uint32_t, 256> palette_ = TestPalette();
};

TEST_F(OsdLayerTest, LayersComposeInOrderAndTransparentPixelsShowWhatLiesUnder) {
  ASSERT_EQ(OSDWin_init(palette_.data(), "osd24_1_256", 0), 1);
  OSDWin_Clear();
  OSDWin_BrushRect(100, 100, 50, 50, 7);
  // Presenting alone does not make the layer visible; SetShowHardwareWin has to open it as well.
  OSDWin_Show();
  EXPECT_EQ(Shown(120, 120), kMainColour) << "the OSD layer is not up yet";

  // The first argument picks the window, 1 for the OSD and 0 for the video; the second shows or
  // hides it. Opening brings up what was presented earlier, without another OSDWin_Show.
  SetShowHardwareWin(1, 1);
  EXPECT_EQ(Shown(120, 120), pixbase::Rgb565(0xFF, 0, 0));
  EXPECT_EQ(Shown(300, 300), kMainColour) << "transparent OSD shows the main screen";

  // The video needs two conditions, an open window and a running preview. Either alone leaves the
  // main screen in view.
  SetShowHardwareWin(0, 1);
  EXPECT_EQ(Shown(300, 300), kMainColour) << "the video window needs the preview running";
  pixbase::SetVideoRunning(true);
  EXPECT_EQ(Shown(300, 300), kVideoColour);
  EXPECT_EQ(Shown(120, 120), pixbase::Rgb565(0xFF, 0, 0)) << "the OSD lies over the video";

  // The layers go one at a time from the top, so the same pixel turns from red to the video's
  // green and then to the main screen's blue.
  SetShowHardwareWin(1, 0);
  EXPECT_EQ(Shown(120, 120), kVideoColour);
  SetShowHardwareWin(0, 0);
  EXPECT_EQ(Shown(120, 120), kMainColour);
}

TEST_F(OsdLayerTest, DrawingIsSeenOnlyWhenPresentedAndClearMakesTheWindowTransparent) {
  SetShowHardwareWin(1, 1);
  OSDWin_init(palette_.data(), "osd24_1_256", 0);
  OSDWin_BrushRect(0, 0, 800, 480, 7);
  EXPECT_EQ(Shown(400, 240), kMainColour) << "drawn, not presented";
  // Taken after the drawing and right before the presentation, so the difference comes from
  // OSDWin_Show. Only a change is asked for, not a step of one.
  const std::uint32_t before = pixbase::ScreenFrameNumber();
  OSDWin_Show();
  EXPECT_NE(pixbase::ScreenFrameNumber(), before) << "a presentation counts a frame";
  EXPECT_EQ(Shown(400, 240), pixbase::Rgb565(0xFF, 0, 0));
  OSDWin_Clear();
  // OsdWindowIndex reads the window and not the screen, so the clear is seen here before it is
  // presented.
  EXPECT_EQ(pixbase::OsdWindowIndex(400, 240), pixbase::kOsdTransparent);
  OSDWin_Show();
  EXPECT_EQ(Shown(400, 240), kMainColour);
}

// A second presentation after a first one of a red square at (100, 100, 50, 50): what changed in
// between, and what the screen shows then at two places.
struct PresentAgainCase {
  // Becomes the end of the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  // A plain function pointer, so the lambdas can capture nothing and get the fixture's palette as
  // an argument.
  void (*change)(const std::array<std::uint32_t, 256>& palette);
  int x1, y1;
  std::uint16_t colour1;
  int x2, y2;
  std::uint16_t colour2;
};

// What palette entry 7 becomes on the screen: full red in the upper five bits, nothing below.
constexpr std::uint16_t kRed = 0xF800;

// After the first case, each entry changes something between two presentations, so a second one
// that kept outdated pixels of the first would show the wrong colour at one of the places.
const PresentAgainCase kPresentAgainCases[] = {
    {"NothingChanged", [](const auto&) {}, 120, 120, kRed, 300, 300, kMainColour},
    {"ClearedAndDrawnInOtherRows",
     [](const auto&) {
       // Rows 100 to 149 are now empty and rows 300 to 319 are new. Refreshing only the rows that
       // hold drawing now would leave the old square standing.
       OSDWin_Clear();
       OSDWin_BrushRect(300, 300, 20, 20, 5);
     },
     120, 120, kMainColour, 310, 310, pixbase::Rgb565(5, 5, 5)},
    {"ClearedAndDrawnInTheSameRowsElsewhere",
     [](const auto&) {
       // The rows stay in use but the drawing moves to columns 400 to 449, so columns 100 to 149
       // must be given back to the main screen within rows that are still drawn.
       OSDWin_Clear();
       OSDWin_BrushRect(400, 100, 50, 50, 7);
     },
     120, 120, kMainColour, 420, 120, kRed},
    {"KeyedBlockOverTheSquare", [](const auto&) { OSDWin_UiObjectShowX(100u | 0u << 16, 100u | 0u << 16, 20, 5); },
     105, 102, kRed, 115, 102, pixbase::Rgb565(37, 37, 37)},  // the atlas's (15 + 2) % 200 + 20
    {"NewPaletteWithoutDrawing",
     [](const auto& palette) {
       // The window keeps index 7 in the square; only the colour behind it changes. 0x00FF00 is
       // 0x07E0 in RGB565, so the same indexes must come out green.
       std::array<std::uint32_t, 256> green = palette;
       green[7] = 0x00FF00;
       OSDWin_init(green.data(), "osd24_1_256", 0);
     },
     120, 120, 0x07E0, 300, 300, kMainColour},
    {"AnotherProcessPresentedItsLayer",
     [](const auto& palette) {
       // The other process covers the whole screen with entry 5 from its own window. The next
       // OSDWin_Show here must bring back this process's square and its transparent surroundings,
       // even though nothing was drawn here since.
       const std::array<std::uint32_t, 256> copy = palette;
       EXPECT_EQ(pixbase_test::InOtherProcess([copy] {
                   OSDWin_init(copy.data(), "osd24_1_256", 0);
                   OSDWin_Clear();
                   OSDWin_BrushRect(0, 0, 800, 480, 5);
                   OSDWin_Show();
                   return std::string();
                 }),
                 "");
     },
     120, 120, kRed, 300, 300, kMainColour},
};

// WithParamInterface adds just the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one from OsdLayerTest.
class OsdPresentAgainTest : public OsdLayerTest, public ::testing::WithParamInterface<PresentAgainCase> {};

TEST_P(OsdPresentAgainTest, TheScreenShowsTheWindowAsItIsNow) {
  const PresentAgainCase& c = GetParam();
  SetShowHardwareWin(1, 1);
  OSDWin_init(palette_.data(), "osd24_1_256", 0);
  OSDWin_Clear();
  OSDWin_BrushRect(100, 100, 50, 50, 7);
  OSDWin_Show();
  // Stops here if the first presentation failed, since the second would then prove nothing about
  // what changed in between.
  ASSERT_EQ(Shown(120, 120), kRed);
  c.change(palette_);
  OSDWin_Show();
  EXPECT_EQ(Shown(c.x1, c.y1), c.colour1);
  EXPECT_EQ(Shown(c.x2, c.y2), c.colour2);
}

INSTANTIATE_TEST_SUITE_P(Cases, OsdPresentAgainTest, ::testing::ValuesIn(kPresentAgainCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OsdLayerTest, TextDrawnAfterAPresentationIsPresentedAndCleared) {
  SetShowHardwareWin(1, 1);
  OSDWin_init(palette_.data(), "osd24_1_256", 0);
  // Presents an empty window first, so the text lands in rows that have already been on the screen
  // as transparent.
  OSDWin_Clear();
  OSDWin_Show();
  pixbase::FontDescription description{};
  description.height = 40;
  pixbase::SetFaceName(description, u"Tahoma");
  pixbase::ScopedTextFont font(description);
  ASSERT_EQ(OSD_CreateTexture(u"HHHH", font.get(), 40, 0x0000F0, 3), 1);  // red 0xF0: entry 7
  ASSERT_EQ(OSD_DrawTexture(100, 300, 3), 1);
  // Counts pure red among the 100 x 40 pixels from (100, 300), where the text is drawn. The bound
  // of 100 is loose because the exact count depends on the font's glyphs.
  const auto redShown = [] {
    int red = 0;
    for (int y = 300; y < 340; ++y)
      for (int x = 100; x < 200; ++x) red += Shown(x, y) == pixbase::Rgb565(0xFF, 0, 0) ? 1 : 0;
    return red;
  };
  OSDWin_Show();
  EXPECT_GT(redShown(), 100);
  OSDWin_Clear();
  OSDWin_Show();
  EXPECT_EQ(redShown(), 0);
}

// Rows the layer covers wholly, in part (edges inside and at the ends of the composition's
// eight-pixel steps) or not at all, over the running video: each pixel is the layer's where it is
// drawn and the video's beside it.
TEST_F(OsdLayerTest, EachRowShowsTheLayerWhereDrawnAndTheVideoBeside) {
  SetShowHardwareWin(0, 1);
  SetShowHardwareWin(1, 1);
  pixbase::SetVideoRunning(true);
  OSDWin_init(palette_.data(), "osd24_1_256", 0);
  OSDWin_Clear();
  OSDWin_BrushRect(0, 10, 800, 2, 7);    // rows 10, 11 wholly
  // The steps are columns 0..7 and 8..15, so this bar covers the end of one and the start of the
  // next, and neither wholly.
  OSDWin_BrushRect(3, 20, 10, 1, 7);     // columns 3..12, across a step
  OSDWin_BrushRect(792, 30, 8, 1, 7);    // the last step of the row
  OSDWin_BrushRect(0, 40, 1, 1, 7);      // the first pixel alone
  OSDWin_Show();
  constexpr std::uint16_t kRedShown = 0xF800;
  struct Pixel {
    int x, y;
    std::uint16_t colour;
  };
  // Each edge is checked on both sides: 2 and 3, 12 and 13, 791 and 792, 0 and 1, with 7 and 8 for
  // the seam between two steps. Row 50 has no drawing at all.
  const Pixel pixels[] = {
      {0, 10, kRedShown},     {799, 11, kRedShown},  {400, 12, kVideoColour}, {2, 20, kVideoColour},
      {3, 20, kRedShown},     {7, 20, kRedShown},    {8, 20, kRedShown},      {12, 20, kRedShown},
      {13, 20, kVideoColour}, {791, 30, kVideoColour}, {792, 30, kRedShown},  {799, 30, kRedShown},
      {0, 40, kRedShown},     {1, 40, kVideoColour}, {400, 50, kVideoColour},
  };
  for (const Pixel& p : pixels) EXPECT_EQ(Shown(p.x, p.y), p.colour) << p.x << ", " << p.y;
  // The video moves on under the layer: the open rows and the open parts of the others follow it.
  std::vector<std::uint16_t> white(kScreenPixels, 0xFFFF);
  // No OSDWin_Show follows: a new video frame must reach the screen by itself and still leave the
  // layer's pixels on top.
  ASSERT_TRUE(pixbase::PutVideoFrame(white));
  EXPECT_EQ(Shown(400, 50), 0xFFFF);
  EXPECT_EQ(Shown(13, 20), 0xFFFF);
  EXPECT_EQ(Shown(3, 20), kRedShown);
  EXPECT_EQ(Shown(400, 10), kRedShown);
}

TEST_F(OsdLayerTest, BlocksAndFillsAreClippedToTheWindowAndTheAtlas) {
  OSDWin_init(palette_.data(), "osd24_1_256", 0);
  OSDWin_Clear();
  // A fill past the right and bottom edges, one from negative places.
  OSDWin_BrushRect(780, 470, 100, 100, 5);
  EXPECT_EQ(pixbase::OsdWindowIndex(799, 479), 5);
  // Of columns and rows -10 to 9 only 0 to 9 land, which makes (10, 10) the first pixel outside
  // the fill.
  OSDWin_BrushRect(-10, -10, 20, 20, 6);
  EXPECT_EQ(pixbase::OsdWindowIndex(0, 0), 6);
  EXPECT_EQ(pixbase::OsdWindowIndex(10, 10), pixbase::kOsdTransparent);

  // A block of the atlas at (790, 470): only 10 x 10 of it lands, nothing wraps to the next row.
  OSDWin_UiObjectShow(790u | 100u << 16, 470u | 0u << 16, 50, 20);
  // Each packed argument has the window's place in the low half and the atlas's in the high half.
  // Window (795, 475) is therefore atlas (105, 5), index 130. Without clipping, column 805 of row
  // 475 would land at (5, 476).
  EXPECT_EQ(pixbase::OsdWindowIndex(795, 475), (105 + 5) % 200 + 20);
  EXPECT_EQ(pixbase::OsdWindowIndex(5, 476), pixbase::kOsdTransparent) << "no wrap into the next row";
  // A block reaching past the atlas's bottom (20 rows) copies its rows only.
  OSDWin_UiObjectShow(200u | 30u << 16, 200u | 15u << 16, 10, 10);
  // From atlas row 15 only rows 15 to 19 exist, so five of the ten are copied. Window row 204 gets
  // atlas row 19, index 69, and row 205 stays as it was.
  EXPECT_EQ(pixbase::OsdWindowIndex(200, 204), (30 + 19) % 200 + 20);
  EXPECT_EQ(pixbase::OsdWindowIndex(200, 205), pixbase::kOsdTransparent);
}

TEST_F(OsdLayerTest, TheKeyedCopyKeepsTheWindowWhereTheBlockHoldsIndexZero) {
  OSDWin_init(palette_.data(), "osd24_1_256", 0);
  // Index 9 occurs nowhere in the atlas, so a 9 read back later can only be this fill showing
  // through.
  OSDWin_BrushRect(0, 0, 100, 100, 9);
  OSDWin_UiObjectShowX(0u | 0u << 16, 0u | 0u << 16, 20, 5);
  EXPECT_EQ(pixbase::OsdWindowIndex(3, 2), 9) << "index 0 of the block keeps the window";
  EXPECT_EQ(pixbase::OsdWindowIndex(15, 2), (15 + 2) % 200 + 20);
  OSDWin_UiObjectShow(0u | 0u << 16, 0u | 0u << 16, 20, 5);
  EXPECT_EQ(pixbase::OsdWindowIndex(3, 2), 0) << "the plain copy copies index 0 as well";
}

TEST_F(OsdLayerTest, AnAtlasThePackLacksDrawsNoBlocks) {
  // The init succeeds even without its atlas; the lack shows only in the block copies. With the
  // real atlas, (50, 5) would become 75.
  ASSERT_EQ(OSDWin_init(palette_.data(), "no_such_atlas", 0), 1);
  OSDWin_Clear();
  OSDWin_UiObjectShow(0, 0, 100, 10);
  EXPECT_EQ(pixbase::OsdWindowIndex(50, 5), pixbase::kOsdTransparent);
}

TEST_F(OsdLayerTest, TextIsDrawnInThePaletteEntryNearestItsColour) {
  OSDWin_init(palette_.data(), "osd24_1_256", 0);
  OSDWin_Clear();
  pixbase::FontDescription description{};
  description.height = 40;
  pixbase::SetFaceName(description, u"Tahoma");
  pixbase::ScopedTextFont font(description);
  ASSERT_EQ(OSD_CreateTexture(u"HHHH", font.get(), 40, 0x0000F0, 3), 1);  // red 0xF0
  ASSERT_EQ(OSD_DrawTexture(100, 100, 3), 1);
  // Every pixel that is not transparent must be entry 7, so glyph edges may not be smoothed into
  // other entries. From (240, 0, 0), the red entry is 15 away in one channel, closer than any
  // grey.
  int ink = 0, other = 0;
  for (int y = 100; y < 140; ++y)
    for (int x = 100; x < 200; ++x) {
      const std::uint16_t index = pixbase::OsdWindowIndex(x, y);
      if (index == 7) ++ink;
      else if (index != pixbase::kOsdTransparent) ++other;
    }
  EXPECT_GT(ink, 100) << "the red entry draws the glyphs";
  EXPECT_EQ(other, 0);
  OSDWin_ReleaseAllTexture();
  OSDWin_Clear();
  ASSERT_EQ(OSD_DrawTexture(100, 100, 3), 1) << "an empty slot draws nothing";
  EXPECT_EQ(pixbase::OsdWindowIndex(110, 120), pixbase::kOsdTransparent);
  // Slots are numbered from 0, so the slot count itself is the first number out of range and is
  // refused with 0.
  EXPECT_EQ(OSD_CreateTexture(u"x", font.get(), 40, 0, pixbase::kOsdTextureSlots), 0);
}

TEST_F(OsdLayerTest, OsdCloseFromAnotherProcessTakesTheLayerAwayUntilTheNextInit) {
  SetShowHardwareWin(1, 1);
  OSDWin_init(palette_.data(), "osd24_1_256", 0);
  OSDWin_BrushRect(0, 0, 800, 480, 7);
  OSDWin_Show();
  ASSERT_EQ(Shown(10, 10), pixbase::Rgb565(0xFF, 0, 0));
  // The close is made in another process and still acts on the screen here at once, so whether the
  // layer is open is shared between processes. The drawn window stays with this one.
  EXPECT_EQ(pixbase_test::InOtherProcess([] {
              OSD_Close();  // the launcher's close
              return std::string();
            }),
            "");
  EXPECT_EQ(Shown(10, 10), kMainColour);
  OSDWin_Show();
  EXPECT_EQ(Shown(10, 10), kMainColour) << "presented, but the layer is closed";
  // Neither SetShowHardwareWin nor OSDWin_Show is called again: the init alone opens the layer and
  // brings the earlier drawing back.
  OSDWin_init(palette_.data(), "osd24_1_256", 0);
  EXPECT_EQ(Shown(10, 10), pixbase::Rgb565(0xFF, 0, 0)) << "the init opens it again with what was drawn";
}

}  // namespace
