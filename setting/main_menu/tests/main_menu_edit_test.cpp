// The main menu's edit mode, with the test's clock: holding a panel icon or moving it starts a
// drag, hovering it over another slot swaps the two and saves the order, and the icons glide.
#include "setting/main_menu/main_menu_edit.h"

#include "setting/main_menu/tests/main_menu_render_fixture.h"

namespace setting_testing {
namespace {

using namespace setting;

// Starts each test with the panel open and types 1 to 11 at positions 0 to 10, so position p holds
// type p + 1 and the last seven are empty. The order is loaded through the file because several
// tests compare the file too.
class MainMenuEditTest : public MainMenuRenderTest {
 protected:
  void SetUp() override {
    MainMenuRenderTest::SetUp();
    WriteHomeIdFile(Counting(11));
    LoadHomeIdFile();
    OpenPanel();
  }
  // The slot of a panel id: its top-left corner.
  static std::pair<int, int> SlotCorner(std::uint32_t id) {
    const SkinIcon& slot = Skin().HomeSection.Button1[id - 1];
    return {slot.x, slot.y};
  }
};

// Both ends of the window are excluded, and the hold is judged at paints alone: with paints at 500
// and 1000 ms none falls inside, so no drag starts however long the pen stays down.
TEST_F(MainMenuEditTest, HoldingAnIconStartsADragOnlyAtAPaintBetween500And1000Ms) {
  struct Case {
    std::vector<std::uint32_t> paintsAfterPress;  // ms after the press
    bool drags;
  } cases[] = {
      {{600}, true},
      {{501}, true},
      {{999}, true},
      {{500}, false},
      {{1000}, false},
      {{1000, 1500}, false},
      {{100, 300, 500, 1000}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.paintsAfterPress));
    const auto [x, y] = CentreOfId(ID_PANEL_FIRST + 2);
    Down(x, y);
    std::uint32_t at = 0;
    for (const std::uint32_t paint : c.paintsAfterPress) {
      // The cases give times since the press, while Later takes a step: 100, 300, 500, 1000 become
      // steps of 100, 200, 200, 500.
      Later(paint - at);
      at = paint;
      Paint();
    }
    EXPECT_EQ(Touch().HomeDragActive != 0, c.drags);
    Up(x, y);
    EXPECT_EQ(Touch().HomeDragActive, 0u);
    Paint();
  }
}

// Index 18 follows the 18 icon positions and is the close button. Holding it sets the drag flag
// although no icon is there, and the release then ends that drag instead of pressing the button,
// so the panel stays open.
TEST_F(MainMenuEditTest, HoldingTheCloseButtonDragsNothingAndTheReleaseClosesNothing) {
  OpenMcuLink();
  const auto [x, y] = Centre(ButtonRects().PanelRects[18]);
  Down(x, y);
  Later(600);
  Paint();
  EXPECT_EQ(Touch().HomeDragActive, 1u);
  Up(x, y);
  EXPECT_EQ(Screens().HomePanelState, PANEL_OPEN);
  EXPECT_EQ(NewCommands(), std::vector<Bytes>{});
}

// Each axis is measured by itself: 20 and 20 make about 28 pixels along the diagonal and still
// start no drag. The paint at 100 ms is too early for the hold rule to interfere.
TEST_F(MainMenuEditTest, MovingMoreThan20PixelsStartsADrag) {
  struct Case {
    int dx, dy;
    bool drags;
  } cases[] = {{21, 0, true}, {0, -21, true}, {20, 20, false}, {-20, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy));
    const auto [x, y] = CentreOfId(ID_PANEL_FIRST + 7);
    Down(x, y);
    Later(100);
    Move(x + c.dx, y + c.dy);
    Paint();
    EXPECT_EQ(Touch().HomeDragActive != 0, c.drags);
    Up(x + c.dx, y + c.dy);
    Paint();
  }
}

