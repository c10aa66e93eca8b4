/*
 * Draws named images from a small pack into a screen-sized buffer and compares the pixels left
 * there. The fixture builds the pack, loads it into slot 0 and keeps its pixel memory for the
 * whole test. Each draw gets a fresh buffer filled with one background colour, so a pixel that
 * differs from it was written by that draw. The clipping test compares the whole screen with a
 * plain pixel-by-pixel model and then checks the guard memory of the buffer.
 */
#include <climits>
#include <tuple>

#include "platform/pixbase/draw_image.h"
#include "platform/pixbase/draw_modes.h"
#include "platform/pixbase/tests/pack_fixture.h"

namespace {

using pixbase::kScreenHeight;
using pixbase::kScreenWidth;
using namespace pixbase_test;

// Not zero, so a pixel wrongly written as 0 shows up as a change.
constexpr uint16_t kBackground = 0x39E7;

// 7 x 5 numbered opaque pixels.
TestImage Tile() { return NumberedImage("tile", 7, 5); }

// The same pixels with a transparent left column.
TestImage Sprite() {
  std::vector<uint8_t> alpha(35, 255);
  // The alpha is stored row by row, 7 to a row, so this clears the entries 0, 7, 14, 21 and 28.
  for (int y = 0; y < 5; ++y) alpha[size_t(y) * 7] = 0;
  return NumberedImage("sprite", 7, 5, alpha);
}

class DrawImageTest : public UnitRootTest {
 protected:
  void SetUp() override {
    UnitRootTest::SetUp();
    // "dots": one row of alpha 0, 128 and 255.
    pack_ = BuildPack({TestImage{"dots", 3, 1, {0xF800, 0x07E0, 0x001F}, {0, 128, 255}}, Tile(), Sprite()});
    ASSERT_TRUE(LoadPack(pack_, 0, region_));
  }

  BuiltPack pack_;
  // Drawing reads the pixels from this memory, so it has to outlive SetUp and is a member, not a
  // local.
  std::vector<uint16_t> region_;
};

struct ModeCase {
  uint32_t mode;
  uint16_t expected[3];  // the three pixels of "dots" over kBackground
};

TEST_F(DrawImageTest, EachModeHonoursAlphaAsDefined) {
  // Computed with the same channel mix the blend should use, so rounding is part of what is
  // checked. Alpha 255 gets no such mix: the table expects the source colour exactly.
  const uint16_t half = ChannelMix(0x07E0, kBackground, 16);  // alpha 128 is 16 of 32
  const ModeCase cases[] = {
      {0x000, {0xF800, 0x07E0, 0x001F}},       // copy: alpha ignored
      {0x001, {kBackground, 0x07E0, 0x001F}},  // masked: alpha 0 skipped, others opaque
      {0x200, {kBackground, half, 0x001F}},    // blend
      {0x201, {kBackground, half, 0x001F}},    // blend (the mask adds nothing)
      {0x400, {0xF800, 0x07E0, 0x001F}},       // unknown bits are ignored: copy
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode);
    GuardedBuffer buffer(kBackground);
    EXPECT_EQ(DD_DrawUiObject(buffer.data(), 0, u"dots", 100, 200, c.mode), 1);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(buffer.At(100 + i, 200), c.expected[i]) << "pixel " << i;
    // "dots" covers x 100 to 102 in row 200 only; its neighbours to the left, to the right and
    // below must keep the background.
    EXPECT_EQ(buffer.At(99, 200), kBackground);
    EXPECT_EQ(buffer.At(103, 200), kBackground);
    EXPECT_EQ(buffer.At(100, 201), kBackground);
  }
}

TEST_F(DrawImageTest, OpaqueImagesAreCopiedInEveryMode) {
  for (uint32_t mode : {0x000u, 0x001u, 0x200u, 0x201u}) {
    GuardedBuffer buffer(kBackground);
    DD_DrawUiObject(buffer.data(), 0, u"tile", 10, 20, mode);
    EXPECT_EQ(buffer.At(10, 20), Tile().colour[0]) << mode;
    // The last pixel: column 6 of row 4 is entry 4 * 7 + 6 = 34, and it lands at (10 + 6, 20 + 4).
    EXPECT_EQ(buffer.At(16, 24), Tile().colour[34]) << mode;
  }
}

