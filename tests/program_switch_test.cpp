// A unit boots with the microcontroller simulator and two program shells, BlueTooth and Movix, as
// processes of their own; the test plays the launcher. The microcontroller's frames bring each
// program to the front, its redraw thread paints its screen onto the unit screen, and a tap on it
// reaches the microcontroller as one command with its exact bytes.
#include "platform/pixbase/display_driver.h"
#include "tests/unit_launcher.h"

namespace unit_testing {
namespace {

using Bytes = std::vector<std::uint8_t>;

using ProgramSwitchTest = UnitLauncherTest;

// The commands the simulator took so far, without their times.
std::vector<std::pair<std::string, Bytes>> CommandsOf(const sim::mcu::McuSimulator& simulator) {
  std::vector<std::pair<std::string, Bytes>> commands;
  for (const sim::mcu::CommandRecord& record : simulator.Commands()) commands.emplace_back(record.sender, record.bytes);
  return commands;
}

TEST_F(ProgramSwitchTest, FramesBringEachProgramToTheFrontWhereItPaintsAndAnswersATap) {
  // The module stays silent: the phone's replies would add BlueTooth's link notices to the
  // commands counted here.
  module_.Simulator().SetSilent(true);
  StartProgram(PROGRAM_MOVIX);
  StartProgram(PROGRAM_BLUETOOTH);
  StartFrames();
  ASSERT_EQ(TakeFrame(), 0x10) << "the link's start brings the main menu";
  ShowMode(0x50);
  ASSERT_TRUE(ScreenBecomes(FirstScreen(u"Bluetooth")));

  // BlueTooth's main screen without a skin has no buttons: its tap names none and, the sound not
  // muted, sends nothing (the count at the end shows it).
  Tap();

  // The touch video: BlueTooth hidden, Movix shown with its OSD over the screen; a tap goes on to
  // the microcontroller as its point scaled to 0-255 ([40 30 X Y], 16-bit values).
  ShowMode(0xE6);
  ASSERT_TRUE(OsdLayerComesUp());
  EXPECT_FALSE(win::QueryWindow(SlotOf(PROGRAM_BLUETOOTH)->Window)->topmost) << "BlueTooth left the front";
  Tap();
  ASSERT_TRUE(simulator_.WaitForCommands(1, kMustHappenMs));
  EXPECT_EQ(CommandsOf(simulator_).back(),
            (std::pair<std::string, Bytes>{"Movix", {0x40, 0x30, 0x00, 0x7F, 0x00, 0x7F}}));

  ShowMode(0xE0);  // another screen of the program in front: only its event
  // Leaving the video, the launcher takes the OSD layer and the video window away.
  OSD_Close();
  SetShowHardwareWin(0, 0);
  ShowMode(0x50);
  ASSERT_TRUE(ScreenBecomes(FirstScreen(u"Bluetooth")));
  EXPECT_EQ(CommandsOf(simulator_), (std::vector<std::pair<std::string, Bytes>>{
                                      {"Movix", {0x40, 0x30, 0x00, 0x7F, 0x00, 0x7F}}}))
      << "no command but Movix's tap";
}

TEST_F(ProgramSwitchTest, AProgramShownAgainWithoutAHideStillPaintsAndAnswersTheHide) {
  StartProgram(PROGRAM_SETTING);
  StartFrames();
  ASSERT_EQ(TakeFrame(), 0x10);
  ASSERT_TRUE(ScreenBecomes(FirstScreen(u"Setting")));
  // The launcher re-shows the program in front (as after ModeCode 0x6A): a switch notice again.
  PostSwitchNotice(PROGRAM_SETTING, 0x10);
  ShowAppAndSignal(PROGRAM_SETTING);
  simulator_.SetMode(0x18);
  EXPECT_EQ(TakeFrame(), 0x18);
  ASSERT_TRUE(ScreenBecomes(FirstScreen(u"Setting")));
  EXPECT_EQ(SendHideToApp(PROGRAM_SETTING), 1);
}

}  // namespace
}  // namespace unit_testing
