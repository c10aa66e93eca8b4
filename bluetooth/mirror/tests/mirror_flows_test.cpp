// BlueTooth in its own shell against the mirror box behind the simulated module, on the driven
// clock: touches on the queue reach the phone's HID link, a calibration from the box's messages to
// the stored area, and uploads that go wrong as the box makes them.
#include <algorithm>
#include <filesystem>

#include "bluetooth/module/tests/phone_fixture.h"
#include "framework/mirror_box_queue.h"

namespace bluetooth {
namespace {

using testing::Bytes;
using testing::PhoneTest;
using shell_testing::Saw;
using LineList = std::vector<std::string>;

std::string ToBox(const std::string& text, char tag = 1) { return std::string("h#") + tag + text; }

class MirrorFlowTest : public PhoneTest {
 protected:
  void SetUp() override {
    PhoneTest::SetUp();
    std::filesystem::create_directories(std::filesystem::path(unit_.root()) / "NandStore/VRN/Skin");
    ASSERT_NO_FATAL_FAILURE(StartPhone({.pairedPhone = false, .phonebookEntries = 0, .callDelayMs = 0}));
    touches_ = OpenMirrorBoxQueue(kernel::QueueEnd::Write);
    ASSERT_NE(touches_, kernel::kNoHandle);
    seen_ = Lines().size();
  }
  void TearDown() override {
    if (touches_ != kernel::kNoHandle) kernel::CloseHandle(touches_);
    PhoneTest::TearDown();
  }

  void Touch(std::uint32_t event, std::int32_t x = 0, std::int32_t y = 0) {
    const MirrorBoxEvent message{event, x, y};
    ASSERT_TRUE(kernel::WriteQueue(touches_, &message, sizeof message, shell_testing::kMustHappenMs));
  }

  // Waits until the module has received `expected` since the last call, and returns what it did.
  LineList Await(const LineList& expected) {
    PollUntil([&] { return Lines().size() >= seen_ + expected.size(); });
    const LineList got = LinesFrom(seen_);
    seen_ += got.size();
    return got;
  }

  kernel::Handle touches_ = kernel::kNoHandle;
  std::size_t seen_ = 0;
};

TEST_F(MirrorFlowTest, TheBoxCalibratesThePhoneAndTouchesThenMoveItsPointer) {
  // The HID link first: with the display up and the HID link down, the frame poll reports the
  // display down after 300 ms.
  module_.SendBytes("HC1\r\n");
  EXPECT_EQ(Await({"hh800,480"}), (LineList{"hh800,480"}));
  module_.SendBoxMessage("HDMI1", 5);
  EXPECT_EQ(Await({ToBox("nd1", 5)}), (LineList{ToBox("nd1", 5)}));
  Touch(1, 400, 240);
  EXPECT_EQ(Await({ToBox("nor")}), (LineList{ToBox("nor")}));

  module_.Calibrate(1080, 1920, 1080, 1920);
  EXPECT_EQ(Await({ToBox("nrok"), ToBox("hjrok")}), (LineList{ToBox("nrok"), ToBox("hjrok")}));
  const std::pair<int, int> points[] = {{100, 100}, {100, 380}, {700, 380}, {700, 100}, {400, 240}};
  for (unsigned i = 0; i < 4; ++i) {
    Touch(1, points[i].first, points[i].second);
    const std::string prompt = ToBox("hj" + std::to_string(i + 1));
    EXPECT_EQ(Await({prompt}), LineList{prompt});
    // The box shows the next mark (HJn), and the user's next touch comes later than 200 ms.
    ASSERT_TRUE(PollUntil([&] { return Bt().Calib.BoxPrompt == i + 1; }));
    kernel::AdvanceClock(201);
  }
  Touch(1, points[4].first, points[4].second);
  EXPECT_EQ(Await({ToBox("hj5"), ToBox("hjok"), "hh600,280"}), (LineList{ToBox("hj5"), ToBox("hjok"), "hh600,280"}));
  ASSERT_TRUE(PollUntil([] { return Bt().Mirror.Calibrating == 0 && Bt().Calib.CalibStep == 0; })) << "HJOK";

  Touch(1, 400, 240);
  Touch(2, 410, 240);
  Touch(2, 420, 250);
  Touch(3, 430, 260);
  EXPECT_EQ(Await({"hd300,140", "hm320,150", "hm330,160", "hu"}), (LineList{"hd300,140", "hm320,150", "hm330,160", "hu"}));
  EXPECT_EQ(std::filesystem::file_size(std::filesystem::path(unit_.root()) / "NandStore/VRN/Skin/BT_HIDAreaData.dat"),
            228u);
}

TEST_F(MirrorFlowTest, AnUploadThatStopsEndsAfterFiveSecondsWithoutAFrame) {
  module_.Upload(std::vector<std::uint8_t>(3000, 'x'),
                 {.badChecksumFrame = {}, .wrongTotalSum = false, .stopAfterFrame = 1, .noConfirmation = false,
                  .framesAfterAbort = false});
  ASSERT_TRUE(PollUntil([&] {
    const LineList lines = Lines();
    return std::find(lines.begin(), lines.end(), ToBox("upu!")) != lines.end();
  }));
  const std::size_t before = Lines().size();
  const std::uint32_t advanced = AdvanceUntil([&] { return Lines().size() >= before + 2; });
  EXPECT_GE(advanced, 5000u);
  EXPECT_LT(advanced, 6000u);
  EXPECT_EQ(LinesFrom(before), (LineList{"ux", ToBox("upe")}));
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(unit_.root()) / "NandStore/OPP_Upgrade.dfu"));
}

TEST_F(MirrorFlowTest, AnUnconfirmedUploadIsKeptInMemoryAfterTwentySeconds) {
  PutFrame(0x10);  // Setting's main menu in front
  const std::size_t commands = CommandCount();
  module_.Upload(std::vector<std::uint8_t>(2000, 'y'),
                 {.badChecksumFrame = {}, .wrongTotalSum = false, .stopAfterFrame = {}, .noConfirmation = true,
                  .framesAfterAbort = false});
  ASSERT_TRUE(PollUntil([&] {
    const LineList lines = Lines();
    return std::find(lines.begin(), lines.end(), ToBox("upc")) != lines.end();
  }));
  const std::uint32_t advanced = AdvanceUntil([&] { return mcu_.Commands().size() > commands; }, 30000);
  EXPECT_GE(advanced, 20000u);
  EXPECT_LT(advanced, 30000u);
  EXPECT_EQ(CommandsFrom(commands), (std::vector<Bytes>{{0x34, 0x07}}));
  EXPECT_EQ(Bt().ReceivedImageReady, 1u);
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(unit_.root()) / "NandStore/OPP_Upgrade.dfu"));
}

TEST_F(MirrorFlowTest, AFrameWithAWrongChecksumAbortsAndTheFramesAfterItAreDropped) {
  module_.Upload(std::vector<std::uint8_t>(3000, 'z'),
                 {.badChecksumFrame = 2, .wrongTotalSum = false, .stopAfterFrame = {}, .noConfirmation = false,
                  .framesAfterAbort = true});
  ASSERT_TRUE(PollUntil([] { return CountLines(Saw().Copy(), u"an upload data frame without a transfer is dropped") == 1; }));
  const LineList lines = LinesFrom(seen_);
  const LineList tail(lines.end() - 2, lines.end());
  EXPECT_EQ(tail, (LineList{"ux", ToBox("upe")}));
  EXPECT_FALSE(Bt().Upload.UploadBuffer);
}

}  // namespace
}  // namespace bluetooth
