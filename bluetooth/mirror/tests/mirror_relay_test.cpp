// The touches and keys on the mirrored phone screen, from the queue to the module's HID lines.
#include "bluetooth/mirror/tests/mirror_fixture.h"

namespace bluetooth {
namespace {

using testing::MirrorTest;
using Lines = std::vector<std::string>;

constexpr std::uint32_t DOWN = 1, MOVE = 2, UP = 3;

class MirrorRelayTest : public MirrorTest {
 protected:
  void SetUp() override {
    MirrorTest::SetUp();
    if (HasFatalFailure()) return;
    LinksUp();
    Bt().Mirror.HidArea = {100, 100, 700, 380};
    Bt().Mirror.HidAreaValid = 1;
  }
};

TEST_F(MirrorRelayTest, AStrokeSendsTheDownThenMovesAfterTheFirstThenTheUp) {
  Touch(DOWN, 400, 240);
  Touch(MOVE, 410, 250);
  Touch(UP, 420, 260);
  EXPECT_EQ(NewLines(), (Lines{"hd300,140", "hm320,160", "hu"})) << "the first move only starts the stroke";
  Touch(DOWN, 400, 240);
  Touch(MOVE, 401, 241);
  Touch(MOVE, 402, 242);
  Touch(MOVE, 403, 243);
  Touch(UP, 404, 244);
  EXPECT_EQ(NewLines(), (Lines{"hd300,140", "hm302,142", "hm303,143", "hm304,144", "hu"}));
}

TEST_F(MirrorRelayTest, PointsAreRelativeToTheAreaAndNotClipped) {
  Touch(DOWN, 100, 100);
  Touch(DOWN, 99, 100);
  Touch(DOWN, 799, 479);
  EXPECT_EQ(NewLines(), (Lines{"hd0,0", "hd-1,0", "hd699,379"}));
  // Far outside the display: computed in 64 bits.
  Bt().Mirror.HidArea = {-2147483647 - 1, 0, 800, 480};
  Touch(DOWN, 2147483647, 0);
  EXPECT_EQ(NewLines(), (Lines{"hd4294967295,0"}));
}

TEST_F(MirrorRelayTest, KeysGoAsHidKeysAndTheHomeKeysReleaseTellsTheBox) {
  for (const std::uint32_t key : {0x1000u, 0x2000u, 0x3000u}) {
    Touch(key + 1);
    Touch(key + 3);
  }
  Touch(0x2000 + 2);  // another state: nothing
  EXPECT_EQ(NewLines(), (Lines{"hk2,1", "hk2,0", "hk1,1", "hk1,0", ToBox("hyhome"), "hk0,1", "hk0,0"}));
  Touch(0x4001);
  EXPECT_EQ(NewLines(), Lines{}) << "the HID link is up already";
  Bt().HidLinkUp = 0;
  Touch(0x4001);
  Touch(0x1001);
  EXPECT_EQ(NewLines(), (Lines{"hc1"})) << "keys other than the connect request need the HID link";
}

TEST_F(MirrorRelayTest, NothingIsRelayedWithoutTheDisplayOrTheHidLink) {
  LinksUp(true, false);
  Touch(DOWN, 400, 240);
  Touch(0x1001);
  Touch(0x4001);
  LinksUp(false, true);
  Touch(DOWN, 400, 240);
  Touch(MOVE, 400, 240);
  Touch(UP, 400, 240);
  EXPECT_EQ(NewLines(), Lines{});
}

TEST_F(MirrorRelayTest, WithoutACalibratedAreaADownOnlyAnswersNor) {
  Bt().Mirror.HidAreaValid = 0;
  Touch(DOWN, 400, 240);
  Touch(MOVE, 410, 240);
  Touch(MOVE, 420, 240);
  Touch(UP, 420, 240);
  EXPECT_EQ(NewLines(), (Lines{ToBox("nor")}));
}

TEST_F(MirrorRelayTest, AMessageOfAnotherLengthIsDroppedAndTheNextIsRelayed) {
  const std::uint32_t shortMessage[2] = {DOWN, 400};
  WriteRaw(shortMessage, sizeof shortMessage);
  EXPECT_EQ(CountDebugLines(u"a mirror box event of 8 bytes is dropped"), 1u);
  Touch(DOWN, 400, 240);
  EXPECT_EQ(NewLines(), (Lines{"hd300,140"}));
}

}  // namespace
}  // namespace bluetooth