// What drawing an opaque or hard-edged `image` at (x, y) must leave: each image pixel that lands on
// the screen replaces the pixel below (but for alpha 0 when `masked`), and nothing else changes.
std::vector<uint16_t> Expected(const TestImage& image, int x, int y, bool masked) {
  std::vector<uint16_t> screen(pixbase::kScreenPixels, kBackground);
  for (int row = 0; row < image.height; ++row) {
    for (int col = 0; col < image.width; ++col) {
      // Worked out in 64 bits, because INT_MAX plus a column would overflow an int, which is
      // undefined.
      int64_t px = int64_t(x) + col, py = int64_t(y) + row;
      if (px < 0 || py < 0 || px >= kScreenWidth || py >= kScreenHeight) continue;
      size_t i = size_t(row) * image.width + col;
      // The alpha is looked at only when masked, as an image without alpha has an empty vector
      // here.
      if (masked && image.alpha[i] == 0) continue;
      screen[size_t(py) * kScreenWidth + size_t(px)] = image.colour[i];
    }
  }
  return screen;
}

struct Place {
  const char* name;
  int x;
  int y;
  // Whether the image's rectangle meets the screen, which is what the return value tells; it does
  // not promise a visible pixel. At the bottom right corner only the sprite's transparent left
  // column is on the screen, yet the call must return 1.
  bool drawn;
};

TEST_F(DrawImageTest, ClipsAtEveryEdge) {
  // The off-screen places are the nearest ones that miss: at x = -7 the last column, 6, lands on
  // -1, while at -6 it lands on 0 and is drawn. The INT_MIN and INT_MAX places catch overflow in
  // the clipping sums.
  const Place places[] = {
      {"inside", 300, 200, true},
      {"top left corner", 0, 0, true},
      {"past the left edge", -3, 100, true},
      {"past the top edge", 100, -4, true},
      {"past the right edge", kScreenWidth - 2, 100, true},
      {"past the bottom edge", 100, kScreenHeight - 1, true},
      {"over the top left corner", -6, -4, true},
      {"over the bottom right corner", kScreenWidth - 1, kScreenHeight - 1, true},
      {"just off the left", -7, 100, false},
      {"just off the top", 100, -5, false},
      {"just off the right", kScreenWidth, 100, false},
      {"just off the bottom", 100, kScreenHeight, false},
      {"far off, most negative", INT_MIN, INT_MIN, false},
      {"far off, most positive", INT_MAX, INT_MAX, false},
      {"left far off, top inside", INT_MIN, 10, false},
  };
  const TestImage tile = Tile();
  const TestImage sprite = Sprite();
  for (const auto& p : places) {
    SCOPED_TRACE(p.name);
    // The sprite's alpha is 0 or 255 only, so blending it must give what masking gives.
    for (auto [name, image, mode] : {std::tuple{u"tile", &tile, 0x200u}, std::tuple{u"sprite", &sprite, 0x001u},
                                     std::tuple{u"sprite", &sprite, 0x200u}}) {
      GuardedBuffer buffer(kBackground);
      EXPECT_EQ(DD_DrawUiObject(buffer.data(), 0, name, p.x, p.y, mode), p.drawn ? 1 : 0);
      EXPECT_EQ(buffer.Screen(), Expected(*image, p.x, p.y, !image->alpha.empty()));
      // Comparing the screen cannot show a write before or after it; the guard does.
      EXPECT_TRUE(buffer.GuardIntact());
    }
  }
}

TEST_F(DrawImageTest, NoImageDrawsNothing) {
  // The cast gives the null the same type as the names; a bare nullptr would keep the list from
  // having one element type.
  for (const char16_t* name : {u"@", u"", u"missing", static_cast<const char16_t*>(nullptr)}) {
    GuardedBuffer buffer(kBackground);
    EXPECT_EQ(DD_DrawUiObject(buffer.data(), 0, name, 0, 0, 0x200), 0);
    EXPECT_EQ(buffer.Screen(), std::vector<uint16_t>(pixbase::kScreenPixels, kBackground));
  }
  // A missing buffer is refused by the return value even though the image exists.
  EXPECT_EQ(DD_DrawUiObject(nullptr, 0, u"tile", 0, 0, 0x200), 0);
}

TEST_F(DrawImageTest, NamesIgnoreTheCaseOfLetters) {
  GuardedBuffer buffer(kBackground);
  EXPECT_EQ(DD_DrawUiObject(buffer.data(), 0, u"TiLe", 0, 0, 0), 1);
  EXPECT_EQ(buffer.At(0, 0), Tile().colour[0]);
}

}  // namespace
