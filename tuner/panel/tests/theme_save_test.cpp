// What the QuickSettingsPanel's choices hand to the launcher: the configuration the launcher
// published, with only the chosen field changed, also when the launcher changed it since Tuner's
// show; the colour theme saved at the next paint and the wait after it, with a driven clock.
#include <cstring>

#include "platform/pixbase/launcher_channel.h"
#include "tuner/panel/panel_touch.h"
#include "tuner/panel/tests/panel_fixture.h"

namespace tuner_testing {
namespace {

using tuner::Panel;
using tuner::Pen;

constexpr std::size_t COPY_BYTES = SYSTEM_CONFIG_PROGRAM_COPY_BYTES;

class ThemeSaveTest : public PanelTest {
 public:
  void SetUp() override {
    PanelTest::SetUp();
    // Since the show the launcher took a ModeCode 0x13 flag and lost the navigation path to a card
    // removal; it published both.
    SystemConfig& published = Map().PublishedConfig;
    published.FlagWord = (published.FlagWord | SYSFLAG_BT_FORWARDED_OPTION) & ~SYSFLAG_NAVI_PATH_VALID;
    published.NaviPath[0] = published.NaviPath[1] = 0;
    published.DynamicColourIndex = 4;
    OpenPanel();
  }
  // What the launcher published, with the expected change applied.
  SystemConfig Expected(void (*change)(SystemConfig&)) {
    SystemConfig expected = Map().PublishedConfig;
    change(expected);
    return expected;
  }
  // Only the bytes Tuner hands over, after the mailbox head.
  static void ExpectSameCopy(const SystemConfig& got, const SystemConfig& expected) {
    const auto* a = reinterpret_cast<const std::uint8_t*>(&got);
    const auto* b = reinterpret_cast<const std::uint8_t*>(&expected);
    for (std::size_t i = sizeof(ControlBlock); i < COPY_BYTES; ++i) {
      if (a[i] != b[i]) {
        ADD_FAILURE() << "byte +" << i << " is " << int{a[i]} << ", not " << int{b[i]};
        return;
      }
    }
  }
  void ChooseTab(std::uint32_t tabId) {
    TapCell(tabId);
    PaintSettled();
  }
};

TEST_F(ThemeSaveTest, EachBackgroundIsSavedAtOnceWithOnlyItsFieldAndTheAnimationBitChanged) {
  ChooseTab(30);
  TapCell(36);  // tab 1's third cell: static background 3
  ExpectSameCopy(HandedOver(), Expected([](SystemConfig& c) {
                   c.BackgroundIndex = 3;
                   c.FlagWord &= ~SYSFLAG_ANIMATED_BACKGROUND;
                 }));
  EXPECT_EQ(tuner::Radio().BackgroundSaved.load(), 0u);
  EXPECT_EQ(HandedOver().FlagWord & SYSFLAG_BT_FORWARDED_OPTION, SYSFLAG_BT_FORWARDED_OPTION);
  EXPECT_EQ(HandedOver().NaviPath[0], 0) << "the path the card removal cleared stays cleared";

  Map().PublishedConfig = HandedOver();  // the launcher took and published it
  ChooseTab(31);
  TapCell(42);  // animated background 2
  ExpectSameCopy(HandedOver(), Expected([](SystemConfig& c) {
                   c.DynamicColourIndex = 2;
                   c.FlagWord |= SYSFLAG_ANIMATED_BACKGROUND;
                 }));
  Map().PublishedConfig = HandedOver();
  TapCell(46);  // none
  ExpectSameCopy(HandedOver(), Expected([](SystemConfig& c) { c.FlagWord &= ~SYSFLAG_ANIMATED_BACKGROUND; }));
  EXPECT_EQ(HandedOver().DynamicColourIndex, 2u) << "the animation chosen before stays stored";
}

TEST_F(ThemeSaveTest, AThemeIsSavedAtTheNextPaintAndTheWaitEndsThreeSecondsAfterTheLastPaintBeforeIt) {
  kernel::TakeOverClock(200000);
  ChooseTab(32);
  kernel::AdvanceClock(500);
  Paint();  // the last paint before the change: the wait counts from here
  TapCell(48);  // theme 1
  EXPECT_EQ(Panel().ThemeSavePending.load(), 1u);
  SystemConfig before{};
  const bool handedBefore = DD_GetSystemConfig(&before) == 1;
  EXPECT_TRUE(!handedBefore || before.ColourIndex != 1) << "not saved before the paint";
  kernel::AdvanceClock(20);
  Paint();
  ExpectSameCopy(HandedOver(), Expected([](SystemConfig& c) { c.ColourIndex = 1; }));
  EXPECT_TRUE(tuner::ThemeWaitRunning());
  EXPECT_EQ(tuner::Radio().BackgroundSaved.load(), 0u);

  // The launcher has not published theme 1 yet when a second theme is chosen.
  kernel::AdvanceClock(1000);
  Paint();
  Pen().PenIsDown = 0;
  tuner::PanelAction(50);  // theme 3, as its release would (pen-downs are ignored during the wait)
  kernel::AdvanceClock(20);
  Paint();
  ExpectSameCopy(HandedOver(), Expected([](SystemConfig& c) { c.ColourIndex = 3; }));
  kernel::AdvanceClock(1960);  // 3000 ms after the last paint before the first change
  Paint();
  EXPECT_TRUE(tuner::ThemeWaitRunning());
  kernel::AdvanceClock(1);
  Paint();
  EXPECT_FALSE(tuner::ThemeWaitRunning());
  EXPECT_EQ(Panel().ShownTheme.load(), 3u);
}

TEST_F(ThemeSaveTest, DuringTheWaitAPenDownOnTheRadioOrNowPlayingScreenIsIgnored) {
  ChooseTab(32);
  TapCell(49);
  Paint();
  ASSERT_TRUE(tuner::ThemeWaitRunning());
  tuner::Status().VolumeByte = tuner::VOLUME_MUTED;
  for (const std::uint32_t screen : {tuner::SCREEN_RADIO, tuner::SCREEN_NOW_PLAYING}) {
    SCOPED_TRACE(screen);
    tuner::Screens().CurrentScreen = screen;
    const std::size_t before = CommandsSince(0).size();
    Pen().PressedButton = 0;
    const tuner::ButtonRect tab = Cell(30);
    PenAt(win::WM_LBUTTONDOWN, tab.left + 5, tab.top + 5);
    EXPECT_EQ(Pen().PressedButton.load(), 0u);
    PenAt(win::WM_LBUTTONDOWN, 5, 470);  // no button: muted, yet no [08 FE]
    PenAt(win::WM_LBUTTONUP, 5, 470);
    EXPECT_TRUE(CommandsSince(before).empty());
  }
  tuner::Screens().CurrentScreen = tuner::SCREEN_RADIO;
}

}  // namespace
}  // namespace tuner_testing
