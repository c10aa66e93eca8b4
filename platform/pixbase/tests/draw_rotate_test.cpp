#include "platform/pixbase/draw_image.h"
#include "platform/pixbase/tests/pack_fixture.h"

namespace {

using namespace pixbase_test;

constexpr uint16_t kBackground = 0x0000;
constexpr uint16_t kHand = 0xFFFF;
constexpr uint16_t kTip = 0xF800;

// A clock hand in a 9 x 9 image: a white stroke from the centre up, its top pixel red, the rest
// transparent.
TestImage Hand() {
  TestImage image{"hand", 9, 9, std::vector<uint16_t>(81, 0x1234), std::vector<uint8_t>(81, 0)};
  for (int y = 0; y <= 4; ++y) {
    image.colour[size_t(y) * 9 + 4] = y == 0 ? kTip : kHand;
    image.alpha[size_t(y) * 9 + 4] = 255;
  }
  return image;
}

class DrawRotateTest : public UnitRootTest {
 protected:
  void SetUp() override {
    UnitRootTest::SetUp();
    ASSERT_TRUE(LoadPack(BuildPack({Hand()}), 0, region_));
  }
  std::vector<uint16_t> region_;
};

struct Turn {
  int angle;
  int tipX;  // where the tip lands for a centre at (100, 100)
  int tipY;
};

TEST_F(DrawRotateTest, TurnsClockwiseAboutTheImageCentre) {
  const Turn turns[] = {
      {0, 100, 96}, {90, 104, 100}, {180, 100, 104}, {270, 96, 100}, {-90, 96, 100}, {360, 100, 96}, {450, 104, 100},
  };
  for (const auto& t : turns) {
    SCOPED_TRACE(testing::Message() << t.angle << " degrees");
    GuardedBuffer buffer(kBackground);
    EXPECT_EQ(DD_DrawUiObjectRotate(buffer.data(), u"hand", 100, 100, t.angle, 0), 1);
    EXPECT_EQ(buffer.At(t.tipX, t.tipY), kTip);
    EXPECT_EQ(buffer.At(100, 100), kHand);  // the pivot
    int hand = 0;
    for (uint16_t p : buffer.Screen()) hand += p != kBackground;
    EXPECT_EQ(hand, 5);  // a quarter turn keeps every pixel, and the transparent ones draw nothing
  }
}

TEST_F(DrawRotateTest, AnyAngleKeepsTheHandNearItsLine) {
  GuardedBuffer buffer(kBackground);
  DD_DrawUiObjectRotate(buffer.data(), u"hand", 100, 100, 45, 0);
  // The tip, 4 pixels above the pivot, turned 45 degrees lies about 3 pixels right and 3 up.
  EXPECT_EQ(buffer.At(103, 97), kTip);
  EXPECT_EQ(buffer.At(97, 97), kBackground);
}

TEST_F(DrawRotateTest, ClipsAtTheEdgesAndSkipsMissingImages) {
  for (auto [x, y] : {std::pair{0, 0}, std::pair{799, 479}, std::pair{-3, 240}, std::pair{2000, -2000}}) {
    GuardedBuffer buffer(kBackground);
    DD_DrawUiObjectRotate(buffer.data(), u"hand", x, y, 30, 0);
    EXPECT_TRUE(buffer.GuardIntact());
  }
  GuardedBuffer buffer(kBackground);
  EXPECT_EQ(DD_DrawUiObjectRotate(buffer.data(), u"missing", 100, 100, 0, 0), 0);
  EXPECT_EQ(DD_DrawUiObjectRotate(buffer.data(), u"@", 100, 100, 0, 0), 0);
  EXPECT_EQ(buffer.Screen(), std::vector<uint16_t>(pixbase::kScreenPixels, kBackground));
}

}  // namespace
