// The upgrade progress screen: the figures of a transfer in, the percentage, the bar and the end
// texts painted.
#include "tuner/firmware_requests.h"
#include "tuner/upgrade/tests/upgrade_fixture.h"
#include "tuner/upgrade/upgrade_progress.h"

namespace tuner_testing {
namespace {

using tuner::Firmware;

TEST(UpgradeProgressFigures, PercentTextAndBarAreHeldToTheirRange) {
  struct Case {
    std::uint8_t mode;
    std::uint64_t figure, total;
    const char16_t* text;
    std::int32_t bar;
  } cases[] = {
      {0xA1, 57, 230, u"24%", 112},
      {0xA1, 0, 230, u"00%", 0},
      {0xA1, 230, 230, u"100%", 453},
      {0xA1, 300, 230, u"100%", 453},               // beyond the total
      {0xA5, 12345, 100000, u"12.34%", 55},
      {0xA5, 0, 100000, u"00.00%", 0},
      {0xA5, 150000, 100000, u"100.00%", 453},
      {0xA5, 4'000'000'000, 4'100'000'000, u"97.56%", 441},  // B × 453 beyond 32 bits
      {0xA4, 5, 319, u"01%", 7},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(tuner::ProgressText(c.mode, c.figure, c.total), c.text) << c.figure << " of " << c.total;
    EXPECT_EQ(tuner::ProgressBarPixels(c.figure, c.total), c.bar) << c.figure << " of " << c.total;
  }
}

// Paint clears the record first, so the counts below speak of one paint alone; a text kept from an
// earlier paint shows up as 0 renders.
class UpgradeProgressTest : public ServiceScreenTest {
 public:
  static void Paint() {
    Record().Clear();
    tuner::DrawUpgradeProgress();
  }
  static const SkinIcon& Icon(std::size_t index) { return tuner::SkinSectionOf(2).Icons[index]; }
  static std::vector<DrawnImage> Drawn(const SkinIcon& icon) {
    return Record().ImagesNamed(FieldText(icon.Name), tuner::DRAW_BLENDED);
  }
};

TEST_F(UpgradeProgressTest, BlockFiftySevenOfTwoHundredThirtyShowsTwentyFourPercentAndABarOf112Pixels) {
  // The block number lies in bytes 2 and 3, high byte first: 0 and 57 make 57, while 1 and 0 in
  // the next test make 256.
  SendTunerFrame(0xA1, {{2, 0}, {3, 57}});
  Firmware().FirmwareTotal = 230;
  Paint();
  EXPECT_EQ(Record().TextOf(0), u"MCU upgrade");  // entry 100 of the texts
  EXPECT_EQ(Record().TextOf(1), u"24%");
  ASSERT_EQ(Drawn(Icon(9)).size(), 1u);
  // The image's x is 166 plus the bar's pixels: 278 here, 619 for a full bar.
  EXPECT_EQ(Drawn(Icon(9))[0].x, 166 + 112);
  EXPECT_EQ(Drawn(Icon(6)).size(), 1u);
  EXPECT_EQ(tuner::Screens().RedrawFlag.load(), 1u) << "a transfer repaints continuously";
  // The same percentage is not rendered again.
  Paint();
  EXPECT_EQ(Record().RendersOf(1), 0);
}

TEST_F(UpgradeProgressTest, AChunkPositionShowsHundredthsAndAPositionBeyondTheTotalAFullBar) {
  // Bytes 2 to 5 carry the position, high byte first: 0x30 × 256 + 0x39 = 12288 + 57 = 12345.
  SendTunerFrame(0xA5, {{2, 0x00}, {3, 0x00}, {4, 0x30}, {5, 0x39}, {6, 220}});  // 12,345
  Firmware().FirmwareTotal = 100000;
  Paint();
  EXPECT_EQ(Record().TextOf(0), u"Upgrade Bluetooth");
  EXPECT_EQ(Record().TextOf(1), u"12.34%");
  SendTunerFrame(0xA1, {{2, 0x01}, {3, 0x00}});  // block 256 of 230
  Firmware().FirmwareTotal = 230;
  Paint();
  EXPECT_EQ(Record().TextOf(1), u"100%");
  ASSERT_EQ(Drawn(Icon(9)).size(), 1u);
  EXPECT_EQ(Drawn(Icon(9))[0].x, 166 + 453);
}

TEST_F(UpgradeProgressTest, ATransferOfTheOtherImageOnTheSameScreenNamesItsImage) {
  SendTunerFrame(0xA2);
  Paint();
  ASSERT_EQ(Record().TextOf(0), u"MCU upgrade");
  SendTunerFrame(0xA4);
  Paint();
  EXPECT_EQ(Record().TextOf(0), u"Upgrade Bluetooth");
  // 0xA5 continues the transfer that 0xA4 named, so the title made then is kept, whereas the
  // change from 0xA2 to 0xA4 had to replace it.
  SendTunerFrame(0xA5, {{5, 1}, {6, 220}});
  Paint();
  EXPECT_EQ(Record().RendersOf(0), 0) << "the title is rendered once per transfer";
}

// Byte 2 of 0xA6 decides its text: 255 gives the failure, while 100 and 0 both give "OK".
TEST_F(UpgradeProgressTest, TheEndShowsOkOrFailed) {
  struct Case {
    std::uint8_t mode;
    FrameBytes bytes;
    const char16_t* text;
  } cases[] = {
      {0xA2, {}, u"OK"},
      {0xA6, {{2, 255}}, u"Failed"},
      {0xA6, {{2, 100}}, u"OK"},
      {0xA6, {{2, 0}}, u"OK"},
  };
  for (const Case& c : cases) {
    SendTunerFrame(c.mode, c.bytes);
    // The total must not be 0, or no end text is made, as the last test shows.
    Firmware().FirmwareTotal = 8;
    // Cleared after the frame and right before the paint, so that a 1 left by the frame is not
    // taken for the paint's.
    tuner::Screens().RedrawFlag = 0;
    Paint();
    // The plus makes the byte an int; a std::uint8_t would be printed as a character.
    EXPECT_EQ(Record().TextOf(1), c.text) << std::hex << +c.mode;
    EXPECT_EQ(tuner::Screens().RedrawFlag.load(), 0u) << "the end is painted once";
  }
}

TEST_F(UpgradeProgressTest, WithoutATotalOnlyTheTitleAndTheAnimationShow) {
  SendTunerFrame(0xA0);
  Firmware().FirmwareTotal = 0;
  Paint();
  EXPECT_EQ(Record().TextOf(0), u"MCU upgrade");
  EXPECT_EQ(Record().RendersOf(1), 0);
  EXPECT_TRUE(Drawn(Icon(6)).empty());
  EXPECT_TRUE(Drawn(Icon(9)).empty());
  // The animation steps through its sixteen frames, one per paint, at FLASH 5's place from ICON 10.
  const tuner::RadioSection& s2 = tuner::SkinSectionOf(2);
  const int x = Icon(10).x + s2.Flashes[5].x, y = Icon(10).y + s2.Flashes[5].y;
  // Six names per flash: frame 7 is name 1 of FLASH 6, and the last, frame 15, is name 3 of FLASH
  // 7.
  auto frameName = [&](int k) { return std::u16string(FieldText(s2.Flashes[5 + k / 6].Name[k % 6])); };
  for (int paint = 0; paint < 17; ++paint) {
    Paint();
    // Seventeen paints go once round and past the wrap: paint 0 expects frame 2, paint 14 frame 0
    // and paint 16 frame 2 again.
    const int k = (paint + 2) % 16;  // the first paint above drew frame 1
    bool drawn = false;
    for (const DrawnImage& image : Record().Images()) drawn |= image.name == frameName(k) && image.x == x && image.y == y;
    EXPECT_TRUE(drawn) << "frame " << k << " at paint " << paint;
  }
  SendTunerFrame(0xA6, {{2, 100}});
  Paint();
  EXPECT_EQ(Record().RendersOf(1), 0) << "no end text without a total";
}

}  // namespace
}  // namespace tuner_testing
