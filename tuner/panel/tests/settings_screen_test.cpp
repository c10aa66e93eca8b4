// Screen 15, the QuickSettingsPanel alone (ModeCode 0x1A): its first paint opens the panel on tab 1,
// every paint asks for the next, the clock is made again when it changes, and the title bar's three
// keys answer 15 pixels above and below their squares.
#include "tuner/panel/settings_screen.h"
#include "tuner/panel/tests/panel_fixture.h"

namespace tuner_testing {
namespace {

using tuner::Panel;
using tuner::Pen;

class SettingsScreenTest : public RadioScreenTest {
 public:
  void SetUp() override {
    RadioScreenTest::SetUp();
    SendTunerFrame(0x1A, {{7, 0x48}, {8, 5}});
    ASSERT_EQ(tuner::Screens().CurrentScreen.load(), tuner::SCREEN_SETTINGS);
    tuner::DrawSettingsScreen();
  }
  static tuner::ButtonRect Key(std::size_t index) { return tuner::ButtonRectsOf(1)[index]; }
};

TEST_F(SettingsScreenTest, ItsFirstPaintOpensThePanelAndEveryPaintAsksForTheNext) {
  EXPECT_EQ(Pen().PanelOpen.load(), 1u);
  EXPECT_EQ(Panel().PanelTab.load(), 1u);
  EXPECT_EQ(tuner::Screens().PaintedScreen.load(), tuner::SCREEN_SETTINGS);
  for (int i = 0; i < 10; ++i) {
    tuner::Screens().RedrawFlag = 0;
    tuner::DrawSettingsScreen();
    EXPECT_EQ(tuner::Screens().RedrawFlag.load(), 1u);
  }
  EXPECT_EQ(Panel().PanelSettledTab.load(), 1u);
  // The clock's slot is made again when the minute changes, and only then.
  const int made = Record().RendersOf(0);
  tuner::DrawSettingsScreen();
  EXPECT_EQ(Record().RendersOf(0), made);
  SendTunerFrame(0x1A, {{7, 0x48}, {8, 6}});
  tuner::DrawSettingsScreen();
  EXPECT_EQ(Record().RendersOf(0), made + 1);
  EXPECT_EQ(Record().TextOf(0), u"08 : 06");
}

TEST_F(SettingsScreenTest, TheTitleKeysAnswerFifteenPixelsBeyondTheirSquaresThenTheCellsAct) {
  struct Case {
    std::size_t key;
    int dy;
    Bytes sent;
  } cases[] = {{0, 14, {0x08, 0x02}}, {1, 14, {0x08, 0x01}}, {2, 14, {0x08, 0x04}}};
  for (const Case& c : cases) {
    const tuner::ButtonRect key = Key(c.key);
    const std::size_t before = CommandsSince(0).size();
    Tap((key.left + key.right) / 2, key.bottom + c.dy);
    EXPECT_EQ(CommandsSince(before), (std::vector<Bytes>{c.sent})) << "key " << c.key;
  }
  // The selected tab again changes nothing here; another tab slides in; its cells act.
  for (int i = 0; i < 10; ++i) tuner::DrawSettingsScreen();
  const tuner::ButtonRect tab1 = tuner::RadioSkin().PanelCellRects[0];
  Tap(tab1.left + 10, tab1.top + 10);
  EXPECT_EQ(Panel().PanelSettledTab.load(), 1u);
  const tuner::ButtonRect tab3 = tuner::RadioSkin().PanelCellRects[2];
  Tap(tab3.left + 10, tab3.top + 10);
  EXPECT_EQ(Panel().PanelTab.load(), 3u);
  const tuner::ButtonRect theme = tuner::RadioSkin().PanelCellRects[47 - 30 + 2];
  Tap(theme.left + 10, theme.top + 10);
  EXPECT_EQ(Panel().ThemeSavePending.load(), 1u);
  EXPECT_EQ(tuner::Started().ConfigCopy.ColourIndex, 2u);
}

}  // namespace
}  // namespace tuner_testing
