// A frame's ModeCode picks Setting's screen and refreshes the StatusBlock fields and per-screen data
// of its row; the codes without a row refresh nothing and keep the screen.
#include "setting/frame_intake.h"

#include "setting/tests/setting_fixture.h"

namespace setting_testing {
namespace {

using namespace setting;

// Each test builds a frame with Frame(), hands it to OnFrame() and reads back the shared state:
// Screens() for the screen and its flags, Status() for the common fields, Data() for the
// per-screen bytes. Unless a test says otherwise, byte n of a frame holds n, and a third argument
// to Frame() is added to that, so an expected value also names the byte it came from. The state
// outlives a frame: later frames in a test meet what earlier ones left, and the table tests call
// ResetAll() before each row.
class SettingFrameIntakeTest : public SettingTest {};

TEST_F(SettingFrameIntakeTest, EachModeCodeShowsItsScreen) {
  struct Case {
    ModeCode code;
    std::uint8_t flags30;        // frame byte 30
    std::uint8_t levelRequest;   // LevelPageRequest before the frame
    std::uint32_t screen;        // after it
    bool refreshes;              // the row asks for a paint and refreshes fields
  } cases[] = {
      {0x10, 0x00, 0, SCREEN_MAIN_MENU, true},
      {0x16, 0x00, 0, SCREEN_VERSION_INFO, true},
      {0x18, 0x00, 0, SCREEN_LANGUAGE, true},
      {0x60, 0x00, 0, SCREEN_GENERAL, true},
      {0x60, 0x00, 1, SCREEN_LEVEL, true},
      {0x62, 0x00, 1, SCREEN_EQ, true},
      {0x63, 0x00, 0, SCREEN_CARD_PROGRAMS, true},
      {0x64, 0x00, 0, SCREEN_SOUND_POSITION, true},
      {0x64, 0x20, 0, SCREEN_SOUND_DELAY, true},
      {0x65, 0x20, 0, SCREEN_SUBWOOFER, true},
      {0x66, 0x00, 0, SCREEN_SOUND_POSITION, true},
      {0x66, 0x20, 0, SCREEN_SOUND_DELAY, true},
      {0x67, 0x00, 0, SCREEN_SOUND_CHOICE, true},
      {0x68, 0x00, 0, SCREEN_MARKED_KEYS, true},
      {0x69, 0x00, 0, SCREEN_OPTION_LIST, true},
      {0xFA, 0x00, 0, SCREEN_HIDDEN, true},
      // No row: the screen before (the EQ screen) stays and nothing is refreshed.
      {0x61, 0x20, 1, SCREEN_EQ, false},
      {0x6B, 0x20, 0, SCREEN_EQ, false},
      {0x6C, 0x20, 0, SCREEN_EQ, false},
      {0x90, 0x20, 0, SCREEN_EQ, false},
      {0x20, 0x20, 0, SCREEN_EQ, false},  // Tuner's
      {0x50, 0x20, 0, SCREEN_EQ, false},  // BlueTooth's
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "ModeCode 0x" << std::hex << int{c.code} << " Flags30 0x" << int{c.flags30});
    ResetAll();
    // Starting on the EQ screen makes "kept" visible for the codes without a row. The 0x62 row
    // also ends on SCREEN_EQ, so there RedrawFlag and Minute are what prove that the row ran.
    SetScreen(SCREEN_EQ);
    Screens().RedrawFlag = 0;
    // The request is set on 0x62 and 0x61 as well, to show that both a code with a row and one
    // without clear it.
    Screens().LevelPageRequest = c.levelRequest;
    Status().Minute = 0xEE;
    McuStateRecord frame = Frame(c.code);
    frame[30] = c.flags30;
    OnFrame(frame);
    EXPECT_EQ(Screens().CurrentScreen, c.screen);
    EXPECT_EQ(Screens().CurrentModeCode, c.code);
    EXPECT_EQ(Screens().RedrawFlag, c.refreshes ? 1u : 0u);
    // The 0x16 row asks for a paint, but Minute is not checked for it; the test of the kept fields
    // below shows how little of the common set this row refreshes.
    if (c.code != 0x16) {
      EXPECT_EQ(Status().Minute, c.refreshes ? 8 : 0xEE) << "frame byte 8";
    }
    if (c.code != 0x60) {
      EXPECT_EQ(Screens().LevelPageRequest, 0) << "only 0x60 frames keep the level request";
    }
  }
}

// Two 0x60 frames in a row both show the level page, so showing it does not use the request up.
// The 0x62 frame between clears it, and the next 0x60 frame falls back to the general screen.
TEST_F(SettingFrameIntakeTest, TheLevelRequestHoldsOnlyWhile0x60FramesFollowEachOther) {
  Screens().LevelPageRequest = 1;
  OnFrame(Frame(0x60));
  EXPECT_EQ(Screens().CurrentScreen, SCREEN_LEVEL);
  OnFrame(Frame(0x60));
  EXPECT_EQ(Screens().CurrentScreen, SCREEN_LEVEL);
  OnFrame(Frame(0x62));
  OnFrame(Frame(0x60));
  EXPECT_EQ(Screens().CurrentScreen, SCREEN_GENERAL);
}

TEST_F(SettingFrameIntakeTest, SomeRowsLeaveFieldsOfTheCommonSetAsTheyWere) {
  struct Field {
    const char* name;
    // A pointer to member lets one loop fill and check all the fields by table.
    SharedWord<std::uint8_t> StatusBlock::*field;
    std::size_t frameByte;
  };
  const Field fields[] = {
      {"Flags10", &StatusBlock::Flags10, 10},     {"Flags11", &StatusBlock::Flags11, 11},
      {"EqType", &StatusBlock::EqType, 12},       {"RegionCode", &StatusBlock::RegionCode, 21},
      {"Flags26", &StatusBlock::Flags26, 26},     {"Flags30", &StatusBlock::Flags30, 30},
      {"OverlayByte", &StatusBlock::OverlayByte, 9}, {"FeatureByte", &StatusBlock::FeatureByte, 35},
  };
  struct Case {
    ModeCode code;
    std::vector<std::string> kept;  // the fields above that the row does not refresh
  } cases[] = {
      {0x10, {"EqType", "RegionCode"}},
      {0x62, {"Flags10", "Flags11", "RegionCode", "Flags26"}},
      {0xFA, {"EqType", "Flags30"}},
      {0x18, {"EqType", "Flags26"}},
      {0x60, {"EqType"}},
      {0x69, {"EqType"}},
      {0x16, {"Flags10", "Flags11", "EqType", "RegionCode", "Flags26", "Flags30", "OverlayByte", "FeatureByte"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "ModeCode 0x" << std::hex << int{c.code});
    ResetAll();
    // 0xEE marks a field as untouched. It cannot be mistaken for a refreshed value, since the
    // highest of those is 0x40 + 35 = 0x63.
    for (const Field& f : fields) Status().*f.field = 0xEE;
    OnFrame(Frame(c.code, 256, 0x40));
    for (const Field& f : fields) {
      const bool kept = std::find(c.kept.begin(), c.kept.end(), f.name) != c.kept.end();
      EXPECT_EQ(Status().*f.field, kept ? 0xEE : static_cast<std::uint8_t>(0x40 + f.frameByte)) << f.name;
    }
  }
}

TEST_F(SettingFrameIntakeTest, PerScreenDataComesFromItsFrameBytes) {
  // Byte n of the frames below is n.
  auto bytes = [](auto& block, std::size_t from, std::size_t count) {
    // Widening to int makes a failed comparison print numbers rather than characters.
    std::vector<int> values;
    for (std::size_t i = from; i < from + count; ++i) values.push_back(block[i]);
    return values;
  };
  auto run = [](int first, int count) {
    std::vector<int> values;
    for (int i = 0; i < count; ++i) values.push_back(first + i);
    return values;
  };
  ScreenData& d = Data();
  OnFrame(Frame(0x62));
  EXPECT_EQ(bytes(d.EqData, 0, 6), run(64, 6));
  // Bytes 70 to 74 are skipped: the six values end at byte 69 and the next eleven start at 75.
  EXPECT_EQ(bytes(d.EqData, 6, 11), run(75, 11));
  OnFrame(Frame(0x64));
  EXPECT_EQ(bytes(d.SoundData, 0, 12), (std::vector<int>{64, 65, 66, 67, 68, 69, 74, 75, 76, 77, 78, 79}));
  // Adding 100 tells this frame's bytes from those of the 0x64 frame: byte 64 is now 164 and byte
  // 74 is 174. Both codes write entries 0..5, but each has its own six entries for bytes 74..79.
  OnFrame(Frame(0x66, 256, 100));
  EXPECT_EQ(bytes(d.SoundData, 0, 6), run(164, 6));
  EXPECT_EQ(bytes(d.SoundData, 6, 6), run(74, 6)) << "the 0x64 bytes stay";
  EXPECT_EQ(bytes(d.SoundData, 12, 6), run(174, 6));
  OnFrame(Frame(0x65));
  EXPECT_EQ(bytes(d.SoundChoiceData, 0, 2), run(64, 2));
  OnFrame(Frame(0x67, 256, 1));
  // The first 65 is byte 64 plus 1. Byte 65 would now read 66, so the second 65 is what the 0x65
  // frame left there.
  EXPECT_EQ(bytes(d.SoundChoiceData, 0, 2), (std::vector<int>{65, 65}));
  OnFrame(Frame(0x68));
  EXPECT_EQ(bytes(d.MarkedKeysData, 0, 16), (std::vector<int>{64, 65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75, 76, 84, 85, 86}));
  OnFrame(Frame(0xFA));
  EXPECT_EQ(bytes(d.HiddenData, 0, 8), (std::vector<int>{64, 65, 66, 67, 68, 69, 70, 74}));
  OnFrame(Frame(0x16));
  EXPECT_EQ(bytes(d.VersionTexts[0], 0, 20), run(64, 20));
  EXPECT_EQ(bytes(d.VersionTexts[2], 0, 20), run(104, 20));
  OnFrame(Frame(0x60));
  EXPECT_EQ(bytes(d.GeneralData, 0, 4), (std::vector<int>{64, 67, 194, 195}));
  // The same texts come from other places in a 0x60 frame, 70 bytes further on than in a 0x16
  // frame: 64 + 70 = 134 and 104 + 70 = 174.
  EXPECT_EQ(bytes(d.VersionTexts[0], 0, 20), run(134, 20));
  EXPECT_EQ(bytes(d.VersionTexts[2], 0, 20), run(174, 20));
}

TEST_F(SettingFrameIntakeTest, The0x64And0x66FramesMarkTheSoundPageTextsForRebuilding) {
  McuStateRecord delay66 = Frame(0x66);
  // The 0x20 bit has to be set by hand, because byte 30 of a plain frame is 30 (0x1E), where it is
  // clear.
  delay66[30] = 0x20;
  McuStateRecord delay64 = Frame(0x64);
  delay64[30] = 0x20;
  ScreenState& s = Screens();
  // The variant must start at 1, or the first 0x66 frame would change nothing and mark nothing.
  ASSERT_EQ(s.SoundPageVariant, 1u);
  OnFrame(delay66);
  EXPECT_EQ(s.SoundPageVariant, 0u);
  for (std::size_t i = 0; i < DRAWN_VALUE_CACHE_BYTES; ++i) EXPECT_EQ(s.DrawnValueCache[i], 127) << i;
  for (auto& byte : s.DrawnValueCache) byte = 5;  // the renderer built its texts
  OnFrame(delay66);
  EXPECT_EQ(s.DrawnValueCache[0], 5) << "a second 0x66 frame marks nothing";
  OnFrame(delay64);
  EXPECT_EQ(s.CurrentScreen, SCREEN_SOUND_DELAY);
  EXPECT_EQ(s.SoundPageVariant, 1u);
  // Going back to 0x64 marks the whole cache again, but entry 6 gets a marker of its own, 111.
  for (std::size_t i = 0; i < DRAWN_VALUE_CACHE_BYTES; ++i) EXPECT_EQ(s.DrawnValueCache[i], i == 6 ? 111 : 127) << i;
  // Without the bit the variants only flip.
  for (auto& byte : s.DrawnValueCache) byte = 5;
  OnFrame(Frame(0x64));
  EXPECT_EQ(s.SoundPageVariant, 0u);
  OnFrame(Frame(0x66));
  // With the bit clear the values are the other way round: 0x64 gives 0 and 0x66 gives 1.
  EXPECT_EQ(s.SoundPageVariant, 1u);
  EXPECT_EQ(s.DrawnValueCache[0], 5);
}

TEST_F(SettingFrameIntakeTest, AShortFrameRefreshesOnlyTheFieldsInsideItsLength) {
  Status().FeatureByte = 0xEE;
  Status().Flags30 = 0xEE;
  Status().OverlayByte = 0xEE;
  OnFrame(Frame(0x18, 31));  // bytes 0..30
  EXPECT_EQ(Screens().CurrentScreen, SCREEN_LANGUAGE);
  EXPECT_EQ(Status().OverlayByte, 9);
  // Byte 30 is the last one inside a 31-byte frame, so it is still taken.
  EXPECT_EQ(Status().Flags30, 30);
  EXPECT_EQ(Status().FeatureByte, 0xEE) << "byte 35 lies beyond the frame";
  EXPECT_EQ(LinesWith(u"ReceiveFrameThread --frame of ModeCode 0x18 has 31 bytes, 36 expected"), 1u);

  // A frame long enough for its row gives no line.
  OnFrame(Frame(0x18, 36));
  EXPECT_EQ(Status().FeatureByte, 35);
  // The EQ bytes start at 64, the first index outside a 64-byte frame, so entry 0 keeps its 0.
  OnFrame(Frame(0x62, 64));
  EXPECT_EQ(Data().EqData[0], 0) << "byte 64 lies beyond the frame";
  // The 31-byte and the 64-byte frame gave one line each, the 36-byte frame none.
  EXPECT_EQ(SeenLines().size(), 2u);
}

}  // namespace
}  // namespace setting_testing
