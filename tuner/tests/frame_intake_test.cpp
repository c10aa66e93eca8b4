// Frames into Tuner's StatusBlock and screen, taken by its receive thread as the launcher wakes it:
// one frame after another, each with the fields it must leave and the screen it must select.
#include <cstring>
#include <functional>
#include <string>

#include "platform/pixbase/code_page.h"
#include "tuner/radio_texts.h"
#include "tuner/status_block.h"
#include "tuner/tests/tuner_fixture.h"
#include "tuner/tuner_screens.h"
#include "tuner/tuner_start.h"

namespace tuner_testing {
namespace {

using tuner::Screens;
using tuner::Status;

// "name" at frame bytes first.. (8 bytes, zero-padded).
void AddName(FrameBytes& bytes, std::size_t first, const std::string& name) {
  // A name must have at most 8 characters, or it would run into the bytes of the next field.
  for (std::size_t i = 0; i < name.size(); ++i) bytes.push_back({first + i, static_cast<std::uint8_t>(name[i])});
}

// Stops at the first zero or after `units` characters, so a field with no terminator still ends.
std::string Text(const tuner::Byte* field, std::size_t units) {
  std::string text;
  for (std::size_t i = 0; i < units && field[i] != 0; ++i) text += static_cast<char>(field[i].load());
  return text;
}

// Bytes 67 and 68 are the frequency, high byte first, in units of 10 kHz: 0x276A is 10090, or
// 100.90 MHz. The values differ between fields where possible, so that a field filled from the
// wrong byte is noticed.
FrameBytes RadioFrame() {
  FrameBytes bytes = {{7, 0x49}, {8, 30}, {9, 0x8C}, {21, 2}, {28, 0x11}, {29, 0x05}, {64, 3}, {65, 0x21},
                      {66, 2},   {67, 0x27}, {68, 0x6A}, {69, 4}, {71, 10}, {117, 0x42}};
  // Preset frequencies: row 1 from 87.50 MHz, then 100 kHz apart in units of 10 kHz.
  for (std::size_t i = 0; i < 18; ++i) {
    // The 18 presets fill bytes 80 to 115, high byte first; the last is 8750 + 170 = 8920.
    const std::uint16_t f = static_cast<std::uint16_t>(8750 + 10 * i);
    bytes.push_back({80 + 2 * i, static_cast<std::uint8_t>(f >> 8)});
    bytes.push_back({81 + 2 * i, static_cast<std::uint8_t>(f & 0xFF)});
  }
  AddName(bytes, 72, "RADIO 1!");
  // Twelve names of 8 bytes each, in bytes 125 to 220. The other six preset names come in the 0x22
  // frame.
  for (std::size_t k = 0; k < 12; ++k) AddName(bytes, 125 + 8 * k, "Name" + std::to_string(k));
  return bytes;
}

// Its six names start at byte 65, where the radio frame has other fields, so the same bytes mean
// different things by ModeCode.
FrameBytes Band3Frame() {
  FrameBytes bytes = {{9, 0x10}, {21, 3}};
  for (std::size_t k = 0; k < 6; ++k) AddName(bytes, 65 + 8 * k, "Band3-" + std::to_string(k));
  return bytes;
}

// Bytes 64 to 82 each hold their own index minus 60, plus `code`, so a value tells which byte it
// came from: with code 0, byte 77 holds 17. Another code shifts them all, which keeps two media
// frames apart.
FrameBytes MediaFrame(std::uint8_t code) {
  FrameBytes bytes = {{25, 6}, {28, 0x20}, {83, 12}, {84, 9}, {100, 2}};
  for (std::size_t i = 64; i <= 82; ++i) bytes.push_back({i, static_cast<std::uint8_t>(i - 60 + code)});
  return bytes;
}

// One frame with what it must leave behind. The functions run in the order before, bytes, check,
// and only when the loop reaches the case.
struct FrameCase {
  const char* what;
  ModeCode code;
  std::function<FrameBytes()> bytes;
  std::function<void()> before;  // state the receive thread finds
  std::uint32_t screen;
  std::function<void()> check;
};

class TunerFrameIntakeTest : public TunerTest {};

// The cases run in order on one running Tuner and are not independent: what one frame leaves is
// what the next finds. Several checks rely on this to show that a frame leaves foreign fields
// alone, so moving, adding or removing a case can change what later ones expect.
TEST_F(TunerFrameIntakeTest, EachFrameFillsItsFieldsAndSelectsItsScreen) {
  StartShell();
  const FrameCase cases[] = {
      {"radio 0x20", 0x20, RadioFrame, [] {}, tuner::SCREEN_RADIO,
       [] {
         EXPECT_EQ(Status().RadioFrequency.load(), 10090);
         EXPECT_EQ(Status().RadioBand.load(), 2);
         EXPECT_EQ(Status().RadioPreset.load(), 4);
         EXPECT_EQ(Status().RadioMode.load(), 3);
         EXPECT_EQ(Status().RadioRegion.load(), 2);
         EXPECT_EQ(Status().PtyCode.load(), 10);
         EXPECT_EQ(Status().ClockHour.load(), 0x49);
         EXPECT_EQ(Status().VolumeByte.load(), 0x8C);
         EXPECT_EQ(Status().MediaFlags.load(), 0x11);
         EXPECT_EQ(Status().DrawerFlags.load(), 0x05);
         EXPECT_EQ(Status().RadioOptionByte.load(), 0x42);
         EXPECT_EQ(Text(Status().PsName, 9), "RADIO 1!");
         // The name fills all 8 bytes of the frame, so the zero in the ninth unit must come from
         // Tuner.
         EXPECT_EQ(Status().PsName[8].load(), 0) << "terminated";
         EXPECT_EQ(Status().PresetFrequencies[0].load(), 8750);
         EXPECT_EQ(Status().PresetFrequencies[17].load(), 8920);
         for (std::size_t k = 0; k < 12; ++k) EXPECT_EQ(Text(Status().PresetNames[k], 9), "Name" + std::to_string(k));
         EXPECT_EQ(Screens().RedrawFlag.load(), 1u);
       }},
      {"band-3 names 0x22: no screen, no paint", 0x22, Band3Frame, [] { Screens().RedrawFlag = 0; },
       tuner::SCREEN_RADIO,
       [] {
         // The names of the 0x22 frame go behind the twelve of the radio frame, to entries 12 to
         // 17.
         for (std::size_t k = 0; k < 6; ++k) EXPECT_EQ(Text(Status().PresetNames[12 + k], 9), "Band3-" + std::to_string(k));
         EXPECT_EQ(Text(Status().PresetNames[0], 9), "Name0") << "the radio's names stay";
         EXPECT_EQ(Status().RadioFrequency.load(), 10090) << "not a field of 0x22";
         EXPECT_EQ(Status().RadioRegion.load(), 3);
         EXPECT_EQ(Status().VolumeByte.load(), 0x10);
         // The flag was cleared before the frame, so 0 means that it asked for no paint; the radio
         // frame had set it to 1.
         EXPECT_EQ(Screens().RedrawFlag.load(), 0u);
       }},
      {"now playing 0x30", 0x30, [] { return MediaFrame(0); }, [] {}, tuner::SCREEN_NOW_PLAYING,
       [] {
         // Entries 0 to 13 come from bytes 64 to 77: 64 - 60 is 4.
         EXPECT_EQ(Status().MediaState[0].load(), 4);
         EXPECT_EQ(Status().MediaState[13].load(), 17);
         // Entry 14 skips to byte 80; had the copy simply run on to byte 78, it would hold 18.
         EXPECT_EQ(Status().MediaState[14].load(), 20) << "byte 80";
         EXPECT_EQ(Status().MediaState[16].load(), 22) << "byte 82";
         EXPECT_EQ(Status().MediaState[18].load(), 9) << "byte 84";
         // The frame also has 12 in byte 83 and 2 in byte 100, the sources of entries 17 and 19,
         // but 0x30 must not take them.
         EXPECT_EQ(Status().MediaState[17].load(), 0) << "0x31 only";
         EXPECT_EQ(Status().MediaState[19].load(), 0) << "0x31 only";
         EXPECT_EQ(Status().MediaFlags.load(), 0x20);
         // Byte 25 of the frame is 6, so 0 shows that it was ignored.
         EXPECT_EQ(Status().MediaSource.load(), 0) << "not a field of 0x30";
       }},
      {"0x31 after the browser asked for the playing screen", 0x31, [] { return MediaFrame(1); },
       [] { Screens().ReturnToPlaying = 1; }, tuner::SCREEN_NOW_PLAYING,
       [] {
         // The same bytes 83, 100 and 25 count now that the ModeCode is 0x31.
         EXPECT_EQ(Status().MediaState[17].load(), 12);
         EXPECT_EQ(Status().MediaState[19].load(), 2);
         EXPECT_EQ(Status().MediaSource.load(), 6);
         // While this flag is set, 0x31 selects the playing screen and not the browser. The next
         // case clears it with a 0x23 frame, and the 0x31 frame after that selects the browser.
         EXPECT_EQ(Screens().ReturnToPlaying.load(), 1u) << "kept by 0x31 frames";
       }},
      {"a frame of another ModeCode clears the flag", 0x23, [] { return FrameBytes{}; }, [] {},
       tuner::SCREEN_NOW_PLAYING, [] { EXPECT_EQ(Screens().ReturnToPlaying.load(), 0u); }},
      {"0x31 without the flag: the browser", 0x31, [] { return MediaFrame(1); }, [] {}, tuner::SCREEN_BROWSER,
       [] {}},
      {"MCU upgrade start 0xA0", 0xA0, [] { return FrameBytes{}; }, [] {}, tuner::SCREEN_UPGRADE_PROGRESS, [] {}},
      {"MCU block request 0xA1", 0xA1, [] { return FrameBytes{{2, 0x01}, {3, 0x02}}; }, [] {},
       tuner::SCREEN_UPGRADE_PROGRESS, [] { EXPECT_EQ(Status().McuBlockRequest.load(), 0x0102); }},
      {"0xA2", 0xA2, [] { return FrameBytes{}; }, [] { tuner::SetScreen(tuner::SCREEN_RADIO, 0); },
       tuner::SCREEN_UPGRADE_PROGRESS, [] {}},
      {"BT upgrade start 0xA4", 0xA4, [] { return FrameBytes{}; }, [] { tuner::SetScreen(tuner::SCREEN_RADIO, 0); },
       tuner::SCREEN_UPGRADE_PROGRESS, [] {}},
      {"BT chunk request 0xA5", 0xA5, [] { return FrameBytes{{2, 0}, {3, 1}, {4, 2}, {5, 3}, {6, 220}}; },
       [] {}, tuner::SCREEN_UPGRADE_PROGRESS,
       [] {
         // Bytes 2 to 6 are stored raw and in frame order: four of the position, then the count.
         const std::uint8_t expected[] = {0, 1, 2, 3, 220};
         for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(Status().BtChunkRequest[i].load(), expected[i]) << i;
       }},
      {"upgrade progress 0xA6", 0xA6, [] { return FrameBytes{{2, 24}}; }, [] {}, tuner::SCREEN_UPGRADE_PROGRESS,
       [] { EXPECT_EQ(Status().UpgradeProgress.load(), 24); }},
      {"diagnostic page 0xFB", 0xFB, [] { return FrameBytes{{3, 0xEE}, {4, 'A'}, {100, 'M'}, {243, 'Z'}}; }, [] {},
       tuner::SCREEN_DIAGNOSTICS,
       [] {
         // Entry n comes from frame byte n + 4: byte 100 lands in entry 96. The 0xEE in byte 3
         // lies just before the texts and must not appear.
         EXPECT_EQ(Status().DiagnosticTexts[0].load(), 'A');
         EXPECT_EQ(Status().DiagnosticTexts[96].load(), 'M');
         EXPECT_EQ(Status().DiagnosticTexts[239].load(), 'Z') << "byte 243 is the last";
       }},
      {"upgrade menu 0xFD", 0xFD, [] { return FrameBytes{}; }, [] {}, tuner::SCREEN_UPGRADE_MENU, [] {}},
      {"media status 0x12", 0x12, [] { return FrameBytes{{9, 0x33}, {25, 3}, {36, 5}, {64, 7}}; }, [] {},
       tuner::SCREEN_MEDIA_STATUS,
       [] {
         EXPECT_EQ(Status().MediaStatusCode.load(), 7);
         EXPECT_EQ(Status().MediaStatusKind.load(), 5);
         EXPECT_EQ(Status().MediaSource.load(), 3);
         // The wave case below relies on this 0x33 when it checks that its own byte 9 is ignored.
         EXPECT_EQ(Status().VolumeByte.load(), 0x33);
       }},
      {"wave 0x21", 0x21, [] { return FrameBytes{{22, 2}, {27, 0x13}, {35, 0x11}, {9, 0x7F}}; }, [] {},
       tuner::SCREEN_WAVE,
       [] {
         EXPECT_EQ(Status().SourceBannerCode.load(), 2);
         EXPECT_EQ(Status().ChannelIndicator.load(), 0x13);
         EXPECT_EQ(Status().RadioFeatureFlags.load(), 0x11);
         EXPECT_EQ(Status().VolumeByte.load(), 0x33) << "not a field of 0x21";
       }},
      {"settings 0x1A", 0x1A, [] { return FrameBytes{{28, 0x44}}; }, [] {}, tuner::SCREEN_SETTINGS,
       [] { EXPECT_EQ(Status().MediaFlags.load(), 0x44); }},
  };
  for (const FrameCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Runs before the frame is sent. The 0xA2 and 0xA4 cases go back to the radio screen here;
    // otherwise the upgrade screen of the case before would satisfy their check even if their
    // frame selected nothing.
    c.before();
    SendTunerFrame(c.code, c.bytes());
    EXPECT_EQ(Screens().CurrentScreen.load(), c.screen);
    // The ModeCode is recorded even for frames that select no screen, such as 0x22.
    EXPECT_EQ(Screens().CurrentModeCode.load(), c.code);
    c.check();
  }
}

TEST_F(TunerFrameIntakeTest, TuneStateStepsFromTwoToThreeToZeroOnRadioFrames) {
  StartShell();
  Screens().TuneState = 2;
  // Three frames: 2 becomes 3, 3 becomes 0, and 0 stays 0.
  for (const std::uint8_t expected : {3, 0, 0}) {
    SendTunerFrame(0x20, RadioFrame());
    EXPECT_EQ(Screens().TuneState.load(), expected);
  }
  Screens().TuneState = 1;  // the dial is being touched: radio frames leave it
  SendTunerFrame(0x20, RadioFrame());
  EXPECT_EQ(Screens().TuneState.load(), 1);
}

TEST_F(TunerFrameIntakeTest, TheCodePageByteReloadsTheTextsWithItsCodePage) {
  StartShell();
  struct Step {
    std::uint8_t byte31;
    std::uint32_t codePage;
  };
  // The order matters: byte 1 sets code page 950 just before byte 11, so 950 after 11 means that
  // it was left alone and not set.
  for (const Step step : {Step{4, 1252}, Step{8, 1256}, Step{1, 950}, Step{11, 950}}) {
    SCOPED_TRACE(+step.byte31);
    // The entry is emptied before each frame, so finding "English" again can only mean that the
    // texts were reloaded.
    tuner::TextTable()[0] = TextEntry{};
    SendTunerFrame(0x20, {{31, step.byte31}});
    EXPECT_EQ(FieldText(tuner::TextTable()[0].Text), u"English") << "English is loaded again";
    EXPECT_EQ(pixbase::CurrentCodePage(), step.codePage) << "11 leaves the code page as it was";
    EXPECT_EQ(tuner::Started().LoadedLanguage.load(), 0u);
  }
  tuner::TextTable()[0] = TextEntry{};
  // The last step already sent 11, so this frame brings no change. The reload hangs on the byte
  // differing from the one before, not on its presence.
  SendTunerFrame(0x20, {{31, 11}});
  EXPECT_EQ(FieldText(tuner::TextTable()[0].Text), u"") << "the same byte loads nothing";
}

TEST_F(TunerFrameIntakeTest, AShortFrameRefreshesOnlyTheFieldsInsideItsLength) {
  StartShell();
  SendTunerFrame(0x20, RadioFrame());
  FrameBytes second = RadioFrame();
  // These pairs come after those of RadioFrame for the same bytes and must win over them.
  second.push_back({9, 0x05});
  second.push_back({66, 4});
  second.push_back({67, 0x03});
  second.push_back({68, 0xE8});
  PutTunerFrame(0x20, second, 67);  // bytes 0..66: the band is in, the frequency is not
  // Bytes past the length that the record still holds from an earlier frame must not count.
  std::uint8_t* record = reinterpret_cast<std::uint8_t*>(&Map().McuState);
  // Put straight into the shared record, since the frame itself ends at byte 66. Were they read,
  // the frequency would be 0x03E8 = 1000.
  record[67] = 0x03;
  record[68] = 0xE8;
  // Read before the event is set; otherwise the frame could be counted already and the wait would
  // never see the number rise.
  const int frames = Saw().Copy().frames;
  // The event is set by hand, and SendTunerFrame is not used, because the record had to be changed
  // between writing the frame and waking the receive thread.
  kernel::SetEvent(ProgramEvent());
  ASSERT_TRUE(Saw().WaitFor([frames](const Seen& s) { return s.frames > frames; }));
  EXPECT_EQ(Status().VolumeByte.load(), 0x05);
  EXPECT_EQ(Status().RadioBand.load(), 4);
  EXPECT_EQ(Status().RadioFrequency.load(), 10090) << "byte 68 lies past the frame";
  EXPECT_EQ(Text(Status().PresetNames[0], 9), "Name0");
  EXPECT_EQ(CountLines(Saw().Copy(), u"[Tuner] ReceiveFrameThread: frame 0x20 of 67 bytes is short"), 1u);
  // A full frame gives no such line.
  SendTunerFrame(0x20, RadioFrame());
  // The count is still 1, the line of the short frame above.
  EXPECT_EQ(CountLines(Saw().Copy(), u"is short"), 1u);
}

}  // namespace
}  // namespace tuner_testing

