// The sound pages (screens 64, 12, 13, 15) on the sample skin: the commands of every button by
// page and channel, the grid's touch command at its corners, the value texts, the switch between
// the 0x64 and 0x66 pages, the buttons a page does not take, and the guarded images.
#include "setting/general_state.h"
#include "setting/sound/sound_commands.h"
#include "setting/sound/sound_option_pages.h"
#include "setting/sound_page_state.h"
#include "setting/tests/eq_fixture.h"
#include "setting/text_table.h"

namespace setting_testing {
namespace {

using namespace setting;

// The status bytes a test varies; the defaults are all zero. In flags30, 0x20 brings modes 0x64
// and 0x66 to screen 64 instead of screen 12, and in flags10 it turns the subwoofer on.
struct SoundValues {
  std::uint8_t flags10 = 0;
  std::uint8_t activeSource = 0;
  std::uint8_t flags30 = 0;
  std::array<std::uint8_t, 16> bytes{};  // record bytes 64..79
};

// Drives the sound pages from outside: a frame sets the status and the screen, PaintPage draws,
// taps act as the pen, and the tests then read the rendered texts by slot and the commands
// written.
class SoundPageTest : public EqScreenTest {
 protected:
  // Bytes 2 to 99 are cleared before the chosen ones are set, so a test depends only on its
  // SoundValues and the fixed bytes 7 and 8. Each call replaces the whole status: a value left out
  // goes back to 0.
  static void Send(std::uint8_t mode, const SoundValues& v) {
    McuStateRecord frame = Frame(static_cast<ModeCode>(mode), 100, 0);
    for (std::size_t n = 2; n < 100; ++n) frame[n] = 0;
    frame[7] = 0x40 | 9;
    frame[8] = 30;
    frame[10] = v.flags10;
    frame[25] = v.activeSource;
    frame[30] = v.flags30;
    // bytes[0] is record byte 64, so a level at record byte 74 is set through bytes[10].
    for (std::size_t i = 0; i < v.bytes.size(); ++i) frame[64 + i] = v.bytes[i];
    OnFrame(frame);
  }
  static void PaintPage(int times = 1) {
    // The handler is looked up on every paint, so the drawing follows a frame that changed the
    // screen.
    for (int i = 0; i < times; ++i) HandlersOf(Screens().CurrentScreen)->Draw();
  }
  static std::u16string Slot(int slot) {
    // A slot with no texture reads as "(none)", so a missing text shows up as a failed comparison.
    const auto found = TexturesBySlot().find(slot);
    return found == TexturesBySlot().end() ? u"(none)" : found->second;
  }
  // A tap near the top-left corner of a SoundRects rectangle (the sample skin lets some of the
  // page's rectangles overlap further in).
  void TapRect(std::size_t rect) {
    const HitRect& r = ButtonRects().SoundRects[rect];
    Tap(r.left + 8, r.top + 8);
  }
  static std::u16string TextOfRecord(int record) {
    // The expected text is looked up through the record's own TextId, so it follows the skin and
    // the text table. The entry must exist, since the result is dereferenced.
    return TextToDraw(*FindTextEntry(TextTable(), FieldText(Skin().SoundSection.Text[record].TextId)), nullptr);
  }
};

// Checks the mapping alone, with no frame or touch; nullopt means the page has no command for that
// id. On the channel pages the first button of channel c sends base + 2c + 1 and the second base +
// 2c: on the delay page id 44 is channel 2, so 0xF0 + 4 + 1 = 0xF5, and id 45 sends 0xF4. Button
// 48 stands outside this pattern with 0xFC, 0xEC and 0xD8. Presets 23 and 25 share one command.
TEST_F(SoundPageTest, EveryButtonsCommandByPageAndChannel) {
  using P = SoundPage;
  struct Case {
    P page;
    std::uint32_t id;
    std::optional<McuPair> command;
  } cases[] = {
      {P::Delays, 1, McuPair{0x08, 0x02}}, {P::Choice, 2, McuPair{0x08, 0x01}}, {P::Subwoofer, 3, std::nullopt},
      {P::Levels, 4, McuPair{0xC0, 0x32}}, {P::Choice, 5, McuPair{0xC0, 0x33}},
      {P::Grid, 6, McuPair{0xC0, 0x37}},   {P::Presets, 7, McuPair{0xC0, 0x35}}, {P::Delays, 8, McuPair{0xC0, 0x34}},
      {P::Levels, 9, McuPair{0xC0, 0x36}}, {P::Subwoofer, 6, std::nullopt},
      {P::Delays, 17, std::nullopt},       {P::Levels, 17, std::nullopt},        {P::Grid, 17, McuPair{0xC0, 0x4A}},
      {P::Presets, 17, McuPair{0xC0, 0x4A}}, {P::Subwoofer, 17, McuPair{0xC0, 0x4A}}, {P::Choice, 17, McuPair{0xC0, 0x4A}},
      // Channel c: the first button 40 + 2c, the second 41 + 2c.
      {P::Delays, 40, McuPair{0xC0, 0xF1}}, {P::Delays, 41, McuPair{0xC0, 0xF0}}, {P::Delays, 44, McuPair{0xC0, 0xF5}},
      {P::Delays, 45, McuPair{0xC0, 0xF4}}, {P::Delays, 47, McuPair{0xC0, 0xF6}}, {P::Delays, 48, McuPair{0xC0, 0xFC}},
      {P::Levels, 40, McuPair{0xC0, 0xE1}}, {P::Levels, 44, McuPair{0xC0, 0xE5}}, {P::Levels, 45, McuPair{0xC0, 0xE4}},
      {P::Levels, 46, McuPair{0xC0, 0xE7}}, {P::Levels, 48, McuPair{0xC0, 0xEC}},
      {P::Grid, 40, McuPair{0xC0, 0xD1}},   {P::Grid, 43, McuPair{0xC0, 0xD2}},   {P::Grid, 47, McuPair{0xC0, 0xD6}},
      {P::Grid, 48, McuPair{0xC0, 0xD8}},   {P::Presets, 40, std::nullopt},
      {P::Levels, 90, McuPair{0xC0, 0xE9}}, {P::Levels, 91, McuPair{0xC0, 0xE8}}, {P::Delays, 90, std::nullopt},
      {P::Delays, 92, McuPair{0xC0, 0xFB}}, {P::Delays, 93, McuPair{0xC0, 0xFA}}, {P::Levels, 92, std::nullopt},
      {P::Presets, 20, McuPair{0xC0, 0x40}}, {P::Presets, 21, McuPair{0xC0, 0x42}}, {P::Presets, 22, McuPair{0xC0, 0x41}},
      {P::Presets, 23, McuPair{0xC0, 0x46}}, {P::Presets, 25, McuPair{0xC0, 0x46}}, {P::Presets, 26, McuPair{0xC0, 0x43}},
      {P::Presets, 27, McuPair{0xC0, 0x45}}, {P::Presets, 28, McuPair{0xC0, 0x44}},
      {P::Subwoofer, 10, McuPair{0xC0, 0x38}}, {P::Subwoofer, 11, McuPair{0xC0, 0x39}}, {P::Subwoofer, 12, McuPair{0xC0, 0x3C}},
      {P::Subwoofer, 13, McuPair{0xC0, 0x3D}}, {P::Subwoofer, 14, McuPair{0xC0, 0x3E}}, {P::Subwoofer, 15, McuPair{0xC0, 0x3B}},
      {P::Subwoofer, 16, McuPair{0xC0, 0x3A}},
      {P::Choice, 18, McuPair{0xC0, 0x4B}}, {P::Choice, 19, McuPair{0xC0, 0x4C}}, {P::Choice, 20, McuPair{0xC0, 0x4D}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SoundButtonCommand(c.page, c.id), c.command) << "page " << int(c.page) << " id " << c.id;
  }
}

// Runs the whole path from the pen to the written bytes. The expected lists are complete, so a tap
// that should do nothing would show as an extra command.
TEST_F(SoundPageTest, TapsOnTheSampleSkinsButtonsSendTheirCommands) {
  SoundValues v;
  v.flags30 = 0x20;
  Send(0x64, v);  // the level page
  PaintPage();
  TapRect(24);  // BUTTON1 24: channel 2's first button, id 44
  TapRect(25);
  // This point lies in the first level rectangle, 350 to 430 by 80 to 140.
  Tap(380, 100);  // id 90
  TapRect(16);    // button 17 never acts here
  Tap(200, 40);   // title-bar button 3 never acts
  EXPECT_EQ(NewCommands(), (std::vector<Bytes>{{0xC0, 0xE5}, {0xC0, 0xE4}, {0xC0, 0xE9}}));

  // The same rectangles 24 and 25 must now send the delay commands, because the page changed and
  // not the ids.
  Send(0x66, v);  // the delay page
  PaintPage();
  TapRect(24);
  TapRect(25);
  Tap(500, 400);  // id 93
  EXPECT_EQ(NewCommands(), (std::vector<Bytes>{{0xC0, 0xF5}, {0xC0, 0xF4}, {0xC0, 0xFA}}));
}

// Touches each corner of the grid and then one pixel beyond its edges, where no command may
// follow.
TEST_F(SoundPageTest, TheGridSendsThePositionOfATouchAtOnce) {
  Send(0x64, {});  // screen 12, the grid page
  ASSERT_EQ(CurrentSoundPage(), SoundPage::Grid);
  PaintPage();
  const HitRect& r5 = ButtonRects().SoundRects[5];
  const HitRect& r6 = ButtonRects().SoundRects[6];
  const HitRect& r7 = ButtonRects().SoundRects[7];
  const HitRect& r8 = ButtonRects().SoundRects[8];
  // These are the outermost points that still count: 57 pixels in from the left and top
  // rectangles, and the last pixel before the right and bottom ones. The x value is (x - r5.left -
  // 42) / 7, so the left edge gives 15 / 7 = 2. The y value runs upwards, from 0 at the bottom to
  // 31 at the top.
  const int left = r5.left + 57, right = r8.left - 1, top = r7.top + 57, bottom = r6.top - 1;
  struct Case {
    int x, y;
    std::vector<Bytes> commands;
  } cases[] = {
      {left, top, {{0xC0, 0x3F, 2, 31}}},
      {right, top, {{0xC0, 0x3F, std::uint8_t((right - r5.left - 42) / 7), 31}}},
      {left, bottom, {{0xC0, 0x3F, 2, 0}}},
      {right, bottom, {{0xC0, 0x3F, std::uint8_t((right - r5.left - 42) / 7), 0}}},
      {left - 1, top, {}},
      {left, top - 1, {}},
      {right + 1, top, {}},
      {left, bottom + 1, {}},
  };
  for (const Case& c : cases) {
    // Only the pen-down is made before the check, since the grid does not wait for the release.
    Down(c.x, c.y);
    EXPECT_EQ(NewCommands(), c.commands) << c.x << ", " << c.y << " at pen down";
    Up(799, 479);
    // Drops whatever the release may have written, so the next case starts with an empty list.
    NewCommands();
  }
}

// Slots 6 to 11 show record bytes 74 to 79 in order. The same bytes read as levels less 10 (3
// gives -7 dB) or as whole milliseconds (12 gives 12.0 ms).
TEST_F(SoundPageTest, TheValueTextsOfTheLevelAndDelayPages) {
  SoundValues v;
  v.flags30 = 0x20;
  v.bytes = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 0, 20, 3, 11, 9};  // levels at record bytes 74..79
  Send(0x64, v);
  PaintPage();
  EXPECT_EQ(Slot(1), TextOfRecord(28));
  EXPECT_EQ(Slot(6), u"0 dB");
  EXPECT_EQ(Slot(7), u"-10 dB");
  EXPECT_EQ(Slot(8), u"10 dB");
  EXPECT_EQ(Slot(9), u"-7 dB");
  EXPECT_EQ(Slot(11), u"-1 dB");
  EXPECT_EQ(Slot(4), EntryText(194));

