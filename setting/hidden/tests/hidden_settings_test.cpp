// Screen 20 on the sample skin: the 12-byte HiddenCommand from the frame's values, the value texts,
// a toggle's command, the GPS row's flag and launcher command agreeing with its byte, the DVD
// region popup's opening, values and closing, and the list's drag that presses nothing.
#include "platform/kernel/wait.h"
#include "platform/pixbase/shared_objects.h"
#include "setting/hidden/hidden_settings.h"
#include "setting/setting_objects.h"
#include "setting/tests/general_fixture.h"

namespace setting_testing {
namespace {

using namespace setting;

class HiddenSettingsTest : public GeneralScreenTest {
 protected:
  void SetUp() override {
    GeneralScreenTest::SetUp();
    Objects().SysSaveEvent = SysSave_CreateEvent();
  }
  static void Enter(std::array<std::uint8_t, 8> data) {
    for (std::size_t i = 0; i < data.size(); ++i) Data().HiddenData[i] = data[i];
    Show(SCREEN_HIDDEN);
    DrawHiddenSettings();
    DrawHiddenSettings();
  }
  // List position k (0..4) where the row and the popup's rectangles overlap.
  static void TapPosition(int k) { Tap(600, 85 + 80 * k + 40); }
  static void TapPopupValue(int j) { Tap(560, 85 + 80 * j + 40); }
  static void OpenPopup() {
    TapPosition(0);
    for (int i = 0; i < 11; ++i) DrawHiddenSettings();
  }
  static constexpr std::array<std::uint8_t, 8> EXAMPLE = {3, 1, 0, 1, 0, 0, 1, 1};
};

TEST_F(HiddenSettingsTest, TheCommandAndTheValueTextsFollowTheFrame) {
  Enter(EXAMPLE);
  EXPECT_EQ(CurrentHiddenCommand(),
            (HiddenCommandBytes{0xF5, 0x03, 0x01, 0x00, 0x01, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01}));
  EXPECT_EQ(HiddenValueSlot(0), 13) << "DVD region 3";
  EXPECT_EQ(HiddenValueSlot(1), 23) << "RDS Clock 1";
  EXPECT_EQ(HiddenValueSlot(2), 24) << "Tuner TA 1";
  EXPECT_EQ(HiddenValueSlot(3), 24) << "Blue tooth 0";
  EXPECT_EQ(HiddenValueSlot(7), 24) << "GPS Auto start 1";
  EXPECT_EQ(MadeTextures()[2], u"DVD Region");
  EXPECT_EQ(MadeTextures()[9], u"GPS Auto start");
  EXPECT_EQ(MadeTextures()[16], u"6");
  // The next frame's values are in the command of the next paint.
  Data().HiddenData[4] = 1;
  DrawHiddenSettings();
  EXPECT_EQ(CurrentHiddenCommand()[5], 1);
}

TEST_F(HiddenSettingsTest, ADvdRegionOutsideZeroToSixShowsNothing) {
  for (const std::uint8_t region : {std::uint8_t{0}, std::uint8_t{6}, std::uint8_t{7}, std::uint8_t{0xFF}}) {
    Screens().LastDrawnScreen = 0;
    Enter({region, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(HiddenValueSlot(0), region <= 6 ? 10 + region : -1) << int(region);
  }
}

TEST_F(HiddenSettingsTest, ATapTogglesTheRowsOneByteAndSendsTheWholeSet) {
  Enter(EXAMPLE);
  TapPosition(2);  // Tuner TA
  EXPECT_EQ(NewCommands(), (std::vector<Bytes>{{0xF5, 0x03, 0x00, 0x00, 0x01, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01}}));
  DrawHiddenSettings();  // the frame has not changed: the command is the frame's again
  TapPosition(1);        // RDS Clock
  EXPECT_EQ(NewCommands(), (std::vector<Bytes>{{0xF5, 0x03, 0x01, 0x00, 0x01, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00}}));
  Tap(300, 85 + 40);  // a row outside the popup's rectangles is not pressable
  EXPECT_TRUE(NewCommands().empty());
}

TEST_F(HiddenSettingsTest, TheGpsRowTellsTheLauncherWhatItTellsTheMicrocontroller) {
  const struct {
    std::uint8_t value;
    std::uint32_t flagsBefore;
    std::uint8_t sent;
  } cases[] = {{0, SYSFLAG_GPS_AUTO_START, 1}, {0, 0, 1}, {1, SYSFLAG_GPS_AUTO_START, 0}, {1, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.value) << " " << c.flagsBefore);
    Screens().LastDrawnScreen = 0;
    Enter({0, 0, 0, 0, 0, 0, c.value, 0});
    General().FirstRow = 4;  // rows 3..7
    DrawHiddenSettings();
    Screens().ConfigCopy.FlagWord = c.flagsBefore | 0x10;
    Map().Command = LauncherCommand{};
    (void)kernel::WaitForObject(Objects().SysSaveEvent, 0);
    TapPosition(4);
    const std::vector<Bytes> sent = NewCommands();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0][7], c.sent);
    EXPECT_EQ(Screens().ConfigCopy.FlagWord, (c.sent ? SYSFLAG_GPS_AUTO_START : 0u) | 0x10);
    EXPECT_EQ(Map().Command.Code, 0x104u);
    EXPECT_EQ(Map().Command.Param0, c.sent);
    EXPECT_EQ(kernel::WaitForObject(Objects().SysSaveEvent, 0), kernel::kWaitObject0);
  }
}

TEST_F(HiddenSettingsTest, TheDvdPopupOpensInElevenPaintsAndSendsTheValueTapped) {
  Enter(EXAMPLE);
  TapPosition(0);
  EXPECT_EQ(NewCommands(), (std::vector<Bytes>{{0x08, 0xFE}}));
  ASSERT_TRUE(HiddenPopupOpen());
  std::vector<std::uint32_t> phases;
  for (int i = 0; i < 11; ++i) {
    DrawHiddenSettings();
    phases.push_back(HiddenPopupPhase());
  }
  EXPECT_EQ(phases, (std::vector<std::uint32_t>{0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 2}));
  TapPopupValue(0);
  EXPECT_EQ(NewCommands(), (std::vector<Bytes>{{0xF5, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01}}));
  EXPECT_TRUE(HiddenPopupOpen()) << "a value tap keeps it open";
  DrawHiddenSettings();
  SetHiddenPopupFirstRow(3);
  DrawHiddenSettings();
  TapPopupValue(0);
  EXPECT_EQ(NewCommands()[0][1], 2) << "first position of first row 3";
  TapPopupValue(4);
  EXPECT_EQ(NewCommands()[0][1], 6);
  // A press on a list position beside the popup's rows closes it at once.
  Down(300, 85 + 80 * 2 + 40);
  EXPECT_FALSE(HiddenPopupOpen());
  Up(300, 85 + 80 * 2 + 40);
  EXPECT_EQ(NewCommands(), (std::vector<Bytes>{{0x08, 0xFF}}));
}

TEST_F(HiddenSettingsTest, ADragScrollsTheListAndItsReleasePressesNothing) {
  Enter(EXAMPLE);
  kernel::AdvanceClock(10);
  Down(600, 400);
  DrawHiddenSettings();
  for (int y = 390; y >= 150; y -= 10) {
    Move(600, y);
    kernel::AdvanceClock(10);
    DrawHiddenSettings();
  }
  EXPECT_EQ(General().FirstRow, 4u);
  Up(600, 150);
  EXPECT_TRUE(NewCommands().empty());
  for (int i = 0; i < 100; ++i) DrawHiddenSettings();
  EXPECT_EQ(General().FirstRow, 4u);
}

}  // namespace
}  // namespace setting_testing
