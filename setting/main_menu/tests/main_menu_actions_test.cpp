// The main menu's taps as the unit makes them, through Setting's pen hooks and the sample skin's
// rectangles: each icon type writes its source command of the table its FeatureByte chooses, and
// the rules of the navigation icon, the linked-phone source, the key-only icons, the alerts and the
// panel buttons replace or add to it.
#include "setting/main_menu/main_menu_actions.h"

#include "setting/main_menu/tests/main_menu_fixture.h"

namespace setting_testing {
namespace {

using namespace setting;

constexpr std::uint32_t PHONE_LINKS = 0x1000 | 0x4000 | 0x8000;
constexpr char16_t NAVI_PATH[] = u"\\NandStore\\Navi\\navi.exe";

class MainMenuActionsTest : public MainMenuTest {};

TEST_F(MainMenuActionsTest, EachIconWritesTheCommandOfItsTypeAndRules) {
  OpenMcuLink();
  std::filesystem::create_directories(Host("NandStore/Navi"));
  std::ofstream(Host("NandStore/Navi/navi.exe")) << "x";
  struct Case {
    const char* what;
    std::uint8_t feature;
    std::uint8_t type;  // at dock position 0, tapped as id 1
    std::vector<Bytes> sent;
    std::uint32_t flags = SYSFLAG_NAVI_RUNNING;
    std::uint8_t flags26 = 0;
    std::uint8_t flags30 = 0x80;
    bool naviPath = false;
    std::uint8_t alertId = 0;
  } cases[] = {
      // SourceTableA (FeatureByte bit 0), bit 2 clear: 11 icons.
      {"A type 1", 0x01, 1, {{0x34, 0x01}}},
      {"A type 2", 0x01, 2, {{0x34, 0x02}}},
      {"A type 3", 0x01, 3, {{0x34, 0x03}}},
      {"A type 4", 0x01, 4, {{0x34, 0x04}}},
      {"A type 5, navigation running", 0x01, 5, {{0x34, 0x10}}},
      {"A type 6, phone flags clear, 0x20 set", 0x01, 6, {{0x34, 0x07}}, SYSFLAG_NAVI_RUNNING | 0x20},
      {"A type 6, one phone flag clear, 0x20 set", 0x01, 6, {{0x34, 0x07}}, 0x20 | 0x1000 | 0x4000},
      {"A type 6, 0x20 clear", 0x01, 6, {{0x34, 0x20}}, 0x1000 | 0x8000},
      {"A type 6, all phone flags", 0x01, 6, {{0x08, 0xFF}}, PHONE_LINKS, 0, 0x80, false, 1},
      {"A type 7", 0x01, 7, {{0x34, 0x06}}},
      {"A type 8", 0x01, 8, {{0x34, 0x11}}},
      {"A type 9", 0x01, 9, {{0x34, 0x0A}}},
      {"A type 10", 0x01, 10, {{0x34, 0x13}}},
      {"A type 11", 0x01, 11, {{0x34, 0x0C}}},
      {"A type 12 without bit 2", 0x01, 12, {{0x34, 0x0C}}},
      {"A type 13 (factory order)", 0x01, 13, {{0x34, 0x0C}}},
      // SourceTableA with bit 2: 12 icons, type 11 is key-only.
      {"A+4 type 11 key-only", 0x05, 11, {{0x08, 0xFF}}, SYSFLAG_NAVI_RUNNING, 0, 0x80, false, 1},
      {"A+4 type 12", 0x05, 12, {{0x34, 0x0D}}},
      // SourceTableB (bit 0 clear): 10 icons.
      {"B type 1", 0x00, 1, {{0x34, 0x01}}},
      {"B type 4", 0x00, 4, {{0x34, 0x04}}},
      {"B type 5", 0x00, 5, {{0x34, 0x10}}},
      {"B type 6", 0x00, 6, {{0x34, 0x06}}, PHONE_LINKS},
      {"B type 7", 0x00, 7, {{0x34, 0x11}}},
      {"B type 8", 0x00, 8, {{0x34, 0x0A}}},
      {"B type 9", 0x00, 9, {{0x34, 0x13}}},
      {"B type 10", 0x00, 10, {{0x34, 0x0C}}},
      {"B type 11 without bit 2", 0x00, 11, {{0x34, 0x0C}}},
      {"B type 12", 0x00, 12, {{0x34, 0x0C}}},
      {"B type 13", 0x00, 13, {{0x34, 0x08}}},
      {"B+4 type 10 key-only", 0x04, 10, {{0x08, 0xFF}}, SYSFLAG_NAVI_RUNNING, 0, 0x80, false, 1},
      {"B+4 type 11", 0x04, 11, {{0x34, 0x0D}}},
      // The navigation icon while no navigation program runs.
      {"navigation without a path", 0x01, 5, {{0x08, 0x10}}, 0},
      {"navigation with its file", 0x01, 5, {{0x34, 0x10}}, 0, 0, 0x80, true},
      // Alerts: the command is sent all the same.
      {"last icon before Flags30 bit 7", 0x01, 11, {{0x34, 0x0C}}, SYSFLAG_NAVI_RUNNING, 0, 0x00, false, 1},
      {"Flags26 bit 0, type 2", 0x01, 2, {{0x34, 0x02}}, SYSFLAG_NAVI_RUNNING, 0x01, 0x80, false, 1},
      {"Flags26 bit 1, type 3", 0x01, 3, {{0x34, 0x03}}, SYSFLAG_NAVI_RUNNING, 0x02, 0x80, false, 1},
      {"Flags26 bit 2, type 4", 0x00, 4, {{0x34, 0x04}}, SYSFLAG_NAVI_RUNNING, 0x04, 0x80, false, 1},
      {"Flags26 bit 1, type 2", 0x01, 2, {{0x34, 0x02}}, SYSFLAG_NAVI_RUNNING, 0x02},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetMainMenuState();
    Status().FeatureByte = c.feature;
    Status().Flags26 = c.flags26;
    Status().Flags30 = c.flags30;
    Screens().ConfigCopy.FlagWord = c.flags;
    std::fill(std::begin(Screens().ConfigCopy.NaviPath), std::end(Screens().ConfigCopy.NaviPath), u'\0');
    if (c.naviPath) std::copy(std::begin(NAVI_PATH), std::end(NAVI_PATH), Screens().ConfigCopy.NaviPath);
    SetOrder({c.type, 2, 3});
    Tap(1);
    EXPECT_EQ(NewCommands(), c.sent);
    EXPECT_EQ(MainMenu().AlertId, c.alertId);
    EXPECT_EQ(MainMenu().AlertTick != 0, c.alertId != 0);
    EXPECT_EQ(Touch().PressedId, 0u);
  }
}

TEST_F(MainMenuActionsTest, ANavigationPathFillingItsWholeFieldIsReadWithinIt) {
  OpenMcuLink();
  Status().FeatureByte = 0x01;
  Screens().ConfigCopy.FlagWord = 0;
  // No terminator anywhere: the path is read within its 128 units and names no file.
  std::fill(std::begin(Screens().ConfigCopy.NaviPath), std::end(Screens().ConfigCopy.NaviPath), u'a');
  SetOrder({5});
  Tap(1);
  EXPECT_EQ(NewCommands(), (std::vector<Bytes>{{0x08, 0x10}}));
}

TEST_F(MainMenuActionsTest, ThePanelButtonsSlideThePanelAndEmptySlotsSendNothing) {
  OpenMcuLink();
  Status().FeatureByte = 0x01;
  Status().Flags30 = 0x80;
  SetOrder({1, 0, 3});
  Tap(2);  // an empty dock slot
  EXPECT_EQ(NewCommands(), std::vector<Bytes>{});
  EXPECT_EQ(MainMenu().SourceTapped, 0u);

  Tap(ID_OPEN_PANEL);
  EXPECT_EQ(NewCommands(), (std::vector<Bytes>{{0x08, 0xFF}}));
  EXPECT_EQ(Screens().HomePanelState, PANEL_OPENING);
  EXPECT_EQ(MainMenu().SourceTapped, 0u) << "the open button does not hide the mark";

  Tap(ID_PANEL_FIRST + 3);  // nothing while the panel moves
  EXPECT_EQ(NewCommands(), std::vector<Bytes>{});

  Screens().HomePanelState = PANEL_OPEN;
  Tap(ID_PANEL_FIRST + 1);  // an empty panel slot
  Tap(ID_PANEL_FIRST + 2);  // type 3 at position 2
  EXPECT_EQ(NewCommands(), (std::vector<Bytes>{{0x34, 0x03}}));
  EXPECT_EQ(MainMenu().SourceTapped, 1u);

  Tap(ID_CLOSE_PANEL);
  EXPECT_EQ(NewCommands(), (std::vector<Bytes>{{0x08, 0xFF}}));
  EXPECT_EQ(Screens().HomePanelState, PANEL_CLOSING);
}

TEST_F(MainMenuActionsTest, TheCloseButtonWinsOverASlotItCovers) {
  Screens().HomePanelState = PANEL_OPEN;
  const HitRect close = ButtonRects().PanelRects[18];
  const auto [x, y] = Centre(close);
  EXPECT_EQ(MainMenuIdAt(x, y), ID_CLOSE_PANEL);
  Screens().HomePanelState = PANEL_CLOSING;
  EXPECT_EQ(MainMenuIdAt(x, y), 0u);
}

TEST_F(MainMenuActionsTest, AReleaseOnEmptySpaceHidesTheMarkAndSlidingOffCancels) {
  OpenMcuLink();
  Status().FeatureByte = 0x01;
  SetOrder(Counting(11));
  Down(400, 30);
  Up(400, 30);
  EXPECT_EQ(MainMenu().SourceTapped, 1u);

  const auto [x, y] = CentreOfId(1);
  Down(x, y);
  Up(400, 30);
  EXPECT_EQ(NewCommands(), std::vector<Bytes>{});
}

}  // namespace
}  // namespace setting_testing
