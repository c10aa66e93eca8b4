// The five-point calibration from the box's messages and the touches to the area, its answers to
// the box, and the per-phone file of the areas.
#include <fstream>

#include "bluetooth/mirror/hid_area_table.h"
#include "bluetooth/mirror/tests/mirror_fixture.h"
#include "platform/fs/tests/kill_harness.h"
#include "platform/fs/tests/temp_unit_root.h"

namespace bluetooth {
namespace {

using testing::MirrorTest;
using Lines = std::vector<std::string>;

constexpr std::uint32_t DOWN = 1;
// The marks go top left, bottom left, bottom right, top right, then the centre: (100 + 700) / 2 =
// 400 and (100 + 380) / 2 = 240.
constexpr CalibPoint kExample[5] = {{100, 100}, {100, 380}, {700, 380}, {700, 100}, {400, 240}};

std::int32_t Le32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  // The top byte is made unsigned before its shift, since a set high bit would not fit a signed
  // int. The index at + 3 must lie inside the vector.
  return static_cast<std::int32_t>(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
                                   static_cast<std::uint32_t>(bytes[at + 3]) << 24);
}

class CalibrationTest : public MirrorTest {
 protected:
  void SetUp() override {
    MirrorTest::SetUp();
    if (HasFatalFailure()) return;
    // Touches are relayed only with the display and the HID link up, and the address set next is
    // the key under which a finished area is stored.
    LinksUp();
    std::memcpy(Bt().Links.ConnectedAddress, "00112233AABB", 12);
  }

  // The box starts a calibration with the phone's size and its marks' distances.
  void Start(const std::string& size = "NR1080,1920", const std::string& marks = "HJR1080,1920,21") {
    // An empty size leaves out NR, so that a test can run without a phone size. The answers to
    // both messages are thrown away.
    if (!size.empty()) Box(size, 3);
    Box(marks, 4);
    NewLines();
  }

  // The five points, each after the box's prompt and 201 ms after the one before.
  void TouchPoints(const CalibPoint (&points)[5]) {
    for (unsigned i = 0; i < 5; ++i) {
      if (i > 0) {
        // The box's HJ1 to HJ4 each open the next mark. A touch within 200 ms of the accepted one
        // before it is ignored, so 201 is the shortest whole wait that works.
        Box("HJ" + std::to_string(i));
        kernel::AdvanceClock(201);
      }
      Touch(DOWN, points[i].X, points[i].Y);
    }
  }

