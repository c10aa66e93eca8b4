// The drawer's items and the radio screen's buttons around it: each item's command and what it
// changes, the two-option panel, the drawer key and the back key, and the now-playing screen's
// drawer with its one item.
#include "platform/pixbase/surfaces.h"
#include "tuner/drawer/drawer_state.h"
#include "tuner/drawer/drawer_touch.h"
#include "tuner/drawer/function_drawer.h"
#include "tuner/panel/tests/panel_fixture.h"
#include "tuner/radio_texts.h"

namespace tuner_testing {
namespace {

using tuner::Pen;

// Works on the drawer through the fixture's frames, taps and paints. Radio(n) gives the rectangle
// of button record n, whose id is n + 1, so the rows are records 20 to 24.
class DrawerItemsTest : public PanelTest {
 public:
  // Sends a complete radio frame with two bytes set: bit 1 of byte 11 makes the list longer, and
  // the value 2 in byte 29 gives it seven items.
  void Flags(std::uint8_t byte11, std::uint8_t byte29) {
    FrameBytes bytes = RadioBytes(Station(1, 9810, 3));
    bytes.push_back({11, byte11});
    bytes.push_back({29, byte29});
    SendTunerFrame(0x20, bytes);
  }
  static int RowX() { return (Radio(20).left + Radio(20).right) / 2; }
  static int RowY(int row) { return (Radio(20 + row).top + Radio(20 + row).bottom) / 2; }
};

// Calls the action directly, without a tap, so items can be tried that the list would not show.
// Items 5 and 6 appear with several flag settings because their effect depends on the list: item 6
// sends nothing in the short list even when byte 29 is 2, 02 3D in the six-item list and 02 26 in
// the seven-item list.
TEST_F(DrawerItemsTest, EachItemSendsItsCommandAndChangesTheDrawerAsItSays) {
  struct Case {
    std::uint32_t item;
    std::uint8_t byte11, byte29;
    std::vector<Bytes> sent;
    std::uint32_t drawerOpen, closeRequest, panelOpen;
  } cases[] = {
      {1, 0x00, 0, {{0x02, 0x0A}}, 0, 1, 0}, {2, 0x00, 0, {{0x08, 0xFF}}, 0, 0, 1},
      {3, 0x00, 0, {{0x08, 0xFF}}, 1, 0, 0}, {4, 0x00, 0, {{0x02, 0x23}}, 1, 0, 0},
      {5, 0x00, 0, {}, 1, 0, 0},             {5, 0x02, 0, {{0x02, 0x0B}}, 1, 0, 0},
      {6, 0x00, 2, {}, 1, 0, 0},             {6, 0x02, 0, {{0x02, 0x3D}}, 1, 0, 0},
      {6, 0x02, 2, {{0x02, 0x26}}, 0, 1, 0}, {7, 0x02, 2, {{0x02, 0x3D}}, 1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "item " << c.item << " byte 11 " << int{c.byte11} << " byte 29 " << int{c.byte29});
    Flags(c.byte11, c.byte29);
    tuner::OpenDrawer();
    // Starting from the shown state makes both outcomes visible: item 3 slides the panel out, the
    // other items hide it at once.
    tuner::Radio().DrawerSubPanel = tuner::SUB_PANEL_SHOWN;
    // Nothing in the opening of the drawer resets the request, so one left by item 1 would spoil
    // the cases after it.
    tuner::Radio().DrawerCloseRequest = 0;
    // The count taken before the action limits the comparison to the commands this case sends.
    const std::size_t before = CommandsSince(0).size();
    tuner::SendDrawerCommand(c.item);
    EXPECT_EQ(CommandsSince(before), c.sent);
    EXPECT_EQ(Pen().DrawerOpen.load(), c.drawerOpen);
    EXPECT_EQ(tuner::Radio().DrawerCloseRequest.load(), c.closeRequest);
    EXPECT_EQ(Pen().PanelOpen.load(), c.panelOpen);
    const std::uint32_t subPanel = c.item == 3 ? tuner::SUB_PANEL_SLIDING_OUT : tuner::SUB_PANEL_HIDDEN;
    EXPECT_EQ(tuner::Radio().DrawerSubPanel.load(), subPanel);
    // Item 2 leaves the panel open; clearing it keeps the next case's frame from arriving in that
    // state.
    Pen().PanelOpen = 0;
  }
}

TEST_F(DrawerItemsTest, TheRowsGiveTheirItemsFromTheTopRowAndTheOptionsTheirCommands) {
  Flags(0x02, 0);
  ToggleDrawer();
  // With item 3 on top, row index 1 (record 21) is item 3 + 1 = 4 and row index 3 (record 23) is
  // item 6. Neither of them closes the drawer here, so both taps reach the same open list.
  tuner::Radio().DrawerFirstItem = 3;  // rows show items 3..6
  std::size_t before = CommandsSince(0).size();
  TapIn(Radio(21));  // item 4
  TapIn(Radio(23));  // item 6
  EXPECT_EQ(CommandsSince(before), (std::vector<Bytes>{{0x02, 0x23}, {0x02, 0x3D}}));
  // Id 25, the fifth row, does nothing while the drawer is open.
  before = CommandsSince(0).size();
  TapIn(Radio(24));
  EXPECT_TRUE(CommandsSince(before).empty());
  // The two options, while the panel beside item 3 is shown.
  tuner::Radio().DrawerFirstItem = 1;
  // Set directly to skip the slide, since the options answer only in the shown state.
  tuner::Radio().DrawerSubPanel = tuner::SUB_PANEL_SHOWN;
  const SkinIcon& options = tuner::SkinSectionOf(1).Icons[tuner::ICON_OPTIONS];
  before = CommandsSince(0).size();
  // The two taps are 80 pixels apart and land on the first and the second option. The first option
  // sends 02 21 and the second 02 20, so the commands run against the order of the rows.
  Tap(options.x + 100, options.y + 100);
  Tap(options.x + 100, options.y + 180);
  EXPECT_EQ(CommandsSince(before), (std::vector<Bytes>{{0x02, 0x21}, {0x02, 0x20}}));
}

// Covers the states in which SendDrawerCommand leaves the option panel alone. With item 1 on top,
// record 22 is item 3.
TEST_F(DrawerItemsTest, ItemThreeTappedTwiceWhileSlidingInDoesNotReverseTheSlide) {
  ToggleDrawer();
  TapIn(Radio(22));
  EXPECT_EQ(tuner::Radio().DrawerSubPanel.load(), tuner::SUB_PANEL_SLIDING_IN);
  Paint();
  Paint();
  TapIn(Radio(22));
  EXPECT_EQ(tuner::Radio().DrawerSubPanel.load(), tuner::SUB_PANEL_SLIDING_IN);
  int paints = 0;
  // The bound of 20 paints makes a stuck slide fail the expectations below instead of hanging the
  // test.
  while (tuner::Radio().DrawerSubPanel == tuner::SUB_PANEL_SLIDING_IN && paints < 20) {
    Paint();
    ++paints;
  }
  // Two paints ran before the second tap, so 2 + 8 = 10. A tap that restarted the slide would
  // raise the count.
  EXPECT_EQ(paints, 8) << "ten paints in all";
  EXPECT_EQ(tuner::Radio().DrawerSubPanel.load(), tuner::SUB_PANEL_SHOWN);
  TapIn(Radio(22));
  EXPECT_EQ(tuner::Radio().DrawerSubPanel.load(), tuner::SUB_PANEL_SLIDING_OUT);
  paints = 0;
  while (tuner::Radio().DrawerSubPanel != tuner::SUB_PANEL_HIDDEN && paints < 20) {
    Paint();
    ++paints;
  }
  // The way out covers the same ten steps in five paints, two steps at a time.
  EXPECT_EQ(paints, 5) << "out twice as fast";
}

// Record 3 is the drawer key and record 1 the back key. Both send a command as well as changing
// the state, so the tests check the two together.
TEST_F(DrawerItemsTest, TheDrawerKeyTogglesTheDrawerAndTheBackKeyClosesItOrThePanel) {
  std::size_t before = CommandsSince(0).size();
  TapIn(Radio(3));
  EXPECT_EQ(Pen().DrawerOpen.load(), 1u);
  Paint();
  TapIn(Radio(3));
  EXPECT_EQ(Pen().DrawerOpen.load(), 0u);
  EXPECT_EQ(CommandsSince(before), (std::vector<Bytes>{{0x02, 0x07}, {0x02, 0x07}}));
  // Opening the drawer closes the panel.
  OpenPanel();
  ASSERT_EQ(Pen().PanelOpen.load(), 1u);
  TapIn(Radio(3));
  EXPECT_EQ(Pen().PanelOpen.load(), 0u);
  EXPECT_EQ(Pen().DrawerOpen.load(), 1u);
  Paint();
  // The back key closes the drawer, and the panel.
  before = CommandsSince(0).size();
  TapIn(Radio(1));
  EXPECT_EQ(Pen().DrawerOpen.load(), 0u);
  OpenPanel();
  // A nonzero dial state shows that the back key resets the dial along with closing the panel.
  tuner::Radio().Dial.DialState = 2;
  TapIn(Radio(1));
  EXPECT_EQ(Pen().PanelOpen.load(), 0u);
  EXPECT_EQ(tuner::Radio().Dial.DialState.load(), 0u);
  // The first and last entries are the two back taps. The pair between them comes from OpenPanel:
  // the drawer key's 02 07, then the 08 FF that item 2 sends.
  EXPECT_EQ(CommandsSince(before), (std::vector<Bytes>{{0x08, 0x01}, {0x02, 0x07}, {0x08, 0xFF}, {0x08, 0x01}}));
  // In radio mode 4 the key only sends.
  Tune(Station(1, 9810, 3).Mode(4));
  before = CommandsSince(0).size();
  TapIn(Radio(3));
  EXPECT_EQ(Pen().DrawerOpen.load(), 0u);
  EXPECT_EQ(CommandsSince(before), (std::vector<Bytes>{{0x02, 0x07}}));
}

TEST_F(DrawerItemsTest, OnTheNowPlayingScreenTheDrawerShowsItsOneItemWhichOpensThePanel) {
  // Kind 4 lies inside the range 1 to 7 and gets a title; kind 9 lies outside it, so slot 1 must
  // stay empty.
  for (const std::uint8_t kind : {4, 9}) {
    SCOPED_TRACE(int{kind});
    tuner::Status().MediaState[0] = 2;
    tuner::Status().MediaState[1] = kind;
    tuner::Screens().CurrentScreen = tuner::SCREEN_NOW_PLAYING;
    tuner::OpenDrawer();
    Record().Clear();
    std::uint16_t* buffer = DD_GetBufferAddr();
    // Five paints finish the slide and the sixth draws the drawer at rest, so the separators reach
    // their skin positions at least once.
    for (int i = 0; i < 6; ++i) tuner::DrawFunctionDrawer(buffer);
    DD_ReleaseBuffer();
    const tuner::RadioSection& s1 = tuner::SkinSectionOf(1);
    const SkinIcon& separator = s1.Icons[tuner::ICON_ROW_SEPARATOR];
    int separators = 0;
    for (const DrawnImage& image : Record().ImagesNamed(separator.Name, tuner::DRAW_BLENDED)) {
      if (image.x == s1.Buttons1[21].x && image.y == s1.Buttons1[21].y) ++separators;
    }
    EXPECT_GE(separators, 1) << "the rows' separators stand";
    const auto entry = [](std::size_t i) { return TextToDraw(tuner::TextTable()[i], nullptr); };
    // Device 2 gives entry 8 and kind 4 gives entry 13, joined without anything between them.
    EXPECT_EQ(Record().TextOf(1), kind == 4 ? entry(8) + entry(13) : u"<none>");
    EXPECT_EQ(Record().RendersOf(4), 0) << "only slots 0..3";
    // One render over six paints shows that the textures are made once per opening and not on each
    // paint.
    EXPECT_EQ(Record().RendersOf(3), 1);
    const std::size_t before = CommandsSince(0).size();
    tuner::OpenPanelFromMediaDrawer();
    EXPECT_EQ(CommandsSince(before), (std::vector<Bytes>{{0x08, 0xFF}}));
    EXPECT_EQ(Pen().PanelOpen.load(), 1u);
    EXPECT_EQ(Pen().DrawerOpen.load(), 0u);
    EXPECT_EQ(tuner::Panel().PanelTab.load(), 1u);
    EXPECT_EQ(tuner::Radio().BackgroundSaved.load(), 0u);
    Pen().PanelOpen = 0;
  }
  // The screen is shared state, so it is put back for the tests that follow.
  tuner::Screens().CurrentScreen = tuner::SCREEN_RADIO;
}

}  // namespace
}  // namespace tuner_testing
