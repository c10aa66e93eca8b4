// The upgrade menu as the unit shows it: the card's folders in, the rows, texts and pressed looks
// painted, the touches' commands to "IRC1:" and the launcher's command out.
#include "framework/skin_text_texture.h"
#include "platform/fs/card.h"
#include "platform/kernel/event.h"
#include "platform/kernel/wait.h"
#include "platform/pixbase/shared_objects.h"
#include "tuner/pen_state.h"
#include "tuner/status_block.h"
#include "tuner/upgrade/tests/upgrade_fixture.h"
#include "tuner/upgrade/upgrade_menu.h"

namespace tuner_testing {
namespace {

using tuner::Upgrade;

// The same numbers as in upgrade_menu.cpp, where they are local to the file, so the two lists must
// be changed together. Slots 2 to 4 hold the row names while the list shows, which is why the
// tests also use them as bare numbers.
constexpr int SLOT_TITLE = 1, SLOT_QUESTION = 2, SLOT_YES = 3, SLOT_NO = 4, SLOT_ENTER = 5;

// Each test puts its card files first and paints afterwards: SetUp only selects the screen, and it
// is the paint that looks at the card and moves the menu from MENU_NOTHING_FOUND to MENU_LIST.
class UpgradeMenuTest : public ServiceScreenTest {
 public:
  void SetUp() override {
    ServiceScreenTest::SetUp();
    SendTunerFrame(0xFD);
    ASSERT_EQ(tuner::Screens().CurrentScreen.load(), tuner::SCREEN_UPGRADE_MENU);
  }
  static void Paint() { tuner::DrawUpgradeMenu(); }
  // A paint after the record was cleared, so the record holds what this paint made.
  static void FreshPaint() {
    Record().Clear();
    Paint();
  }
  // The expected colour comes from the skin instead of being written into the tests; flags 1 gives
  // the colour of a row with an image, 0 that of a row without.
  static std::uint32_t Colour(int section, int text, int flags) {
    return TextColourFor(tuner::SkinSectionOf(section).Texts[text], flags);
  }
  // The rows' rectangles: R3[6..8].
  void TapRow(std::size_t row) { TapMiddle(RectOf(3, 6 + row)); }
  // A row that opens its question, with its [08 FF] come.
  void OpenQuestion(std::size_t row) {
    // Counted before the tap, so that an earlier [08 FF] cannot satisfy the wait.
    const std::size_t before = Commands().size();
    TapRow(row);
    ASSERT_TRUE(simulator_.WaitForCommands(before + 1, shell_testing::kMustHappenMs)) << "row " << row;
    ASSERT_EQ(Commands()[before], (Bytes{0x08, 0xFF}));
  }
  void TapBack() { TapMiddle(RectOf(3, 1)); }
  // The offsets repeat those of YesArea in upgrade_menu.cpp; if the area moves there, these have
  // to follow or the taps miss.
  static tuner::ButtonRect YesArea() {
    const SkinFlash& f = tuner::SkinSectionOf(2).Flashes[9];
    return {f.x + 11, f.y + 220, f.x + 191, f.y + 280};
  }
  static tuner::ButtonRect NoArea() {
    const SkinFlash& f = tuner::SkinSectionOf(2).Flashes[9];
    return {f.x + 195, f.y + 220, f.x + 375, f.y + 280};
  }
};

// The rows start unlit and the scan lights those whose image opens. The order of the taps matters:
// rows 0 and 1 come first, while the list still shows, because the tap on row 2 replaces it by the
// question.
TEST_F(UpgradeMenuTest, OnlyABluetoothImageLightsItsRowAndOnlyThatRowCanBePressed) {
  PutCardFile("604@@BT/module.dfu");
  PutCardFile("604@@MCU/readme.txt");  // no .bin: no microcontroller image
  FreshPaint();
  EXPECT_EQ(Upgrade().UpgradeMenuState.load(), tuner::MENU_LIST);
  EXPECT_EQ(Upgrade().UpgradeFound.load(), tuner::FOUND_BLUETOOTH);
  EXPECT_EQ(Record().TextOf(SLOT_TITLE), u"Upgrade");
  EXPECT_EQ(Record().TextOf(2), u"MCU");
  EXPECT_EQ(Record().ColourOf(2), Colour(1, 6, 0));
  EXPECT_EQ(Record().TextOf(3), u"ARM");
  EXPECT_EQ(Record().ColourOf(3), Colour(1, 6, 0));
  EXPECT_EQ(Record().TextOf(4), u"Bluetooth");
  EXPECT_EQ(Record().ColourOf(4), Colour(1, 6, 1));
  EXPECT_EQ(Record().TextOf(SLOT_ENTER), u"Enter");

  // Taken before the two dead taps, so the exact comparison below also proves that they sent
  // nothing: a command from either would stand ahead of the one [08 FF].
  const std::size_t before = Commands().size();
  TapRow(0);
  TapRow(1);
  EXPECT_EQ(tuner::Pen().PressedButton.load(), tuner::BUTTON_NONE);
  EXPECT_EQ(Upgrade().UpgradeMenuState.load(), tuner::MENU_LIST) << "a row without an image was pressed";
  TapRow(2);
  ASSERT_TRUE(simulator_.WaitForCommands(before + 1, shell_testing::kMustHappenMs));
  EXPECT_EQ(CommandsSince(before), (std::vector<Bytes>{{0x08, 0xFF}}));
  EXPECT_EQ(Upgrade().UpgradeMenuState.load(), tuner::MENU_CONFIRM_BLUETOOTH);
  EXPECT_EQ(Upgrade().UpgradeTarget.load(), tuner::TARGET_BLUETOOTH);

  // The tap changed only the state; the question's texts are made by the next paint.
  FreshPaint();
  EXPECT_EQ(Record().TextOf(SLOT_TITLE), u"Bluetooth");
  EXPECT_EQ(Record().TextOf(SLOT_QUESTION), u"Do you want to Upgrade Bluetooth ?");
  EXPECT_EQ(Record().TextOf(SLOT_YES), u"Yes");
  EXPECT_EQ(Record().TextOf(SLOT_NO), u"No");
  // The long question at 80 % of the font's width, the keys at the full width.
  EXPECT_EQ(FontRecord::Get().WidthOf(SLOT_QUESTION), FontRecord::Get().WidthOf(SLOT_YES) * 80 / 100);
  // Two widths of 0 would pass the comparison above as well, so the question's width must also be
  // truly smaller.
  EXPECT_LT(FontRecord::Get().WidthOf(SLOT_QUESTION), FontRecord::Get().WidthOf(SLOT_YES));
  const SkinFlash& panel = tuner::SkinSectionOf(2).Flashes[8];
  EXPECT_EQ(Record().ImagesNamed(FieldText(panel.Name[5]), tuner::DRAW_BLENDED).size(), 1u);
}

// The paint after the removal begins in the question's state and ends it when the scan finds no
// image, so its title is still the question's. A second paint, starting from MENU_NOTHING_FOUND,
// is needed before the list can be checked.
TEST_F(UpgradeMenuTest, TheCardRemovedDuringTheQuestionEndsItAtThatPaint) {
  PutCardFile("604@@MCU/mcu.bin");
  Paint();
  ASSERT_NO_FATAL_FAILURE(OpenQuestion(0));
  FreshPaint();
  ASSERT_EQ(Record().TextOf(SLOT_QUESTION), u"Do you want to Upgrade MCU ?");
  ASSERT_TRUE(fs::SetCardInserted(false));
  FreshPaint();
  EXPECT_EQ(Upgrade().UpgradeMenuState.load(), tuner::MENU_NOTHING_FOUND);
  EXPECT_EQ(Upgrade().UpgradeFound.load(), 0);
  EXPECT_EQ(Record().RendersOf(SLOT_QUESTION), 0) << "the question was rendered without its image";
  EXPECT_EQ(Record().RendersOf(SLOT_YES), 0);
  FreshPaint();
  EXPECT_EQ(Record().TextOf(SLOT_TITLE), u"Upgrade");
  EXPECT_EQ(Record().TextOf(2), u"MCU");
  EXPECT_EQ(Record().ColourOf(2), Colour(1, 6, 0));
  const SkinIcon& rule = tuner::SkinSectionOf(3).Icons[2];
  EXPECT_EQ(Record().ImagesNamed(FieldText(rule.Name), tuner::DRAW_BLENDED).size(), 4u);
}

TEST_F(UpgradeMenuTest, YesSendsTheStartCommandOfTheImageAsked) {
  struct Case {
    const char* file;
    std::size_t row;
    Bytes start;
  } cases[] = {
      {"604@@MCU/mcu.bin", 0, {0x69, 0x02}},
      {"604@@ARM/app.vrk", 1, {0x6A, 0x00}},
      {"604@@BT/module.dfu", 2, {0xF1, 0x00}},
  };
  for (const Case& c : cases) {
    // Leaves one image per case, so the row tapped is the only one lit.
    std::filesystem::remove_all(std::filesystem::path(unit_.root()) / "card");
    PutCardFile(c.file);
    // Yes leaves the menu in its confirm state, so without this the next case would begin inside
    // the last question. A first paint resets state, target and found bits.
    tuner::Screens().PaintedScreen = 0;  // entered afresh
    Paint();
    ASSERT_NO_FATAL_FAILURE(OpenQuestion(c.row));
    Paint();
    const std::size_t before = Commands().size();
    TapMiddle(YesArea());
    ASSERT_TRUE(simulator_.WaitForCommands(before + 1, shell_testing::kMustHappenMs)) << c.file;
    EXPECT_EQ(Commands()[before], c.start) << c.file;
  }
}

TEST_F(UpgradeMenuTest, NoWhileMutedIsALocalActionWithoutTheMutedPress) {
  PutCardFile("604@@MCU/mcu.bin");
  tuner::Status().VolumeByte = tuner::VOLUME_MUTED;
  Paint();
  ASSERT_NO_FATAL_FAILURE(OpenQuestion(0));
  Paint();
  const std::size_t before = Commands().size();
  TapMiddle(NoArea());
  // A press on nothing while muted sends [08 FE]: it comes after No's reply, so No's is complete.
  Tap(5, 470);
  ASSERT_TRUE(simulator_.WaitForCommands(before + 2, shell_testing::kMustHappenMs));
  // Had the press on No counted as a press while muted, a further [08 FE] would stand before the
  // [08 FF].
  EXPECT_EQ(CommandsSince(before), (std::vector<Bytes>{{0x08, 0xFF}, {0x08, 0xFE}}));
  EXPECT_EQ(Upgrade().UpgradeMenuState.load(), tuner::MENU_NOTHING_FOUND);
  EXPECT_EQ(Upgrade().UpgradeTarget.load(), tuner::TARGET_NONE);
  FreshPaint();
  EXPECT_EQ(Upgrade().UpgradeMenuState.load(), tuner::MENU_LIST) << "No rescans the card";
}

TEST_F(UpgradeMenuTest, BackTellsTheLauncherToLeaveTheUpgradeMode) {
  // Made under the shared name, so this handle sees Tuner's signal; it starts unsignalled, so the
  // wait below needs a SetEvent in between.
  const kernel::Handle save = kernel::CreateEvent(pixbase::kSysSaveEventName, kernel::ResetMode::Auto, false);
  PutCardFile("604@@MCU/mcu.bin");
  Paint();
  const std::size_t before = Commands().size();
  PenAt(win::WM_LBUTTONDOWN, (RectOf(3, 1).left + RectOf(3, 1).right) / 2, 40);
  // Pen down and pen up are sent apart to leave room for a paint between them, which is the one
  // that shows the pressed look.
  Record().Clear();
  Paint();
  const SkinFlag& pressed = tuner::SkinSectionOf(2).Flags[1];
  EXPECT_EQ(Record().ImagesNamed(FieldText(pressed.Name1), tuner::DRAW_BLENDED).size(), 1u);
  PenAt(win::WM_LBUTTONUP, (RectOf(3, 1).left + RectOf(3, 1).right) / 2, 40);
  ASSERT_TRUE(simulator_.WaitForCommands(before + 1, shell_testing::kMustHappenMs));
  EXPECT_EQ(CommandsSince(before), (std::vector<Bytes>{{0x08, 0xFF}}));
  // No waiting time is needed: Back writes the launcher's command and sets the event before it
  // sends [08 FF], so both are done once that has arrived.
  EXPECT_EQ(kernel::WaitForObject(save, 0), kernel::kWaitObject0) << "the SysSaveEvent was not set";
  EXPECT_EQ(Map().Magic, 0xA5A50001u);
  EXPECT_EQ(Map().Command.Code, 0x2FDu);
  EXPECT_EQ(Upgrade().UpgradeMenuState.load(), tuner::MENU_NOTHING_FOUND);
  kernel::CloseHandle(save);
}

}  // namespace
}  // namespace tuner_testing