namespace tuner_testing {
namespace {

TEST_F(TunerFrameIntakeTest, OnlyBitFourOfThePublishedFlagsFollowsEveryFrame) {
  StartShell();
  // Set before Show, which is when Tuner takes the whole configuration.
  Launcher().MasterConfig.FlagWord = SYSFLAG_ANIMATED_BACKGROUND;
  Show(0x20);
  EXPECT_EQ(tuner::Started().ConfigCopy.FlagWord, SYSFLAG_ANIMATED_BACKGROUND) << "taken whole on the show";
  // Two flags are published and the animated background is left out. Only
  // SYSFLAG_BT_HANDSFREE_LINK may reach the copy, and the background flag must survive there, so a
  // frame merges one bit and does not copy the word.
  Map().PublishedConfig.FlagWord = SYSFLAG_BT_HANDSFREE_LINK | SYSFLAG_BT_MUSIC_LINK;
  SendTunerFrame(0x22);
  EXPECT_EQ(tuner::Started().ConfigCopy.FlagWord, SYSFLAG_ANIMATED_BACKGROUND | SYSFLAG_BT_HANDSFREE_LINK);
  Map().PublishedConfig.FlagWord = 0;
  SendTunerFrame(0x22);
  // The bit is followed in both directions: cleared in the published word, it goes from the copy
  // as well.
  EXPECT_EQ(tuner::Started().ConfigCopy.FlagWord, SYSFLAG_ANIMATED_BACKGROUND);
}

TEST(TunerSetScreenTest, TheCurrentScreenChangesNothingUnlessForced) {
  // This test has no fixture and works on state shared by the whole process, so it resets it here
  // and again at the end for the tests that follow.
  tuner::ResetTunerState();
  tuner::SetScreen(tuner::SCREEN_RADIO, 0);
  EXPECT_EQ(Screens().CurrentScreen.load(), tuner::SCREEN_RADIO);
  EXPECT_EQ(Screens().PreviousScreen.load(), tuner::SCREEN_NONE);
  // Each of the three is set to the opposite of what a change of screen leaves, so that an
  // unwanted reset shows.
  Screens().RedrawFlag = 0;
  Screens().RadioFadeDone = 1;
  Screens().AnimationFlag = 1;
  tuner::SetScreen(tuner::SCREEN_RADIO, 0);
  EXPECT_EQ(Screens().RedrawFlag.load(), 0u);
  EXPECT_EQ(Screens().RadioFadeDone.load(), 1u);
  EXPECT_EQ(Screens().AnimationFlag.load(), 1u);
  // With 1 as the second argument the same screen is entered anew: a paint is asked for, and the
  // fade and the animation start over.
  tuner::SetScreen(tuner::SCREEN_RADIO, 1);
  EXPECT_EQ(Screens().RedrawFlag.load(), 1u);
  EXPECT_EQ(Screens().RadioFadeDone.load(), 0u);
  EXPECT_EQ(Screens().AnimationFlag.load(), 0u);
  tuner::ResetTunerState();
}

}  // namespace
}  // namespace tuner_testing
