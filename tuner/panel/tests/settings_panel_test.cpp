// The QuickSettingsPanel over the radio screen as the unit drives it: opened from the drawer, its
// tabs and their slide, the cells of the selected tab, tab 4's presets and colour bar, and what
// reaches the microcontroller.
#include <map>

#include "platform/pixbase/image_pack.h"
#include "tuner/panel/panel_texts.h"
#include "tuner/panel/panel_touch.h"
#include "tuner/panel/settings_panel.h"
#include "tuner/panel/tests/panel_fixture.h"

namespace tuner_testing {
namespace {

using tuner::Panel;
using tuner::Pen;

const Bytes INSIDE_TUNER = {0x08, 0xFF};

// Each test starts with the panel open on tab 1 and one paint done, so step 0 of the slide is
// already behind it.
class SettingsPanelTest : public PanelTest {
 public:
  void SetUp() override {
    PanelTest::SetUp();
    OpenPanel();
  }
  // The x of the cells of `tab` drawn at their row by the last paint, in drawing order.
  static std::vector<int> CellXs(std::uint32_t tab) {
    const SkinFlash& cells = tuner::SkinSectionOf(1).Flashes[5 + tab];
    std::vector<int> xs;
    for (const DrawnImage& image : Record().Images()) {
      if (image.y == cells.y + 2 && image.flags == tuner::DRAW_PLAIN) xs.push_back(image.x);
    }
    return xs;
  }
  // Where those cells stand at slide step `step` (8: settled).
  static std::vector<int> ExpectedXs(std::uint32_t tab, int step) {
    const SkinFlash& cells = tuner::SkinSectionOf(1).Flashes[5 + tab];
    const int pitch = tab == 2 ? 91 : 108;
    const int spacing = step * pitch / 8;
    std::vector<int> xs;
    // From the last cell to the first, since the drawing order is compared as well; cells with no
    // name or the name @ are not drawn but keep their place empty.
    for (int n = 5; n >= 0; --n) {
      const std::u16string_view name(cells.Name[n]);
      if (!name.empty() && name != u"@") xs.push_back(cells.x + n * spacing);
    }
    // The seventh cell is not among the flash's six names and is drawn last; at step 8 it stands 6
    // * 91 = 546 pixels from the first.
    if (tab == 2) xs.push_back(cells.x + 6 * spacing);
    return xs;
  }
  static void PaintRecorded() {
    Record().Clear();
    Paint();
  }
};

TEST_F(SettingsPanelTest, TheDrawersSecondItemOpensItOnTabOneWhoseCellsFanOutOverEightPaints) {
  EXPECT_EQ(Pen().PanelOpen.load(), 1u);
  EXPECT_EQ(Pen().DrawerOpen.load(), 0u);
  EXPECT_EQ(Panel().PanelTab.load(), 1u);
  EXPECT_EQ(Panel().PanelSlideStep.load(), 1u) << "the opening paint drew step 0";
  // Seven paints remain, steps 1 to 7; the last of them settles the tab, and the paints after it
  // keep the spacing of step 8.
  for (int step = 1; step < 8; ++step) {
    SCOPED_TRACE(step);
    PaintRecorded();
    EXPECT_EQ(CellXs(1), ExpectedXs(1, step));
  }
  EXPECT_EQ(Panel().PanelSettledTab.load(), 1u);
  for (int i = 0; i < 2; ++i) {
    PaintRecorded();
    EXPECT_EQ(CellXs(1), ExpectedXs(1, 8)) << "settled at the full spacing";
  }
  // Tab 2 fans out at its own spacing with the "none" cell after its six.
  TapIn(Cell(31));
  for (int step = 0; step < 8; ++step) {
    PaintRecorded();
    std::vector<int> xs = CellXs(2);
    EXPECT_EQ(xs, ExpectedXs(2, step)) << "step " << step;
  }
  PaintRecorded();
  EXPECT_EQ(CellXs(2), ExpectedXs(2, 8));
}

TEST_F(SettingsPanelTest, TheSelectedTabTappedAgainReplaysTheSlideOnTheRadioScreenExceptTabFour) {
  // A replay shows as a settled tab that differs from the selected one. The [08 FF] is expected in
  // every case, also when nothing replays.
  struct Case {
    std::uint32_t screen, tabId;
    bool replays;
  } cases[] = {{tuner::SCREEN_RADIO, 30, true},   {tuner::SCREEN_RADIO, 32, true}, {tuner::SCREEN_RADIO, 33, false},
               {tuner::SCREEN_SETTINGS, 30, false}, {tuner::SCREEN_NOW_PLAYING, 31, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "screen " << c.screen << " id " << c.tabId);
    Panel().PanelTab = c.tabId - 29;
    // Settles the tab first, so a difference afterwards can only come from PanelAction.
    PaintSettled();
    const std::size_t before = CommandsSince(0).size();
    tuner::Screens().CurrentScreen = c.screen;
    tuner::PanelAction(c.tabId);
    tuner::Screens().CurrentScreen = tuner::SCREEN_RADIO;
    EXPECT_EQ(CommandsSince(before), (std::vector<Bytes>{INSIDE_TUNER}));
    EXPECT_EQ(Panel().PanelTab.load(), c.tabId - 29);
    EXPECT_EQ(Panel().PanelSettledTab.load() != Panel().PanelTab.load(), c.replays);
  }
}

TEST_F(SettingsPanelTest, ACellReleasedWhileAnotherTabIsSelectedDoesNothing) {
  PaintSettled();
  const std::size_t before = CommandsSince(0).size();
  const tuner::ButtonRect theme = Cell(49);  // tab 3's third theme
  PenAt(win::WM_LBUTTONDOWN, theme.left + 5, theme.top + 5);
  EXPECT_EQ(Pen().PressedButton.load(), 49u) << "taken at pen-down";
  EXPECT_NE(Pen().HighlightButton.load(), 49u) << "but not drawn pressed";
  PenAt(win::WM_LBUTTONUP, theme.left + 5, theme.top + 5);
  EXPECT_EQ(Pen().PressedButton.load(), 0u);
  EXPECT_TRUE(CommandsSince(before).empty());
  EXPECT_EQ(tuner::Started().ConfigCopy.ColourIndex, 0u);
  EXPECT_EQ(Panel().ThemeSavePending.load(), 0u);
}

TEST_F(SettingsPanelTest, TabFourSendsItsPresetsAndItsBarCellShowsTheBar) {
  TapIn(Cell(33));
  PaintSettled();
  // Id 57 is left out because it opens the bar, so 58 carries preset 5, not 6.
  struct Case {
    std::uint32_t id;
    std::uint8_t preset;
  } presets[] = {{53, 1}, {54, 2}, {55, 3}, {56, 4}, {58, 5}};
  for (const Case& c : presets) {
    const std::size_t before = CommandsSince(0).size();
    TapCell(c.id);
    EXPECT_EQ(CommandsSince(before), (std::vector<Bytes>{{0x08, 0x0F, c.preset, 0x00, 0x00, 0x00}})) << c.id;
  }
  std::size_t before = CommandsSince(0).size();
  TapCell(57);
  EXPECT_EQ(CommandsSince(before), (std::vector<Bytes>{INSIDE_TUNER}));
  EXPECT_EQ(Panel().ColourBarMode.load(), tuner::COLOUR_BAR);
  EXPECT_EQ(Pen().HighlightButton.load(), 0u);
  // Under the bar the cells take no press: a tap there is a drag of the knob.
  before = CommandsSince(0).size();
  for (const std::uint32_t id : {53u, 57u}) {
    const tuner::ButtonRect cell = Cell(id);
    // Cleared by hand, so an id left from an earlier tap cannot be taken for this press.
    Pen().PressedButton = 0;
    PenAt(win::WM_LBUTTONDOWN, cell.left + 5, cell.top + 5);
    EXPECT_EQ(Pen().PressedButton.load(), 0u) << id;
    PenAt(win::WM_LBUTTONUP, cell.left + 5, cell.top + 5);
    Paint();
  }
  for (const Bytes& command : CommandsSince(before)) {
    EXPECT_EQ(command.size(), 6u);
    // A preset has 1 to 5 in this byte, the bar's colour 0x10.
    EXPECT_EQ(command[2], 0x10) << "only the bar's colours, no preset";
  }
  EXPECT_EQ(Panel().ColourBarMode.load(), tuner::COLOUR_BAR) << "57 did not act";
  TapIn(Cell(33));
  EXPECT_EQ(Panel().ColourBarMode.load(), tuner::COLOUR_CELLS) << "tab 4 brings its cells back";
  TapCell(57);
  EXPECT_EQ(Panel().ColourBarMode.load(), tuner::COLOUR_BAR);
}

TEST_F(SettingsPanelTest, TheKnobStaysOnTheBarAndTheColourIsSentOnceAfterTheRelease) {
  TapIn(Cell(33));
  PaintSettled();
  TapCell(57);
  Paint();
  const SkinIcon& bar = tuner::SkinSectionOf(1).Icons[tuner::ICON_COLOUR_BAR];
  const int barLeft = tuner::ColourBarRect().left;
  const int y = tuner::ColourBarRect().top + 10;
  // A column whose pixel has the lowest green bit set, to see it dropped.
  int column = 100;
  // Columns count from the bar's left edge, in the image as under the pen. If none from 100 to 499
  // has the bit, column stays 100 and the ASSERT_NE below stops the test.
  for (int c = 100; c < 500; ++c) {
    if (DD_GetUiObjectPixel(bar.Name, c, tuner::COLOUR_PIXEL_ROW) & 0x0020) {
      column = c;
      break;
    }
  }
  const std::size_t before = CommandsSince(0).size();
  PenAt(win::WM_LBUTTONDOWN, barLeft + 50, y);
  EXPECT_EQ(Panel().ColourBarMode.load(), tuner::COLOUR_DRAGGING);
  // An x of 0 lies left of the knob's range and barLeft + 700 right of it; the paint holds the
  // offset at the limit instead of following the pen.
  PenAt(win::WM_MOUSEMOVE, 0, y);
  Paint();
  EXPECT_EQ(Panel().ColourBarOffset.load(), tuner::COLOUR_KNOB_MIN);
  PenAt(win::WM_MOUSEMOVE, barLeft + 700, y);
  Paint();
  EXPECT_EQ(Panel().ColourBarOffset.load(), tuner::COLOUR_KNOB_MAX);
  PenAt(win::WM_MOUSEMOVE, barLeft + column, y);
  Paint();
  EXPECT_TRUE(CommandsSince(before).empty()) << "nothing while the pen is down";
  PenAt(win::WM_LBUTTONUP, barLeft + column, y);
  EXPECT_TRUE(CommandsSince(before).empty()) << "the release is seen by the next paint";
  // The first paint sends the colour; the second would show a repeated send.
  Paint();
  Paint();
  const std::uint16_t pixel = DD_GetUiObjectPixel(bar.Name, column, tuner::COLOUR_PIXEL_ROW);
  ASSERT_NE(pixel & 0x0020, 0) << "the bar has no such pixel";
  // Five bits for each colour: the six green bits lose their lowest. For example 0x8430 holds red
  // 16, green 33 and blue 16 and is sent as 16, 16, 16.
  const Bytes colour = {0x08, 0x0F, 0x10, std::uint8_t(pixel >> 11), std::uint8_t((pixel >> 6) & 0x1F),
                        std::uint8_t(pixel & 0x1F)};
  EXPECT_EQ(CommandsSince(before), (std::vector<Bytes>{colour}));
  EXPECT_EQ(Panel().ColourBarMode.load(), tuner::COLOUR_BAR);
}

// A static map, because RecordWidth is a free function with no fixture to write into. It outlives
// a paint, so it is cleared before each language.
std::map<int, int>& CaptionWidths() {
  static std::map<int, int> widths;
  return widths;
}
int RecordWidth(const char16_t*, const pixbase::FontDescription& font, int, std::uint32_t, int slot) {
  CaptionWidths()[slot] = font.width;
  return 1;
}

TEST_F(SettingsPanelTest, TheTabCaptionsAreMadeNarrowerForLanguagesOtherThanZeroThreeAndFour) {
  SetTextTextureMaker(RecordWidth);
  std::map<std::uint32_t, std::vector<int>> widths;
  for (const std::uint32_t language : {0u, 5u, 8u}) {
    tuner::Started().ConfigCopy.LanguageIndex = language;
    // Zero makes the next paint create the texts again; without it the captions of the language
    // before would stay and no width would be recorded.
    tuner::Radio().Texts.OverlayTextures = 0;
    CaptionWidths().clear();
    Paint();
    for (int slot = 2; slot <= 5; ++slot) widths[language].push_back(CaptionWidths()[slot]);
  }
  // Restored before the first ASSERT, which could otherwise leave RecordWidth in place for later
  // tests.
  SetTextTextureMaker(RecordText);
  const int full = widths[0][0];
  ASSERT_GT(full, 0);
  EXPECT_EQ(widths[0], (std::vector<int>{full, full, full, full}));
  // Multiplied before dividing, in whole numbers: a full width of 20 gives 17 at 85 percent and 14
  // at 70. Only tab 2 differs from language 8.
  EXPECT_EQ(widths[5], (std::vector<int>{full * 85 / 100, full * 70 / 100, full * 85 / 100, full * 85 / 100}));
  EXPECT_EQ(widths[8], (std::vector<int>{full * 85 / 100, full * 85 / 100, full * 85 / 100, full * 85 / 100}));
}

TEST(PanelCaptionWidth, FullWidthForLanguagesZeroThreeAndFourNarrowerOtherwise) {
  // The percentages behind the widths above; language 1 shows that the narrowing does not begin at
  // 5.
  struct Case {
    std::uint32_t language;
    int widths[4];
  } cases[] = {{0, {100, 100, 100, 100}}, {3, {100, 100, 100, 100}}, {4, {100, 100, 100, 100}},
               {5, {85, 70, 85, 85}},     {8, {85, 85, 85, 85}},     {1, {85, 85, 85, 85}}};
  for (const Case& c : cases) {
    for (std::uint32_t tab = 1; tab <= 4; ++tab) {
      EXPECT_EQ(tuner::TabCaptionWidth(c.language, tab), c.widths[tab - 1]) << c.language << " tab " << tab;
    }
  }
}

}  // namespace
}  // namespace tuner_testing
