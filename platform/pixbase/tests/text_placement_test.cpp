// Where DD_DrawTexture puts a texture in its rectangle, and what it clips.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/pixbase/font_handle.h"
#include "platform/pixbase/tests/text_test_support.h"
#include "platform/pixbase/text_placement.h"
#include "platform/pixbase/text_texture.h"

namespace pixbase {
namespace {

// The width and height are the texture's; x and y are where its top left corner should land, which
// may lie outside the clip or be negative. The clip alone limits what is drawn.
struct PlaceCase {
  const char* name;
  PixRect rect;
  int placement;
  int width, height;
  int x, y;
  PixRect clip;
  friend void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }
};

class Placement : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(Placement, PositionsAndClipsTheTexture) {
  const PlaceCase& c = GetParam();
  const auto position = PlaceTexture(c.rect, c.placement, c.width, c.height);
  // A refusal gives an empty result, so the test must stop before reading through it.
  ASSERT_TRUE(position);
  EXPECT_EQ(position->x, c.x);
  EXPECT_EQ(position->y, c.y);
  EXPECT_EQ(position->clip.left, c.clip.left);
  EXPECT_EQ(position->clip.top, c.clip.top);
  EXPECT_EQ(position->clip.right, c.clip.right);
  EXPECT_EQ(position->clip.bottom, c.clip.bottom);
}

constexpr PixRect kScreen{0, 0, 800, 480};

// Centring halves the spare space and rounds down, also when it is negative. CentredOddSpare has
// 201 - 50 = 151 to spare, so x = 100 + 75 = 175. CentredWiderThanBox has 50 - 81 = -31, so x =
// 100 - 16 = 84, where rounding towards zero would give 85. CentredPastScreenEdge is centred in
// the whole rectangle, 636 + (172 - 100) / 2 = 672, and only its clip is cut at 800. Right
// alignment centres vertically too.
INSTANTIATE_TEST_SUITE_P(
    Cases, Placement,
    ::testing::Values(
        // A label: its corner at the rectangle's, running on past the nominal 100-pixel box.
        PlaceCase{"CornerLabel", {10, 20, 110, 40}, 0, 150, 28, 10, 20, kScreen},
        PlaceCase{"CornerOffScreen", {-30, -10, 70, 10}, 0, 150, 28, -30, -10, kScreen},
        PlaceCase{"CentredValue", {100, 100, 300, 160}, 1, 50, 28, 175, 116, {100, 100, 300, 160}},
        PlaceCase{"CentredOddSpare", {100, 100, 301, 161}, 1, 50, 28, 175, 116, {100, 100, 301, 161}},
        PlaceCase{"CentredWiderThanBox", {100, 100, 150, 130}, 1, 81, 41, 84, 94, {100, 100, 150, 130}},
        // Tuner's language text 131 in {636, y - 2, 808, y + 44}: the rectangle leaves the screen.
        PlaceCase{"CentredPastScreenEdge", {636, 98, 808, 144}, 1, 100, 28, 672, 107, {636, 98, 800, 144}},
        PlaceCase{"RightAligned", {100, 100, 300, 160}, 2, 50, 28, 250, 116, {100, 100, 300, 160}},
        PlaceCase{"RightWiderThanBox", {0, -50, 100, 10}, 2, 180, 30, -80, -35, {0, 0, 100, 10}},
        PlaceCase{"EmptyRectangle", {50, 50, 50, 50}, 1, 10, 10, 45, 45, {50, 50, 50, 50}}),
    [](const auto& info) { return std::string(info.param.name); });

// Equal edges are no inversion: EmptyRectangle above is accepted, with an empty clip.
TEST(Placement, RefusesUnknownPlacementsAndInvertedRectangles) {
  EXPECT_FALSE(PlaceTexture({0, 0, 100, 100}, 3, 10, 10));
  EXPECT_FALSE(PlaceTexture({0, 0, 100, 100}, -1, 10, 10));
  EXPECT_FALSE(PlaceTexture({100, 0, 0, 100}, kPlaceCentred, 10, 10));
  EXPECT_FALSE(PlaceTexture({0, 100, 100, 0}, kPlaceRight, 10, 10));
  // The corner placement reads only left and top.
  EXPECT_TRUE(PlaceTexture({100, 100, 0, 0}, kPlaceAtCorner, 10, 10));
}

TEST(Placement, ExtremeCoordinatesDoNotOverflow) {
  // The spare height is 5 - 480 = -475, so centring steps below INT32_MIN. The rectangle lies off
  // the screen, and its clip must come out with width 0, not negative.
  const auto far = PlaceTexture({INT32_MAX - 5, INT32_MIN, INT32_MAX, INT32_MIN + 5}, kPlaceRight, 4096, 480);
  ASSERT_TRUE(far);
  EXPECT_EQ(far->clip.right - far->clip.left, 0);
}

// Drawn textures, measured by the pixels they change.
class DrawnTexture : public ::testing::Test {
 protected:
  // White text on the zeroed buffer makes inked pixels differ from the background.
  void SetUp() override { ASSERT_EQ(DD_CreateTexture(u"HHHH", font_.get(), 28, 0x00FFFFFF, kSlot), 1); }
  void TearDown() override { DD_ReleaseAllTexture(); }