  // Without this the level page's textures could still be in the slots and hide a text the delay
  // page failed to render.
  TexturesBySlot().clear();
  v.bytes = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 12, 0, 0, 99};
  Send(0x66, v);
  PaintPage();
  EXPECT_EQ(Slot(1), TextOfRecord(27));
  EXPECT_EQ(Slot(6), u"0.0 ms");
  EXPECT_EQ(Slot(7), u"5.0 ms");
  EXPECT_EQ(Slot(8), u"12.0 ms");
  EXPECT_EQ(Slot(11), u"99.0 ms");
  EXPECT_EQ(Slot(4), TextOfRecord(15)) << "the delay caption of colour theme 0";
}

// Both modes share screen 64, so the screen does not change between the frames; only the variant
// does, and the captions, values and slide must still start afresh.
TEST_F(SoundPageTest, A0x64FrameOnTheDelayPageSwitchesToTheLevelsAndSlidesInAgain) {
  SoundValues v;
  v.flags30 = 0x20;
  v.bytes[10] = 10;
  Send(0x66, v);
  // Eight paints are enough to finish the slide, so the later 0 in SlideDone can only come from
  // the switch.
  PaintPage(8);
  EXPECT_EQ(General().SlideDone, 1u);
  TexturesBySlot().clear();
  Send(0x64, v);
  EXPECT_EQ(Screens().CurrentScreen, SCREEN_SOUND_DELAY);
  PaintPage();
  EXPECT_EQ(Slot(1), TextOfRecord(28));
  EXPECT_EQ(Slot(4), EntryText(194));
  for (int slot = 6; slot <= 11; ++slot) EXPECT_NE(Slot(slot).find(u" dB"), std::u16string::npos) << slot;
  EXPECT_EQ(Slot(6), u"0 dB");
  EXPECT_EQ(Slot(7), u"-10 dB");
  EXPECT_EQ(General().SlideDone, 0u);
  // NextSlideOffset itself advances the slide, so this reads the first step; the paint before it
  // has not used one up.
  EXPECT_EQ(NextSlideOffset(), 204) << "the content slides in again from the start";
}