  std::vector<std::uint8_t> AreaFile() const {
    std::ifstream in(Nand() / "VRN" / "Skin" / "BT_HIDAreaData.dat", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
};

TEST_F(CalibrationTest, TheExampleGivesItsAreaAndStoresIt) {
  Box("NR1080,1920", 3);
  // The last number equals the digit sum of the two distances, 1+0+8+0+1+9+2+0 = 21;
  // TheBoxControlsTheCalibration sends 22 and is refused.
  Box("HJR1080,1920,21", 4);
  EXPECT_EQ(NewLines(), (Lines{ToBox("nrok", 3), ToBox("hjrok", 4)}));
  EXPECT_EQ(Bt().Mirror.Calibrating, 1u);
  TouchPoints(kExample);
  EXPECT_EQ(NewLines(), (Lines{ToBox("hj1"), ToBox("hj2"), ToBox("hj3"), ToBox("hj4"), ToBox("hj5"), ToBox("hjok"),
                               "hh600,280"}));
  const MirrorState& mirror = Bt().Mirror;
  EXPECT_EQ(mirror.Calibrating, 0u);
  EXPECT_EQ(mirror.HidAreaValid, 1u);
  const std::vector<std::uint8_t> file = AreaFile();
  ASSERT_EQ(file.size(), 228u);
  EXPECT_EQ(file[0], 1);
  EXPECT_EQ(std::string(file.begin() + 4, file.begin() + 16), "00112233AABB");
  EXPECT_EQ((std::vector<std::int32_t>{Le32(file, 16), Le32(file, 20), Le32(file, 24), Le32(file, 28)}),
            (std::vector<std::int32_t>{100, 100, 700, 380}));
  // The touches now go to the phone.
  Box("HJOK");
  Touch(DOWN, 100, 100);
  EXPECT_EQ(NewLines(), (Lines{"hd0,0"}));
}

TEST_F(CalibrationTest, TheFifthPointMayLieTenPixelsOffTheCentresNotEleven) {
  struct Case {
    CalibPoint fifth;
    bool holds;
  };
  // The limit holds for each axis by itself and includes 10: 410 and 250 are 10 off 400 and 240,
  // while 411 with an exact y and 229 with an exact x are 11 off.
  for (const Case c : {Case{{410, 250}, true}, Case{{390, 230}, true}, Case{{411, 240}, false}, Case{{400, 229}, false}}) {
    SCOPED_TRACE(std::to_string(c.fifth.X) + "," + std::to_string(c.fifth.Y));
    // These values match no area the touches could give, so a Right of 3 afterwards shows that the
    // failed calibration left it alone.
    Bt().Mirror.HidArea = {1, 2, 3, 4};
    Start();
    CalibPoint points[5] = {kExample[0], kExample[1], kExample[2], kExample[3], c.fifth};
    TouchPoints(points);
    const Lines lines = NewLines();
    // Five prompts come first, so index 5 is the verdict; a good area adds the hh line after it.
    ASSERT_GE(lines.size(), 6u);
    EXPECT_EQ(lines[5], ToBox(c.holds ? "hjok" : "hjerror"));
    if (!c.holds) {
      EXPECT_EQ(Bt().Mirror.HidArea.Right, 3) << "the earlier area is kept";
      EXPECT_EQ(Bt().Calib.Points[0].X, 0) << "the points are cleared";
      EXPECT_EQ(Bt().Calib.CalibStep, 5u);
    }
  }
}

TEST_F(CalibrationTest, AreasThatCannotBeComputedAnswerHjerror) {
  struct Case {
    const char* name;
    std::string size, marks;
  };
  // The first row would divide by a mark distance of 0, the second leaves PhoneWidth and
  // PhoneHeight at 0, and the third scales 600 pixels per unit by 4294967295, far beyond a 32-bit
  // edge.
  for (const Case& c : {Case{"a mark distance of 0", "NR1080,1920", "HJR0,1920,12"},
                        Case{"no phone size", "", "HJR1080,1920,21"},
                        Case{"edges past 32 bits", "NR4294967295,1920", "HJR1,1920,13"}}) {
    SCOPED_TRACE(c.name);
    // The reset removes the phone size left by the row before, or the row without NR would still
    // have one. It also clears the link flags, so they are raised again.
    ResetBtState();
    LinksUp();
    Bt().Mirror.HidArea = {1, 2, 3, 4};
    Start(c.size, c.marks);
    TouchPoints(kExample);
    const Lines lines = NewLines();
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[5], ToBox("hjerror"));
    EXPECT_EQ(Bt().Mirror.HidArea.Right, 3);
  }
}

TEST_F(CalibrationTest, TouchesThatFitNoStepAreIgnored) {
  Start();
  Touch(DOWN, 100, 100);
  EXPECT_EQ(NewLines(), (Lines{ToBox("hj1")}));
  Box("HJ1");
  kernel::AdvanceClock(200);
  Touch(DOWN, 100, 380);  // within 200 ms of the first point
  kernel::AdvanceClock(1);
  Touch(DOWN, 100, 180);  // y only 80 away
  EXPECT_EQ(NewLines(), Lines{});
  EXPECT_EQ(Bt().Mirror.TouchDownValid, 0u);
  // The clock has not moved since the refused touch, so this also shows that a refused touch
  // neither restarts the 200 ms wait nor moves the step on.
  Touch(DOWN, 100, 380);
  EXPECT_EQ(NewLines(), (Lines{ToBox("hj2")}));
  // No prompt from the box for the third mark yet.
  kernel::AdvanceClock(201);
  Touch(DOWN, 700, 380);
  EXPECT_EQ(NewLines(), Lines{});
}

TEST_F(CalibrationTest, APromptIsRepeatedWithTheSendCountUntilTheBoxConfirmsIt) {
  Start();
  Touch(DOWN, 100, 100);
  EXPECT_EQ(Timer(TIMER_PROMPT_REPEAT), 500u);
  OnAppTimer(TIMER_PROMPT_REPEAT);
  OnAppTimer(TIMER_PROMPT_REPEAT);
  // The tag of a prompt is its send count, and the third sending is the last.
  EXPECT_EQ(NewLines(), (Lines{ToBox("hj1", 1), ToBox("hj1", 2), ToBox("hj1", 3)}));
  EXPECT_FALSE(Timer(TIMER_PROMPT_REPEAT));
  Box("HJ1");
  kernel::AdvanceClock(201);
  Touch(DOWN, 100, 380);
  OnAppTimer(TIMER_PROMPT_REPEAT);
  Box("HJ2");
  EXPECT_FALSE(Timer(TIMER_PROMPT_REPEAT)) << "HJ2 confirms the second point";
  EXPECT_EQ(NewLines(), (Lines{ToBox("hj2", 1), ToBox("hj2", 2)}));
}

TEST_F(CalibrationTest, TheBoxControlsTheCalibration) {
  MirrorState& mirror = Bt().Mirror;
  Box("HJR1080,1920,22", 2);
  EXPECT_EQ(NewLines(), (Lines{ToBox("hjrerror", 2)}));
  EXPECT_EQ(mirror.Calibrating, 0u);
  mirror.HidAreaValid = 1;
  Box("NOS", 5);
  EXPECT_EQ(mirror.Calibrating, 1u);
  EXPECT_EQ(mirror.HidAreaValid, 0u);
  Box("NOE", 6);
  EXPECT_EQ(mirror.Calibrating, 0u);
  Box("NOC", 7);
  EXPECT_EQ(mirror.Calibrating, 1u);
  mirror.HidAreaValid = 1;
  Box("NOH", 8);
  EXPECT_EQ(mirror.Calibrating, 0u);
  EXPECT_EQ(mirror.HidAreaValid, 0u);
  Box("HJERROR");
  EXPECT_EQ(mirror.Calibrating, 1u);
  Box("HJOK");
  EXPECT_EQ(mirror.Calibrating, 0u);
  // HJERROR and HJOK switch the calibration without an answer, so just the four NO messages appear
  // here.
  EXPECT_EQ(NewLines(), (Lines{ToBox("nos", 5), ToBox("noe", 6), ToBox("noc", 7), ToBox("noh", 8)}));
}

// The table of areas, without the module: the unit's file alone.
class HidAreaTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetBtState();
    root_.MakeFolder("NandStore/VRN/Skin");
  }

