// The launcher's start-up as the unit boots it: Corvane.exe starts the four resident programs one
// after another, parks their windows and ends with its commands to the microcontroller.
#include "corvane/programs/init_ok_wait.h"
#include "corvane/tests/boot_fixture.h"
#include "platform/kernel/event.h"
#include "platform/win/message_box.h"
#include "platform/win/platform_calls.h"

namespace corvane_testing {
namespace {

// Runs the launcher against the microcontroller simulator and checks what its start-up leaves
// behind: processes, windows, log lines and the exact list of commands received. Most tests call
// Boot(), which returns once F3 00 has arrived. What happens after that command, such as Setting
// coming to the front, has to be awaited separately before it is checked. Tests of a disturbed
// start-up prepare the unit first, with a data file, a removed or fake program, or a named event.
// Where Boot() would wait in vain, the test starts the simulator and the launcher itself.
const Bytes kStartUpDone = {0xF3, 0x00};
const Bytes kBtUpgradeUnfinished = {0xF1, 0x00};

struct Program {
  const char* image;
  // The title need not match the file name: BlueTooth.exe has a window titled "Bluetooth", so
  // windows are looked up by this field and processes by the other.
  std::u16string_view title;
};
// The resident programs in the order the launcher starts them.
constexpr Program kResidentOrder[] = {
    {"Tuner.exe", u"Tuner"}, {"Setting.exe", u"Setting"}, {"BlueTooth.exe", u"Bluetooth"}, {"Movix.exe", u"Movix"}};

// A program window as the start-up handshake leaves it: full screen at 0,0, hidden, disabled, not topmost.
void ExpectParked(std::u16string_view title) {
  // The helper runs in loops over the programs, so the trace puts the title into the failure text.
  SCOPED_TRACE(fs::ToUtf8(title));
  const std::optional<win::WindowInfo> window = ProgramWindow(title);
  // Stops the helper before an absent window is dereferenced. It returns from the helper alone, so
  // the calling test goes on with the next program.
  ASSERT_TRUE(window);
  EXPECT_FALSE(window->shown);
  EXPECT_FALSE(window->enabled);
  EXPECT_FALSE(window->topmost);
  EXPECT_EQ(window->x, 0);
  EXPECT_EQ(window->y, 0);
  EXPECT_EQ(window->width, 800);
  EXPECT_EQ(window->height, 480);
}

std::vector<std::u16string> ProgramTitlesInZOrder() {
  std::vector<std::u16string> titles;
  for (const win::WindowInfo& window : win::WindowsInZOrder()) {
    // The launcher's own window is left out, so that the result can be compared with the programs'
    // order alone.
    if (window.title != u"Corvane") titles.push_back(window.title);
  }
  return titles;
}

TEST_F(BootTest, TheFourProgramsStartOneAfterAnotherWithTheImageMapAddressAndArePutAway) {
  Boot();
  EXPECT_EQ(ProcessImages(),
            (std::vector<std::string>{"Corvane.exe", "Tuner.exe", "Setting.exe", "BlueTooth.exe", "Movix.exe"}))
      << "the snapshot lists the unit's processes in start order";

  std::vector<kernel::ProcessEntry> processes;
  ASSERT_TRUE(kernel::SnapshotProcesses(&processes));
  for (const kernel::ProcessEntry& process : processes) {
    // StartLauncher gives the launcher an empty argument, so the image map's address is looked for
    // in the programs it started.
    if (process.image == u"Corvane.exe") continue;
    const std::vector<std::string> arguments = CommandLineOf(process.processId);
    // The first entry is the program itself, so two entries mean one argument. The check also
    // guards the access to arguments[1] below.
    ASSERT_EQ(arguments.size(), 2u) << fs::ToUtf8(process.image);
    EXPECT_EQ(arguments[1], ImageMapArgument()) << fs::ToUtf8(process.image) << ": one argument, \"%x\"";
  }

  // The boot's main-menu frame brings Setting to the front; the others stay as their start left them.
  ASSERT_TRUE(AwaitMainMenu());
  for (const Program& program : kResidentOrder) {
    if (program.title != u"Setting") ExpectParked(program.title);
  }
  // Going behind the others in start order gives Tuner, Setting, Bluetooth, Movix from front to
  // back. Moving Setting to the front then gives the list expected here.
  EXPECT_EQ(ProgramTitlesInZOrder(), (std::vector<std::u16string>{u"Setting", u"Tuner", u"Bluetooth", u"Movix"}))
      << "each window was put behind every other once its program was ready, then Setting came to the front";
  const std::optional<win::WindowInfo> launcher = ProgramWindow(u"Corvane");
  ASSERT_TRUE(launcher);
  EXPECT_FALSE(launcher->shown) << "the launcher's own window is hidden again";
  EXPECT_EQ(launcher->exStyle, 0x08000008u);

  EXPECT_EQ(CommandBytes(), std::vector<Bytes>{kStartUpDone});
  EXPECT_TRUE(LogLinesWith("CCorvaneDlg::").empty()) << "no start-up step failed";
}

TEST_F(BootTest, TheEndOfTheStartUpComesInItsOrder) {
  Boot();
  // Every process of the unit appends to the one log, so its lines stand in the order things happened.
  const char* const steps[] = {
      "HSP1: SPI_IOCTL_START 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 01 00 00 00 00 00 00 00 00 00 00 00 "
      "00 00 00 00 02 00 00 00 00 00 00 00",
      "HSP1: SPI control 0x1B0014",
      "win: display escape 0x1975 value 0",
      "HSP1: SPI_IOCTL_SDMA_RX",
      "[McuSim] the link was started by Corvane",
      "win: display escape 0x1976 value 0",
      "win: platform call (0x0, 0x40B, 0x0, 0x0)",
  };
  std::size_t from = 0;
  for (const char* step : steps) {
    const std::optional<std::size_t> at = LogLineIndex(step, from);
    ASSERT_TRUE(at) << "missing, or out of order: " << step;
    from = *at + 1;
  }
  // The first frame's display level (an escape 0x196F) may come in between: the event thread runs
  // from before the link starts.
  std::vector<win::EscapeCall> escapes = win::RecordedEscapes();
  std::erase_if(escapes, [](const win::EscapeCall& call) { return call.code == win::kEscapeDisplayLevel; });
  EXPECT_EQ(escapes, (std::vector<win::EscapeCall>{{0x1975, 0, true}, {0x1976, 0, true}}));
  EXPECT_EQ(win::RecordedPlatformCalls(), (std::vector<std::array<std::uint32_t, 4>>{{0, 0x40B, 0, 0}}));
  for (const sim::mcu::CommandRecord& command : simulator_.Commands()) EXPECT_EQ(command.sender, "Corvane");
}

TEST_F(BootTest, AnUnfinishedModuleUpgradeIsToldBeforeTheEndOfTheStartUp) {
  // Value-initialised, so the fields not set below go into the file as zeros.
  SystemConfig config{};
  config.FlagWord = SYSFLAG_BT_UPGRADE_PENDING | SYSFLAG_BT_AUTO_RECONNECT;
  config.DisplayLevel = 3;
  // The file is the raw image of the structure and has to be in place before Boot(), because the
  // launcher is already past its start-up when Boot() returns.
  WriteUnitFile("NandStore/SysData.dat", std::span(reinterpret_cast<const std::uint8_t*>(&config), sizeof config));
  Boot();
  EXPECT_EQ(CommandBytes(), (std::vector<Bytes>{kBtUpgradeUnfinished, kStartUpDone}));
  const std::vector<sim::mcu::CommandRecord> commands = simulator_.Commands();
  // Equal times are accepted, since both commands can fall into the same millisecond. The order
  // itself is already fixed by the list above.
  EXPECT_LE(commands[0].milliseconds, commands[1].milliseconds);
}

TEST_F(BootTest, AMissingProgramFileIsLoggedAndTheOthersStart) {
  RemoveUnitFile("NandStore/VRN/Movix.exe");
  Boot();
  const std::optional<std::size_t> loading = LogLineIndex("Corvane: CCorvaneDlg::AppLoading --CreateProcess fail!!!");
  ASSERT_TRUE(loading);
  EXPECT_TRUE(LogLineIndex("Corvane: CCorvaneDlg::AppResume --ResumeThread fail!!!", *loading + 1))
      << "the resume of the process that was not created fails next";
  // The create failure and the resume failure found above make two, so a further failed step would
  // show up here.
  EXPECT_EQ(LogLinesWith("CCorvaneDlg::").size(), 2u);
  EXPECT_EQ(ProcessImages(), (std::vector<std::string>{"Corvane.exe", "Tuner.exe", "Setting.exe", "BlueTooth.exe"}));
  ASSERT_TRUE(AwaitMainMenu());
  for (const Program& program : kResidentOrder) {
    // Movix has no window to look at, and Setting has been brought to the front by the main-menu
    // frame.
    if (program.title != u"Movix" && program.title != u"Setting") ExpectParked(program.title);
  }
  EXPECT_FALSE(ProgramWindow(u"Movix"));
  EXPECT_EQ(CommandBytes(), std::vector<Bytes>{kStartUpDone});
}

TEST_F(BootTest, AProgramThatEndsBeforeItsStartUpIsDoneDoesNotHoldTheOthers) {
  // The fake exits before it makes a window or sets "InitOK". That is also why AwaitMainMenu is
  // not used here: it waits for Setting's window.
  UseFakeProgram("Setting.exe", "die");
  Boot();
  // The APP number is not the place in the start order: Setting starts second and is logged as
  // APP1, while BlueTooth starts third and is logged as APP3.
  EXPECT_EQ(LogLinesWith("Corvane: CCorvaneDlg::AppResume APP1 ended before InitOK!!!").size(), 1u);
  for (const Program& program : kResidentOrder) {
    if (program.title != u"Setting") ExpectParked(program.title);
  }
  EXPECT_EQ(ProcessImages(), (std::vector<std::string>{"Corvane.exe", "Tuner.exe", "BlueTooth.exe", "Movix.exe"}));
  EXPECT_EQ(CommandBytes(), std::vector<Bytes>{kStartUpDone});
}

TEST_F(BootTest, AProgramThatHangsInItsStartUpIsGivenUpAfterTheBound) {
  UseFakeProgram("BlueTooth.exe", "hang");
  // The clock is taken over before the launcher exists, so its waits run on the held clock from
  // the beginning. Boot() would not do here, because it waits for the last command without moving
  // the clock.
  kernel::TakeOverClock();
  StartSimulator();
  launcher_ = StartLauncher();
  // The unit's clock stands still; each step lets the launcher's waits that are due end. The bound
  // of 10 s lies behind the third program, so the start-up cannot end before the clock passes it.
  const std::uint32_t start = kernel::TickCount();
  bool ended = false;
  // 200 steps of 500 ms are up to 100 s of unit time, against 20 steps for the 10 s bound, which
  // leaves room for the start-up's other waits. The wait after each step gives the launcher time
  // to react, and the first command ends the loop.
  for (int step = 0; step < 200 && !ended; ++step) {
    kernel::AdvanceClock(500);
    ended = simulator_.WaitForCommands(1, 100);
  }
  // Released before the assertion, which would otherwise leave the test with the clock still held.
  kernel::ReleaseClock();
  ASSERT_TRUE(ended) << "the start-up did not end";
  // The unsigned difference stays right even if the tick count wraps. It is a lower bound because
  // the clock moves in steps of 500 ms and can overshoot.
  EXPECT_GE(kernel::TickCount() - start, INIT_OK_TIMEOUT_DEFAULT_MS);
  EXPECT_EQ(LogLinesWith("Corvane: CCorvaneDlg::AppResume APP3 InitOK timeout!!!").size(), 1u);
  ExpectParked(u"Movix");
  EXPECT_TRUE(ProgramWindow(u"Bluetooth")->shown) << "the hung program's window is left as it made it";
  EXPECT_EQ(CommandBytes(), std::vector<Bytes>{kStartUpDone});
}

TEST_F(BootTest, AStaleInitOkDoesNotEndTheFirstProgramsHandshake) {
  UseFakeProgram("Tuner.exe", "normal");
  const kernel::Handle initOk = kernel::CreateEvent(u"InitOK", kernel::ResetMode::Auto, false);
  // Leaves the event set before the launcher runs. If the launcher took this signal for Tuner's,
  // it would go on before Tuner was ready.
  ASSERT_TRUE(kernel::SetEvent(initOk));
  Boot();
  // "clear" shows that the old signal was gone before Tuner began. The fake writes its report
  // before it sets "InitOK", so the report is complete once the handshake is over.
  EXPECT_EQ(FakeReport("Tuner.exe"),
            (std::vector<std::string>{"argument " + ImageMapArgument(), "init-ok-at-start clear"}));
  ExpectParked(u"Tuner");
}

TEST_F(BootTest, ASecondLauncherEndsAtOnceAndTouchesNothing) {
  Boot();
  ASSERT_TRUE(AwaitMainMenu());
  // Without this wait BlueTooth's late reports could change the shared memory between the two
  // copies, and the comparison would blame the second launcher.
  ASSERT_TRUE(AwaitModuleConfigured()) << "the first launcher's unit is quiet";
  // A copy by value, because Map() refers to live memory that would change along with the
  // launcher's.
  const Bytes before(reinterpret_cast<const std::uint8_t*>(&Map()),
                     reinterpret_cast<const std::uint8_t*>(&Map()) + COMM_MAP_BYTES);
  const std::size_t launcherLines = LogLinesWith(" Corvane: ").size();
  const std::size_t windows = win::WindowsInZOrder().size();

  const kernel::ProcessInfo second = StartLauncher();
  ASSERT_EQ(kernel::WaitForObject(second.process, kMustHappenMs), kernel::kWaitObject0) << "it ends by itself";
  // Starts at 1 so that the expected 0 has to come from the call.
  std::uint32_t exitCode = 1;
  ASSERT_TRUE(kernel::GetExitCode(second.process, &exitCode));
  EXPECT_EQ(exitCode, 0u);

  const Bytes after(reinterpret_cast<const std::uint8_t*>(&Map()),
                    reinterpret_cast<const std::uint8_t*>(&Map()) + COMM_MAP_BYTES);
  EXPECT_EQ(after, before) << "\"CommMapFile\" is as the first launcher left it";
  EXPECT_EQ(win::WindowsInZOrder().size(), windows);
  EXPECT_EQ(ProcessImages(),
            (std::vector<std::string>{"Corvane.exe", "Tuner.exe", "Setting.exe", "BlueTooth.exe", "Movix.exe"}));
  EXPECT_EQ(CommandBytes(), std::vector<Bytes>{kStartUpDone});
  EXPECT_EQ(LogLinesWith(" Corvane: ").size(), launcherLines);
}

TEST_F(BootTest, AnImageMapThatCannotBeMadeEndsTheStartUpWithItsBox) {
  // A name taken by another kind of object cannot be a section.
  const kernel::Handle taken = kernel::CreateEvent(u"VRN_IMGMAPFILE", kernel::ResetMode::Auto, false);
  ASSERT_NE(taken, kernel::kNoHandle);
  // Boot() is not used because this start-up stops at the message box and F3 00 never arrives.
  StartSimulator();
  launcher_ = StartLauncher();
  ASSERT_TRUE(AwaitLogLine("Corvane ::CreateFileMapping hImgMapFile Failed!"));
  // The box is logged before it is shown: it can be closed once its frame is on the screen.
  ASSERT_TRUE(AwaitOnScreen([] { return !win::OpenMessageBoxes().empty(); }, "the launcher's message box"));
  EXPECT_EQ(ProcessImages(), std::vector<std::string>{"Corvane.exe"}) << "no program was started";
  // The launcher is still running behind its box, so the process list is checked first. Closing
  // the box lets the launcher end.
  ASSERT_TRUE(win::CloseMessageBox(win::kNoWindow));
  ASSERT_EQ(kernel::WaitForObject(launcher_.process, kMustHappenMs), kernel::kWaitObject0) << "the launcher ends";
  EXPECT_TRUE(CommandBytes().empty());
}

}  // namespace
}  // namespace corvane_testing