// On screen 12 mode 0x64 is variant 0 and 0x66 is variant 1, the reverse of screen 64.
TEST_F(SoundPageTest, WithoutTheDelayBitTheFramesShowTheTwoPositionPages) {
  Send(0x64, {});
  EXPECT_EQ(Screens().CurrentScreen, SCREEN_SOUND_POSITION);
  EXPECT_EQ(CurrentSoundPage(), SoundPage::Grid);
  PaintPage();
  EXPECT_EQ(Slot(1), TextOfRecord(7));
  Send(0x66, {});
  EXPECT_EQ(CurrentSoundPage(), SoundPage::Presets);
  PaintPage();
  EXPECT_EQ(Slot(1), TextOfRecord(11));
}

// The delays are record bytes 66 to 69, but slots 7 and 8 take them crosswise: slot 7 shows byte
// 68 (3) and slot 8 byte 67 (2).
TEST_F(SoundPageTest, TheGridPageShowsThePositionAndItsFourDelays) {
  SoundValues v;
  v.bytes = {20, 10, 1, 2, 3, 4};
  Send(0x64, v);
  PaintPage();
  EXPECT_EQ(Slot(2), EntryText(78) + u" -6");
  EXPECT_EQ(Slot(3), EntryText(79) + u" 4");
  EXPECT_EQ(Slot(6), u"1.0 ms");
  EXPECT_EQ(Slot(7), u"3.0 ms");
  EXPECT_EQ(Slot(8), u"2.0 ms");
  EXPECT_EQ(Slot(9), u"4.0 ms");
}

