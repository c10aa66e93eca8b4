// Screen 16 on the sample skin: the slider's [C2 10 n] at the pen's first touch, the choice buttons'
// commands with and without the test sound, the sound stopped by the next touch, the selected
// choice, and the level number's text.
#include "platform/win/sound_playback.h"
#include "setting/level_keys/level_page.h"
#include "setting/tests/general_fixture.h"

namespace setting_testing {
namespace {

using namespace setting;

class LevelPageTest : public GeneralScreenTest {
 protected:
  static void Enter(std::uint8_t choice = 1, std::uint8_t level = 5) {
    Data().GeneralData[2] = choice;
    Data().GeneralData[3] = level;
    Show(SCREEN_LEVEL);
    DrawLevelPage();
  }
  static void TapButton(std::uint32_t id) {
    const HitRect& r = ButtonRects().LevelRects[id - 1];
    Tap((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  }
  static constexpr int SLIDER_X = 739;
  static const std::u16string& TestWav() {
    static const std::u16string file(LEVEL_TEST_SOUND);
    return file;
  }
};

TEST_F(LevelPageTest, TheSliderSendsTheLevelOfTheFirstTouch) {
  Enter();
  const struct {
    int y;
    std::uint8_t level;
  } cases[] = {{234, 10}, {240, 10}, {241, 10}, {242, 10}, {250, 10}, {300, 6}, {310, 5},
               {377, 1},  {378, 0},  {390, 0},  {394, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.y);
    Tap(SLIDER_X, c.y);
    EXPECT_EQ(NewCommands(), (std::vector<Bytes>{{0xC2, 0x10, c.level}}));
    DrawLevelPage();  // the pen is up: the highlight goes
  }
  // Dragging does not change the level; outside the slider and every button nothing is sent.
  Down(SLIDER_X, 300);
  Move(SLIDER_X, 250);
  Up(SLIDER_X, 250);
  EXPECT_EQ(NewCommands(), (std::vector<Bytes>{{0xC2, 0x10, 6}}));
  for (const auto& [x, y] : {std::pair{SLIDER_X, 233}, {SLIDER_X, 395}, {710, 300}, {767, 300}, {600, 200}}) {
    Tap(x, y);
  }
  EXPECT_TRUE(NewCommands().empty());
}

TEST_F(LevelPageTest, ChoicesSendTheirCommandsAndMostStartTheTestSound) {
  Enter();
  const struct {
    std::uint32_t id;
    Bytes command;
    bool sound;
  } cases[] = {{1, {0x08, 0x02}, false}, {2, {0x08, 0x01}, false}, {3, {0xC2, 0x02}, true}, {4, {0xC2, 0x01}, false},
               {5, {0xC2, 0x03}, true},  {6, {0xC2, 0x04}, true},  {7, {0xC2, 0x05}, true}, {8, {0xC2, 0x06}, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    win::ForgetSoundRequests();
    TapButton(c.id);
    DrawLevelPage();
    EXPECT_EQ(NewCommands(), (std::vector<Bytes>{c.command}));
    std::vector<win::SoundRequest> expected = {{u"", win::kSoundAsync}};  // the pen down stops it
    if (c.sound) expected.push_back({TestWav(), win::kSoundAsync});
    EXPECT_EQ(win::RecordedSoundRequests(), expected);
  }
}

TEST_F(LevelPageTest, TheNextTouchStopsTheTestSound) {
  Enter();
  TapButton(5);
  win::ForgetSoundRequests();
  Tap(600, 200);
  EXPECT_EQ(win::RecordedSoundRequests(), (std::vector<win::SoundRequest>{{u"", win::kSoundAsync}}));
}

TEST_F(LevelPageTest, TheLevelNumberIsShownFromMinusFiveToFiveInTheThemesStyle) {
  Screens().ConfigCopy.ColourIndex = 2;
  Enter(2, 5);
  EXPECT_EQ(MadeTextures()[9], u"00");
  Data().GeneralData[3] = 0;
  DrawLevelPage();
  EXPECT_EQ(MadeTextures()[9], u"-5");
  Data().GeneralData[3] = 10;
  DrawLevelPage();
  EXPECT_EQ(MadeTextures()[9], u"05");
  MadeTextures().clear();
  Screens().ConfigCopy.ColourIndex = 6;
  Data().GeneralData[3] = 4;
  DrawLevelPage();
  EXPECT_EQ(MadeTextures().count(9), 0u) << "a theme outside 0..5 leaves the level without a text";
}

}  // namespace
}  // namespace setting_testing