TEST_F(MainMenuEditTest, HoveringMoreThan490MsOverASlotSwapsTheIconsAndSavesTheOrder) {
  const auto [x, y] = CentreOfId(ID_PANEL_FIRST);
  Down(x, y);
  const auto [tx, ty] = CentreOfId(ID_PANEL_FIRST + 1);
  Move(tx, ty);
  Paint();  // the drag starts, the hover starts
  ASSERT_EQ(Touch().HomeDragActive, 1u);
  Later(490);
  Paint();
  EXPECT_EQ(Order()[0], 1) << "490 ms swap nothing";
  // This makes 491 ms since the paint that started the hover, the first value past the limit.
  Later(1);
  Paint();
  EXPECT_EQ(Order(), (Bytes{2, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(HomeIdFile(), Order()) << "saved at once";
  EXPECT_EQ(Touch().PressedId, ID_PANEL_FIRST + 1) << "the dragged icon lives in the hovered slot now";
  EXPECT_EQ(MainMenu().SwapActive, 1u);
  EXPECT_EQ(MainMenu().SwapToId, ID_PANEL_FIRST);
  EXPECT_EQ(MainMenu().SwapFromId, ID_PANEL_FIRST + 1);

  // The displaced icon (type 2) glides from the hovered slot to the freed one: six paints.
  const auto [fromX, fromY] = SlotCorner(ID_PANEL_FIRST + 1);
  const auto [toX, toY] = SlotCorner(ID_PANEL_FIRST);
  std::vector<int> xs;
  for (int step = 0; step < 6; ++step) {
    // GlidePoint's values are collected beside the paints, not read from the screen. Steps 0 and 5
    // are the two corners, and the points between lie 26 pixels apart; the paints themselves bring
    // SwapActive back to 0.
    xs.push_back(GlidePoint(fromX, toX, step));
    Paint();
  }
  EXPECT_EQ(xs, (std::vector<int>{fromX, 120, 94, 68, 42, toX})) << "from " << fromX << " to " << toX;
  EXPECT_EQ(MainMenu().SwapActive, 0u);
  EXPECT_EQ(fromY, toY);
  // The test icons are transparent in their top 10 rows, so the pixel is taken 20 rows down, where
  // the icon's colour shows.
  EXPECT_EQ(ScreenPixel(toX + 5, toY + 20), ICON_COLOUR + 2) << "the displaced icon in its new slot";
}

// The second slot's hover starts at the paint after the move. By the last paint 850 ms have passed
// since the first hover began, but just 400 on this slot, so time is not added up across slots.
TEST_F(MainMenuEditTest, HoveringAShortWhileAndMovingOnSwapsNothing) {
  const auto [x, y] = CentreOfId(ID_PANEL_FIRST);
  Down(x, y);
  const auto [ax, ay] = CentreOfId(ID_PANEL_FIRST + 1);
  Move(ax, ay);
  Paint();
  Later(400);
  Paint();
  const auto [bx, by] = CentreOfId(ID_PANEL_FIRST + 2);
  Move(bx, by);
  Later(50);
  Paint();
  Later(400);
  Paint();
  EXPECT_EQ(Order(), Counting(11));
  EXPECT_EQ(HomeIdFile(), Counting(11));
}

TEST_F(MainMenuEditTest, ReleasedIconSnapsBackIntoItsSlotAndNoButtonActs) {
  OpenMcuLink();
  const auto [x, y] = CentreOfId(ID_PANEL_FIRST + 6);
  Down(x, y);
  Move(x + 60, y + 150);  // over no slot
  Paint();
  ASSERT_EQ(Touch().HomeDragActive, 1u);
  // Read while the drag is on, since the field is 0 once the icon is back; comparing it with slotX
  // shows that the icon had really left its slot.
  const std::int32_t dragX = MainMenu().DragIconX;
  Up(x + 60, y + 150);
  EXPECT_EQ(NewCommands(), std::vector<Bytes>{});
  EXPECT_EQ(Touch().PressedId, ID_PANEL_FIRST + 6) << "kept until the next press";
  const auto [slotX, slotY] = SlotCorner(ID_PANEL_FIRST + 6);
  for (int step = 0; step < 6; ++step) Paint();
  EXPECT_EQ(MainMenu().DragIconX, 0);
  EXPECT_NE(dragX, slotX);
  EXPECT_EQ(ScreenPixel(slotX + 5, slotY + 20), ICON_COLOUR + 7);
  EXPECT_EQ(Order(), Counting(11));
}

TEST_F(MainMenuEditTest, DraggingAnEmptySlotMovesTheGap) {
  SetOrder({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
  const auto [x, y] = CentreOfId(ID_PANEL_FIRST + 12);  // empty
  Down(x, y);
  const auto [tx, ty] = CentreOfId(ID_PANEL_FIRST + 3);
  Move(tx, ty);
  Paint();
  Later(491);
  Paint();
  // The swap treats an empty slot like an icon: the 0 from position 12 lands at position 3, and
  // type 4 from there moves to position 12.
  EXPECT_EQ(Order(), (Bytes{1, 2, 3, 0, 5, 6, 7, 8, 9, 10, 11, 0, 4, 0, 0, 0, 0, 0}));
  EXPECT_EQ(HomeIdFile(), Order());
}

}  // namespace
}  // namespace setting_testing