// While the subwoofer is off, button 11 still acts and button 12 does not. The level text also
// differs between the two states: a colon follows the caption only while it is on.
TEST_F(SoundPageTest, TheSubwooferPagesTextsAndTheButtonsItTakesOnlyWhileOn) {
  SoundValues v;
  v.bytes = {5, 1};
  Send(0x65, v);  // off
  PaintPage();
  EXPECT_EQ(Slot(4), u"80 Hz");
  EXPECT_EQ(Slot(5), u"120 Hz");
  EXPECT_EQ(Slot(6), u"160 Hz");
  EXPECT_EQ(Slot(7), EntryText(82) + u" 5 dB");
  TapRect(11);  // button 12
  TapRect(10);  // button 11
  EXPECT_EQ(NewCommands(), (std::vector<Bytes>{{0xC0, 0x39}}));

  v.flags10 = 0x20;
  v.bytes[0] = 6;
  Send(0x65, v);
  PaintPage();
  EXPECT_EQ(Slot(7), EntryText(82) + u": 6 dB");
  TapRect(11);
  TapRect(15);  // button 16
  EXPECT_EQ(NewCommands(), (std::vector<Bytes>{{0xC0, 0x3C}, {0xC0, 0x3A}}));
}

// The button needs a source and a clear delay bit in flags30, which stays 0 here.
TEST_F(SoundPageTest, ButtonSeventeenOnlyWhileASourcePlays) {
  SoundValues v;
  Send(0x65, v);
  PaintPage();
  TapRect(16);
  EXPECT_TRUE(NewCommands().empty());
  v.activeSource = 3;
  Send(0x65, v);
  // There is no paint between the frame and this tap: the condition is read from the status, not
  // from what was drawn.
  TapRect(16);
  EXPECT_EQ(NewCommands(), (std::vector<Bytes>{{0xC0, 0x4A}}));
  // The empty values set the source back to 0, which shows that this page does not ask for one.
  Send(0x67, {});  // screen 15 takes it always
  PaintPage();
  TapRect(16);
  TapRect(18);
  EXPECT_EQ(NewCommands(), (std::vector<Bytes>{{0xC0, 0x4A}, {0xC0, 0x4C}}));
}