  // Each call starts from a fresh buffer, so the box measures this draw alone. It bounds the ink,
  // which can be smaller than the texture.
  test::InkBox Draw(const PixRect& rect, int placement, int expectedResult = 1) {
    buffer_ = test::ScreenBuffer(0x0000);
    EXPECT_EQ(DD_DrawTexture(buffer_.data(), rect, placement, kSlot), expectedResult);
    return test::ChangedPixels(buffer_, 0x0000);
  }

  static constexpr int kSlot = 7;
  // As a member, the font is built before SetUp and destroyed after TearDown, so it outlives the
  // texture made with it.
  ScopedTextFont font_{test::SkinFont(20)};
  std::vector<std::uint16_t> buffer_;
};

TEST_F(DrawnTexture, EachPlacementPutsTheTextWhereItSays) {
  const PixRect box{200, 200, 400, 260};
  const auto corner = Draw(box, kPlaceAtCorner);
  // The ink may begin a few pixels inside the texture, hence a range and not an exact edge.
  EXPECT_GE(corner.left, 200);
  EXPECT_LE(corner.left, 204);
  EXPECT_GE(corner.top, 200);
  EXPECT_LT(corner.bottom, 230);

  const auto centred = Draw(box, kPlaceCentred);
  EXPECT_NEAR((centred.left + centred.right) / 2, 300, 3);
  EXPECT_GT(centred.top, 200);
  EXPECT_LT(centred.bottom, 260);
  EXPECT_GT(centred.top, corner.top + 10) << "not centred vertically";

  const auto right = Draw(box, kPlaceRight);
  EXPECT_LE(right.right, 400);
  EXPECT_GE(right.right, 396);
  // Both placements centre vertically, so the same text has the same top.
  EXPECT_EQ(right.top, centred.top);
}

TEST_F(DrawnTexture, CentredAndRightTextIsClippedToItsRectangle) {
  for (int placement : {kPlaceCentred, kPlaceRight}) {
    const PixRect narrow{300, 100, 320, 140};
    const auto changed = Draw(narrow, placement);
    // An empty box could meet the limits below without any text drawn, so ink is required first.
    EXPECT_GT(changed.pixels, 0) << "placement " << placement;
    EXPECT_GE(changed.left, 300);
    EXPECT_LE(changed.right, 320);
    EXPECT_GE(changed.top, 100);
    EXPECT_LE(changed.bottom, 140);
  }
}

TEST_F(DrawnTexture, CornerTextRunsPastItsNominalBox) {
  const auto changed = Draw({10, 10, 20, 15}, kPlaceAtCorner);
  EXPECT_GT(changed.right, 40);
  EXPECT_GT(changed.bottom, 15);
}

TEST_F(DrawnTexture, TextIsClippedAtTheBufferEdges) {
  struct Edge {
    PixRect rect;
    int placement;
  };
  // Each rectangle crosses a corner of the screen but keeps part of the text on it.
  for (const Edge& edge : {Edge{{780, 470, 880, 500}, kPlaceAtCorner}, Edge{{-40, -15, 60, 13}, kPlaceAtCorner},
                           Edge{{760, 460, 840, 500}, kPlaceCentred}, Edge{{-100, -20, 20, 20}, kPlaceRight}}) {
    const auto changed = Draw(edge.rect, edge.placement);
    EXPECT_GT(changed.pixels, 0) << edge.rect.left << "," << edge.rect.top;
  }
  // Text wholly off the screen is no error: Draw still expects a result of 1, with no pixel
  // changed.
  EXPECT_EQ(Draw({900, 10, 1000, 40}, kPlaceAtCorner).pixels, 0);
  EXPECT_EQ(Draw({10, -100, 100, -50}, kPlaceCentred).pixels, 0);
}

TEST_F(DrawnTexture, BadArgumentsDrawNothing) {
  EXPECT_EQ(Draw({0, 0, 100, 40}, 3, 0).pixels, 0);
  EXPECT_EQ(Draw({100, 0, 0, 40}, kPlaceCentred, 0).pixels, 0);
  // Called directly, because Draw passes a real buffer.
  EXPECT_EQ(DD_DrawTexture(nullptr, {0, 0, 100, 40}, kPlaceAtCorner, kSlot), 0);
}

}  // namespace
}  // namespace pixbase