  void Calibrated(const std::string& address, std::int32_t left) {
    std::memcpy(Bt().Links.ConnectedAddress, address.data(), 12);
    Bt().Mirror.HidArea = {left, 0, left + 100, 100};
    StoreHidArea();
  }

  std::string Path() const { return root_.Host("NandStore/VRN/Skin/BT_HIDAreaData.dat"); }

  std::vector<std::uint8_t> File() const {
    std::ifstream in(Path(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  // Ten zeros and two digits make the 12 characters of a record's address as long as i is 0 to 89.
  static std::string Address(int i) { return "0000000000" + std::to_string(10 + i); }

  fs::testing::TempUnitRoot root_;
};

TEST_F(HidAreaTableTest, TheNinthPhonePushesOutTheOldestAndARecalibratedPhoneKeepsItsPlace) {
  for (int i = 1; i <= 9; ++i) Calibrated(Address(i), i);
  std::vector<std::uint8_t> file = File();
  ASSERT_EQ(file.size(), 228u);
  EXPECT_EQ(file[0], 8);
  for (int record = 0; record < 8; ++record) {
    // The newest phone is in front: record 0 holds phone 9 and record 7 holds phone 2, phone 1
    // having been pushed out.
    EXPECT_EQ(std::string(file.begin() + 4 + 28 * record, file.begin() + 16 + 28 * record), Address(9 - record));
  }
  Calibrated(Address(5), 500);
  file = File();
  EXPECT_EQ(file[0], 8);
  // Phone 5 sits at index 9 - 5 = 4, so its record starts at byte 4 + 28 * 4 = 116 and its left
  // edge at 128.
  EXPECT_EQ(std::string(file.begin() + 4 + 28 * 4, file.begin() + 16 + 28 * 4), Address(5));
  EXPECT_EQ(Le32(file, 16 + 28 * 4), 500);
  EXPECT_EQ(std::string(file.begin() + 4, file.begin() + 16), Address(9));
  // Read back at the next start.
  ResetBtState();
  EXPECT_EQ(LoadHidAreas(), 1);
  std::memcpy(Bt().Links.ConnectedAddress, Address(5).data(), 12);
  // The result is the record's place counted from 1, with 0 for a phone that has none.
  EXPECT_EQ(SelectHidArea(), 5);
  EXPECT_EQ(Bt().Mirror.HidArea.Left, 500);
  std::memcpy(Bt().Links.ConnectedAddress, Address(1).data(), 12);
  EXPECT_EQ(SelectHidArea(), 0);
}

TEST_F(HidAreaTableTest, AFileOfAnotherSizeIsDeletedAndACountAboveEightReadAsEight) {
  for (const std::size_t size : {227u, 229u}) {
    std::ofstream(Path(), std::ios::binary) << std::string(size, '\x01');
    EXPECT_EQ(LoadHidAreas(), 0);
    EXPECT_FALSE(std::filesystem::exists(Path())) << size;
    EXPECT_EQ(FindHidAreaRecord(), 0);
  }
  std::string bytes(228, '\0');
  // The count is one more than the table can hold. Loading leaves the 9 in the file, and the next
  // save writes 8.
  bytes[0] = 9;
  for (int record = 0; record < 8; ++record) bytes.replace(4 + 28 * record, 12, Address(record));
  std::ofstream(Path(), std::ios::binary) << bytes;
  EXPECT_EQ(LoadHidAreas(), 1);
  EXPECT_EQ(File(), std::vector<std::uint8_t>(bytes.begin(), bytes.end())) << "the file is kept";
  std::memcpy(Bt().Links.ConnectedAddress, Address(7).data(), 12);
  EXPECT_EQ(FindHidAreaRecord(), 8);
  Calibrated(Address(20), 1);
  EXPECT_EQ(File()[0], 8);
}

// Named as the kill tests are, so that the soak's kill part runs it with its 1000 rounds.
class HidAreaKillTest : public HidAreaTableTest {};

TEST_F(HidAreaKillTest, ASaveKilledMidWriteLeavesTheOldOrTheNewFile) {
  Calibrated(Address(1), 1);
  const fs::testing::FileBytes first = File();
  Calibrated(Address(2), 2);
  const fs::testing::FileBytes second = File();
  fs::testing::ExpectNoDamage({.rounds = fs::testing::KillRounds(50),
                               .seed = 33,
                               .write =
                                   [&](unsigned n) {
                                     // Odd rounds save the one-record image and even rounds the
                                     // two-record one, so consecutive rounds replace the file with
                                     // different contents and a mixture of the two would match
                                     // neither.
                                     std::memcpy(Bt().Calib.HidAreaTable, (n % 2 ? first : second).data(), 228);
                                     SaveHidAreas();
                                   },
                               .check = [&] { return fs::testing::FindFileFault(Path(), {first, second}); }});
}

}  // namespace
}  // namespace bluetooth