// Level images exist for 0 to 16, and a higher level gives nullptr. Crossover values 0 to 2 mark
// buttons 11 to 13, and others give -1. The painting below must cope with both results.
TEST_F(SoundPageTest, TheSubwooferLevelImageAndTheCrossoverMarkAreGuarded) {
  EXPECT_EQ(std::u16string(SubwooferLevelImage(0)), u"Snd_level_0");
  EXPECT_EQ(std::u16string(SubwooferLevelImage(10)), u"Snd_level_10");
  EXPECT_EQ(std::u16string(SubwooferLevelImage(11)), u"Snd_level_11");
  EXPECT_EQ(std::u16string(SubwooferLevelImage(16)), u"Snd_level_16");
  EXPECT_EQ(SubwooferLevelImage(17), nullptr);
  EXPECT_EQ(SubwooferLevelImage(255), nullptr);
  EXPECT_EQ(CrossoverMarkButton(0), 11);
  EXPECT_EQ(CrossoverMarkButton(2), 13);
  EXPECT_EQ(CrossoverMarkButton(3), -1);
  EXPECT_EQ(CrossoverMarkButton(255), -1);
  // A page with a level and a crossover beyond the skin paints its slide-in through.
  SoundValues v;
  v.flags10 = 0x20;
  v.bytes = {200, 9};
  Send(0x65, v);
  // Reaching SlideDone shows that the missing image and mark did not stop the paints.
  PaintPage(8);
  EXPECT_EQ(General().SlideDone, 1u);
}

// The entry paint leaves the marker at frame 0; each later paint moves it on by one and it wraps
// after 7, so nine paints end at 1.
TEST_F(SoundPageTest, TheContentSlidesInAndTheGridsMarkerAnimatesWithTheContinuousRepaint) {
  Send(0x64, {});
  PaintPage();  // the entry: no content yet
  EXPECT_EQ(SoundPages().MarkerFrame, 0);
  EXPECT_EQ(Screens().RedrawFlag, 1u) << "screens 12 and 64 repaint continuously";
  std::vector<int> frames;
  for (int paint = 0; paint < 9; ++paint) {
    PaintPage();
    frames.push_back(SoundPages().MarkerFrame);
  }
  EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 0, 1}));
  EXPECT_EQ(General().SlideDone, 1u);

  // Tab 4 on screen 12 runs the slide again from the start.
  const HitRect& tab = ButtonRects().SoundRects[3];
  // Rectangle 3 is id 4, whose action resets the slide after sending its command. The two offsets
  // read below show that it runs from its first step again.
  Tap(tab.left + 8, tab.top + 8);
  EXPECT_EQ(NewCommands(), (std::vector<Bytes>{{0xC0, 0x32}}));
  EXPECT_EQ(General().SlideDone, 0u);
  EXPECT_EQ(NextSlideOffset(), 204);
  EXPECT_EQ(NextSlideOffset(), 120);
}

TEST_F(SoundPageTest, TheSubwooferPageRepaintsOnlyWhileItsContentSlidesIn) {
  Send(0x65, {});
  int paints = 0;
  // The exchange clears the flag before each paint, so the loop goes on only if that paint asked
  // for another. The limit of 20 ends a page that would repaint for ever.
  while (Screens().RedrawFlag.exchange(0) != 0 && paints < 20) {
    PaintPage();
    ++paints;
  }
  EXPECT_EQ(paints, 7) << "the entry, the five steps of the slide and the paint the last step asked for";
  EXPECT_EQ(General().SlideDone, 1u);
}

// The three numbers are fixed texts in slots 3 to 5; the value 2 in record byte 64 does not alter
// them.
TEST_F(SoundPageTest, ScreenFifteenShowsTheNumberedChoices) {
  SoundValues v;
  v.bytes = {2};
  Send(0x67, v);
  PaintPage();
  EXPECT_EQ(Slot(3), u"1");
  EXPECT_EQ(Slot(4), u"2");
  EXPECT_EQ(Slot(5), u"3");
  EXPECT_EQ(Slot(1), TextOfRecord(9));
}

}  // namespace
}  // namespace setting_testing
