// The main screen's frame around its views: the McuCommands and module line of every paint, the
// first page and the fade-in of a first paint, and the overlays of later frames.
#include <fstream>

#include "bluetooth/phone/favourites_file.h"
#include "bluetooth/tests/main_screen_fixture.h"
#include "platform/pixbase/screen.h"

namespace bluetooth::testing {
namespace {

constexpr std::uint8_t SOURCE_PHONE_CALL = 8;

class MainFrameTest : public MainScreenTest {
 protected:
  void SetUp() override {
    MainScreenTest::SetUp();
    // With 0x40 set these two bytes render as "12 : 30". The time must not be 0:00, where the
    // indicator of byte 19 is hidden.
    Bt().Status.McuBytes[MCU_CLOCK_HOUR] = 0x40 | 12;
    Bt().Status.McuBytes[MCU_CLOCK_MINUTE] = 30;
    // The level's number, the indicator and the notices share slot 23. At 0xFF byte 19 puts no
    // text there, so a test can expect the slot to be empty.
    Bt().Status.McuBytes[19] = 0xFF;
    Bt().Status.HfState = 1;
  }
};

TEST_F(MainFrameTest, TheLevelShowsItsSegmentsAndNumberOrTheMuteIcon) {
  const BtSkin& skin = Skin();
  // Bit 0x40 marks a level in the low six bits: 0x40 | 25 gives the number 25, and 25 / 63 of 70
  // segments is 27.8, expected as 28. 0xFF also has bit 0x80 yet shows level 63; 0x80 alone shows
  // the mute icon.
  const struct {
    std::uint8_t volume;
    std::size_t segments;
    const char16_t* number;
    std::size_t mute;
  } cases[] = {{0xFF, 70, u"63", 0}, {0x80, 0, nullptr, 1}, {0x00, 0, nullptr, 0}, {0x40 | 25, 28, u"25", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "volume byte " << int{c.volume});
    Bt().Status.McuBytes[MCU_VOLUME_BYTE] = c.volume;
    PaintLater();
    EXPECT_EQ(Drawn(skin.Icons[26].Name), c.segments);
    EXPECT_EQ(DrawnIcon(skin.Icons[25]), c.number ? 1u : 0u);
    EXPECT_EQ(DrawnIcon(skin.Icons[27]), c.mute);
    EXPECT_EQ(TextOf(23), c.number ? std::u16string(c.number) : u"");
    if (c.segments == 70) {
      // Segments lie 6 pixels apart, so the 70th is 6 * 69 = 414 pixels right of the first.
      EXPECT_EQ(Drawn(skin.Icons[26].Name, skin.Icons[25].x + skin.Icons[26].x + 6 * 69, skin.Icons[25].y + skin.Icons[26].y), 1u)
          << "the last segment";
    }
  }
}

TEST_F(MainFrameTest, TheIndicatorShowsByItsLowBitsAndHidesAtMidnight) {
  const BtSkin& skin = Skin();
  Bt().HidLinkUp = 1;
  Bt().MirrorDisplayUp = 1;
  // 0x0B and 0x03 differ in bit 0x08, which picks the flag image with text 62 over icon 32 with
  // text 50. 0x0A lacks bit 0x01: the copied icon 0 stays, but the text and the flag image go.
  Bt().Status.McuBytes[19] = 0x0B;
  PaintLater();
  EXPECT_EQ(Drawn(skin.Flags[9].Name1, skin.Flags[9].x, skin.Flags[9].y), 1u);
  EXPECT_EQ(TextOf(23), Text(62));
  EXPECT_EQ(DrawnCopied(skin.Icons[0]), 1u);
  Bt().Status.McuBytes[19] = 0x03;
  PaintLater();
  EXPECT_EQ(DrawnIcon(skin.Icons[32]), 1u);
  EXPECT_EQ(TextOf(23), Text(50));
  Bt().Status.McuBytes[19] = 0x0A;
  PaintLater();
  EXPECT_EQ(DrawnCopied(skin.Icons[0]), 1u);
  EXPECT_FALSE(RenderedInto(23));
  EXPECT_EQ(Drawn(skin.Flags[9].Name1) + Drawn(skin.Flags[9].Name0), 0u);
  Bt().Status.McuBytes[19] = 0x0B;
  // A plain 0 also drops the 0x40 of the set-up. The same 0x0B that drew above must now draw
  // neither icon 0 nor a text.
  Bt().Status.McuBytes[MCU_CLOCK_HOUR] = 0;
  Bt().Status.McuBytes[MCU_CLOCK_MINUTE] = 0;
  PaintLater();
  EXPECT_EQ(DrawnCopied(skin.Icons[0]), 0u);
  EXPECT_FALSE(RenderedInto(23));
}

TEST_F(MainFrameTest, TheMicrocontrollerNoticesShowTheirTexts) {
  const BtSkin& skin = Skin();
  // 0xF1 to 0xF3 map to texts 57 to 59, so 0xF2 gives 57 + 1 = 58. 0xF4 is the first value past
  // them and must show no icon and no text.
  for (const std::uint8_t notice : {0xF1, 0xF2, 0xF3, 0xF4}) {
    SCOPED_TRACE(int{notice});
    Bt().Status.McuBytes[22] = notice;
    PaintLater();
    const bool shown = notice != 0xF4;
    EXPECT_EQ(DrawnIcon(skin.Icons[28]), shown ? 1u : 0u);
    EXPECT_EQ(TextOf(23), shown ? Text(57 + notice - 0xF1) : u"");
    if (shown) {
      const auto slot = SlotDraws(23);
      ASSERT_EQ(slot.size(), 1u);
      EXPECT_EQ(slot[0].mode, 1);
      EXPECT_EQ(slot[0].rect.top, skin.Icons[28].y + 140);
    }
  }
}

TEST_F(MainFrameTest, TheMirrorNoticeLastsTenLaterFramesOrThreeWithAHighlight) {
  const BtSkin& skin = Skin();
  Bt().HidLinkUp = Bt().DataLinkUp = 1;
  Bt().MirrorDisplayUp = 1;
  Paint();
  for (const std::uint32_t highlight : {0u, 20u}) {
    SCOPED_TRACE(highlight);
    Bt().Pages.MirrorNoticeShown = 1;
    Bt().Pages.MirrorNoticeStep = 0;
    int frames = 0;
    // Twelve paints exceed the longer limit of ten, so the notice is seen to end by itself. The
    // highlight and the pen are set again each time to give every frame the same input.
    for (int i = 0; i < 12; ++i) {
      Bt().Pages.HighlightButton = highlight;
      Bt().PenIsDown = 1;
      Paint();
      if (Drawn(skin.Icons[8].Name, 217, 99) == 1) ++frames;
    }
    EXPECT_EQ(frames, highlight ? 3 : 10);
    EXPECT_EQ(Bt().Pages.MirrorNoticeShown, 0u);
  }
  Bt().Pages.HighlightButton = 0;
  // MirrorNoticeStep is not reset here: a notice raised again after one ran out must still draw.
  // Its flag image appears at the place of Flashes[4], not at its own.
  Bt().Pages.MirrorNoticeShown = 1;
  Paint();
  EXPECT_EQ(Drawn(skin.Flags[9].Name1, skin.Flashes[4].x, skin.Flashes[4].y), 1u);
  EXPECT_EQ(TextOf(24), Text(66));
  EXPECT_EQ(TextOf(25), Text(67));
}

TEST_F(MainFrameTest, AFirstPaintFadesInInFourShowsWithNoOverlayAndALaterFrameShowsOnce) {
  const BtSkin& skin = Skin();
  // The level, the indicator and both notices get their inputs before the first paint, so their
  // absence there is due to the paint being the first.
  Bt().Status.McuBytes[MCU_VOLUME_BYTE] = 0xFF;
  Bt().Status.McuBytes[19] = 0x03;
  Bt().Status.McuBytes[22] = 0xF1;
  Bt().HidLinkUp = Bt().DataLinkUp = 1;
  Bt().MirrorDisplayUp = 1;
  Bt().Pages.MirrorNoticeShown = 1;
  const std::uint32_t before = pixbase::ScreenFrameNumber();
  Paint();
  EXPECT_EQ(pixbase::ScreenFrameNumber() - before, 4u);
  EXPECT_EQ(Bt().ScreenDrawn, 1u);
  for (const SkinIcon* icon : {&skin.Icons[25], &skin.Icons[27], &skin.Icons[28], &skin.Icons[32]}) {
    EXPECT_EQ(DrawnIcon(*icon), 0u) << fs::ToUtf8(icon->Name);
  }
  EXPECT_EQ(Drawn(skin.Icons[8].Name, 217, 99), 0u);
  // The first paint must not use up one of the notice's ten frames.
  EXPECT_EQ(Bt().Pages.MirrorNoticeStep, 0u);
  EXPECT_EQ(TextOf(0), u"12 : 30") << "the clock of a 24-hour display";
  Paint();
  EXPECT_EQ(pixbase::ScreenFrameNumber() - before, 5u);
  EXPECT_EQ(DrawnIcon(skin.Icons[28]), 1u);
  EXPECT_EQ(DrawnIcon(skin.Icons[32]), 1u);
  EXPECT_EQ(Drawn(skin.Icons[26].Name), 70u);
}

TEST_F(MainFrameTest, TheFirstPageFollowsTheLinkState) {
  std::memcpy(Bt().Pages.FavouritesTable[0], "999", 3);
  // Rows are 40 bytes, so "0301" at offset 40 is row 1, and the blank row 0 must replace the "999"
  // set above. The temporary stream closes at the end of the statement, so the file is complete
  // before a paint loads it.
  std::ofstream(std::filesystem::path(unit_.root()) / "NandStore/VRN/Skin/BT_FavorData.dat", std::ios::binary)
      << std::string(40, '\0') + std::string("0301") + std::string(356, '\0');
  Bt().Phonebook.PhonebookState = PhonebookPagesReady;
  Bt().Phonebook.PhonebookPages = 3;
  Bt().Phonebook.PhonebookPageIndex = 1;
  // The high bits of HfState pick the page: 0x40 the phonebook, 0x20 the favourites, neither the
  // dial page. With phonebook page index 1 of 3 the list opens at offset 50.
  const struct {
    std::uint8_t hf;
    std::uint32_t page;
    std::int32_t offset;
  } cases[] = {{0x41, PhonebookPage, 50}, {0x21, FavouritesPage, 7}, {0x01, DialPage, 0}};  // favourites: kept
  for (const auto& c : cases) {
    SCOPED_TRACE(int{c.hf});
    Bt().Status.HfState = c.hf;
    // These leftovers are nonzero so that a reset shows.
    Bt().Pages.ListScrollOffset = 7;
    Bt().Pages.DialLength = 3;
    Bt().Pages.SelectedRow = 27;
    Bt().ListTop = 2;
    Bt().ScreenDrawn = 0;
    Paint();
    EXPECT_EQ(Bt().PhonePage, c.page);
    EXPECT_EQ(Bt().Pages.ListScrollOffset, c.offset);
    EXPECT_EQ(Bt().Pages.DialLength, 0);
    EXPECT_EQ(Bt().Pages.SelectedRow, 0u);
    EXPECT_EQ(Bt().ListTop, 0u);
    EXPECT_EQ(Bt().Pages.LastHfState, c.hf);
  }
  EXPECT_STREQ(Bt().Pages.FavouritesTable[1], "0301") << "the favourites page loaded the file";
  EXPECT_STREQ(Bt().Pages.FavouritesTable[0], "");
  Bt().Phonebook.PhonebookPageIndex = 3;
  Bt().Status.HfState = 0x41;
  Bt().ScreenDrawn = 0;
  Paint();
  EXPECT_EQ(Bt().Pages.ListScrollOffset, 0) << "no later phonebook page";
}

TEST_F(MainFrameTest, APhoneCallSourceWithTheLinkUpEndsTheCallOnEveryPaintButNotWhileDialling) {
  Bt().Status.McuBytes[MCU_SOURCE_TYPE] = SOURCE_PHONE_CALL;
  NewCommands();
  for (int i = 0; i < 3; ++i) Paint();
  const Bytes ends = {0x20, 0x02};
  EXPECT_EQ(NewCommands(), (std::vector<Bytes>{ends, ends, ends}));
  // The source type stays at 8, so the call state alone must hold the command back.
  Bt().Status.CallState = CallOutgoing;
  Paint();
  Paint();
  EXPECT_TRUE(NewCommands().empty());
}

TEST_F(MainFrameTest, TheAudioGoesToThePhoneOnceForEachStretchOfTheActiveCallWithTheBit) {
  Bt().Status.CallState = CallActive;
  Bt().Status.McuStatusFlags = 0x08;
  NewCommands();
  NewLines();
  // Four paints give one command and one module line: the paint acts when the active call and bit
  // 0x08 first meet, not for as long as they last.
  for (int i = 0; i < 4; ++i) Paint();
  const Bytes toPhone = {0x20, 0x03};
  EXPECT_EQ(NewCommands(), std::vector<Bytes>{toPhone});
  EXPECT_EQ(NewLines(), std::vector<std::string>{"ft"});
  // This paint sees the bit clear and ends the stretch, so the next set bit counts as new although
  // the call stayed active.
  Bt().Status.McuStatusFlags = 0;
  Paint();
  Bt().Status.McuStatusFlags = 0x08;
  Paint();
  Paint();
  EXPECT_EQ(NewCommands(), std::vector<Bytes>{toPhone});
  EXPECT_EQ(NewLines(), std::vector<std::string>{"ft"});
}

TEST_F(MainFrameTest, AnIdleCallStateStopsTheCallClockAndTheHangUpNotice) {
  Bt().Links.CallClockArmed = 1;
  Bt().HangupNoticeArmed = 1;
  Bt().Status.CallMinutes = 4;
  Bt().Status.CallSeconds = 5;
  SetBtTimer(TIMER_CALL_CLOCK, 1000);
  SetBtTimer(TIMER_HANGUP_NOTICE, 1000);
  // The repeat timer must stop together with the notice, though no flag of its own is set here.
  SetBtTimer(TIMER_HANGUP_REPEAT, 300);
  Paint();
  EXPECT_EQ(Bt().Links.CallClockArmed, 0u);
  EXPECT_EQ(Bt().HangupNoticeArmed, 0u);
  EXPECT_EQ(Bt().Status.CallMinutes, 0);
  EXPECT_FALSE(Timer(TIMER_CALL_CLOCK));
  EXPECT_FALSE(Timer(TIMER_HANGUP_NOTICE));
  EXPECT_FALSE(Timer(TIMER_HANGUP_REPEAT));
}

}  // namespace
}  // namespace bluetooth::testing
