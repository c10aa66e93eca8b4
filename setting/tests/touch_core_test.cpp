// The click rule of every screen: a button acts when the pen went down and came up on it; sliding
// off cancels it; a press on no button while muted writes [08 FE] at once.
#include "setting/touch_core.h"

#include "framework/app_state.h"
#include "setting/frame_intake.h"
#include "setting/tests/setting_fixture.h"

namespace setting_testing {
namespace {

using namespace setting;

// A screen with two buttons: id 1 left of x 100, id 2 from x 100 to 200; nothing beyond.
std::uint32_t ButtonUnderPen() {
  const std::int32_t x = App().LastPenPoint.x;
  return x < 100 ? 1 : x < 200 ? 2 : 0;
}
void PressButton() { Touch().PressedId = ButtonUnderPen(); }
std::vector<std::uint32_t>& Actions() {
  static std::vector<std::uint32_t> actions;
  return actions;
}
void Act(std::uint32_t id) { Actions().push_back(id); }

class SettingTouchCoreTest : public SettingTest {
 protected:
  void SetUp() override {
    SettingTest::SetUp();
    Actions().clear();
    for (std::uint32_t screen : {SCREEN_MAIN_MENU, SCREEN_EQ, SCREEN_LEVEL, SCREEN_OPTION_LIST, SCREEN_GENERAL}) {
      handlers_.push_back({.Screen = screen, .PenDownHitTest = PressButton, .ReleaseHitTest = ButtonUnderPen, .ButtonAction = Act});
    }
    UseScreenHandlers(handlers_);
  }

  // The window procedure stores the point before it calls the hook.
  static void Down(int x, int y = 240) {
    App().LastPenPoint.store({x, y});
    OnPenDown(0, {x, y});
  }
  static void Move(int x, int y = 240) {
    App().LastPenPoint.store({x, y});
    OnPenMove(0, {x, y});
  }
  static void Up(int x, int y = 240) {
    App().LastPenPoint.store({x, y});
    OnPenUp(0, {x, y});
  }

  std::vector<ScreenHandlers> handlers_;
};

TEST_F(SettingTouchCoreTest, AButtonActsOnlyWhenPressAndReleaseMeetOnIt) {
  SetScreen(SCREEN_GENERAL);
  struct Case {
    int down, up;
    std::vector<std::uint32_t> actions;
  } cases[] = {
      {50, 60, {1}},      // press and release on button 1
      {150, 120, {2}},    // on button 2
      {50, 150, {}},      // slid off button 1 onto button 2
      {150, 400, {}},     // slid off button 2 onto nothing
      {400, 50, {}},      // pressed nothing, released on button 1
      {400, 500, {0}},    // nothing and nothing: a match with id 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.down << " -> " << c.up);
    Actions().clear();
    Down(c.down);
    EXPECT_EQ(Touch().PenIsDown, 1u);
    Move((c.down + c.up) / 2);
    Up(c.up);
    EXPECT_EQ(Actions(), c.actions);
    EXPECT_EQ(Touch().PressedId, 0u);
    EXPECT_EQ(Touch().PenIsDown, 0u);
  }
}

TEST_F(SettingTouchCoreTest, APressOnNoButtonWhileMutedWritesTheMuteKeyOnEveryScreen) {
  OpenMcuLink();
  for (std::uint32_t screen : {SCREEN_MAIN_MENU, SCREEN_GENERAL, SCREEN_VERSION_INFO}) {
    SetScreen(screen);
    Status().OverlayByte = 0x80;
    Down(400);  // no button (screen 10 has none at all)
    Up(400);
    Down(50);   // a button: nothing is written
    Up(50);
    Status().OverlayByte = 0x00;
    Down(400);  // not muted: nothing
    Up(400);
  }
  // One muted press on no button on each screen, and on screen 10, which has no buttons, both.
  EXPECT_EQ(CommandsSoFar(), (std::vector<Bytes>(4, Bytes{0x08, 0xFE})));
}

TEST_F(SettingTouchCoreTest, AReleaseDoesNothingWhileTheScreenIsStillMoving) {
  struct Case {
    std::uint32_t screen;
    void (*moving)();
    const char* what;
  } cases[] = {
      {SCREEN_EQ, [] { Touch().DragVelocity = 3; }, "the EQ carousel's speed"},
      {SCREEN_EQ, [] { Touch().RowOffset = -12; }, "the EQ carousel's offset"},
      {SCREEN_GENERAL, [] { Touch().HomeDragActive = 1; }, "an icon drag"},
      {SCREEN_OPTION_LIST, [] { Touch().OptionListMotion = 1; }, "the option list's motion"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Actions().clear();
    SetScreen(c.screen);
    Down(50);
    c.moving();
    for (auto& knob : Touch().KnobDragging) knob = 1;
    Up(50);
    EXPECT_TRUE(Actions().empty());
    EXPECT_EQ(Touch().PenIsDown, 0u);
    EXPECT_EQ(Touch().HomeDragActive, 0u);
    for (auto& knob : Touch().KnobDragging) EXPECT_EQ(knob, 0u);
    Touch().OptionListMotion = 0;
  }
  // The EQ screen acts again once its carousel stands still; the option list's motion does not
  // hold back other screens.
  SetScreen(SCREEN_EQ);
  Down(50);
  Up(50);
  SetScreen(SCREEN_GENERAL);
  Touch().OptionListMotion = 1;
  Down(150);
  Up(150);
  EXPECT_EQ(Actions(), (std::vector<std::uint32_t>{1, 2}));
}

TEST_F(SettingTouchCoreTest, APenDownResetsTheMotionAndSamplesThePen) {
  SetScreen(SCREEN_EQ);
  Touch().FlingSpeed = 9;
  Touch().DragCounter = 4;
  Touch().PreviousVelocity = 2;
  Screens().RedrawFlag = 0;
  Down(30, 70);
  EXPECT_EQ(Touch().FlingSpeed, 0);
  EXPECT_EQ(Touch().DragCounter, 0);
  EXPECT_EQ(Touch().PreviousVelocity, 0);
  EXPECT_EQ(Touch().PenSampleX[0], 30);
  EXPECT_EQ(Touch().PenSampleY[1], 70);
  EXPECT_EQ(Screens().RedrawFlag, 1u);
  Move(45, 60);
  EXPECT_EQ(Touch().PenDeltaX, 15);
  EXPECT_EQ(Touch().PenDeltaY, -10);

  // While the main menu's panel moves, a pen event asks for no paint of its own.
  Up(45, 60);
  Screens().HomePanelState = 1;
  Screens().RedrawFlag = 0;
  Down(10);
  Move(20);
  EXPECT_EQ(Screens().RedrawFlag, 0u);
}

TEST_F(SettingTouchCoreTest, ATouchOnTheLevelPageStopsItsTestSound) {
  SetScreen(SCREEN_GENERAL);
  Down(50);
  Up(50);
  EXPECT_TRUE(win::RecordedSoundRequests().empty());
  SetScreen(SCREEN_LEVEL);
  Down(50);
  Up(50);
  EXPECT_EQ(win::RecordedSoundRequests(), (std::vector<win::SoundRequest>{{u"", win::kSoundAsync}}));
}

}  // namespace
}  // namespace setting_testing
