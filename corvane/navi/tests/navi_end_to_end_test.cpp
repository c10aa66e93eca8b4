// One request after another as the booted unit takes them, with the sample card's navigation
// program: the main menu, the radio, the navigation screen (its program started and in front, told
// it comes to the front) and the main menu again (the navigation program told it goes behind).
#include <sys/stat.h>

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <thread>

#include "corvane/tests/boot_fixture.h"
#include "platform/pixbase/screen.h"
#include "sim/navi/control_client.h"
#include "sim/navi/standin_names.h"
#include "sim/navi/standin_record.h"
#include "sim/unit/sample_config.h"

namespace corvane_testing {
namespace {

using sim::navi::Count;

class NaviEndToEndTest : public BootTest {
 protected:
  void SetUp() override {
    BootTest::SetUp();
    WriteUnitFile(unitsim::kSysDataInRoot, unitsim::SampleSystemConfig());
  }

  // The navigation stand-in's window in front: the foreground window, shown and topmost.
  static bool AwaitNaviInFront() {
    const auto deadline = std::chrono::steady_clock::now() + kMustHappen;
    while (std::chrono::steady_clock::now() < deadline) {
      const win::Hwnd window = win::FindWindowByName(sim::navi::kWindowClass, sim::navi::kWindowTitle);
      const std::optional<win::WindowInfo> info = win::QueryWindow(window);
      if (info && win::ForegroundWindow() == window && info->shown && info->topmost) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }

  struct SysDataSeen {
    ino_t inode = 0;  // 0: none
    std::uint32_t flagWord = 0;
  };
  SysDataSeen SysData() const {
    SysDataSeen seen;
    struct stat file {};
    if (::stat(Host(unitsim::kSysDataInRoot).c_str(), &file) != 0) return seen;
    const Bytes bytes = ReadHostFile(Host(unitsim::kSysDataInRoot));
    if (bytes.size() < offsetof(SystemConfig, FlagWord) + sizeof(std::uint32_t)) return seen;
    seen.inode = file.st_ino;
    std::memcpy(&seen.flagWord, bytes.data() + offsetof(SystemConfig, FlagWord), sizeof seen.flagWord);
    return seen;
  }
  // The state letter of the launcher's window thread (its main thread), '?' when unreadable.
  char LauncherMainThreadState() const {
    const std::string pid = std::to_string(launcher_.processId);
    const Bytes bytes = ReadHostFile("/proc/" + pid + "/task/" + pid + "/stat");
    const std::string text(bytes.begin(), bytes.end());
    const std::size_t paren = text.rfind(')');
    return paren == std::string::npos || paren + 2 >= text.size() ? '?' : text[paren + 2];
  }
  // The navigation start has finished: SysData.dat replaced since `before` with
  // SYSFLAG_NAVI_STARTED, and the launcher's window thread asleep again (in its message wait).
  ::testing::AssertionResult AwaitNaviStartFinished(const SysDataSeen& before) const {
    return AwaitState(
        [&] {
          const SysDataSeen now = SysData();
          return now.inode != 0 && now.inode != before.inode && (now.flagWord & SYSFLAG_NAVI_STARTED) != 0 &&
                 LauncherMainThreadState() == 'S';
        },
        [&] {
          const SysDataSeen now = SysData();
          char text[160];
          std::snprintf(text, sizeof text, "SysData.dat %s, its flag word 0x%08X; the launcher's window thread in state %c",
                        now.inode == 0 ? "missing" : now.inode == before.inode ? "not replaced" : "replaced",
                        static_cast<unsigned>(now.flagWord), LauncherMainThreadState());
          return std::string(text);
        },
        "the end of the navigation start (SysData.dat saved with the started flag, the window thread waiting)");
  }

  static bool AwaitCount(const sim::navi::RecordView& record, Count count, std::uint32_t atLeast) {
    const auto deadline = std::chrono::steady_clock::now() + kMustHappen;
    while (std::chrono::steady_clock::now() < deadline) {
      if (record.record().Of(count) >= atLeast) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }
};

TEST_F(NaviEndToEndTest, MainMenuRadioNavigationAndBackToTheMainMenu) {
  Boot();
  ASSERT_TRUE(AwaitMainMenu());

  const std::uint32_t frameBefore = pixbase::ScreenFrameNumber();
  simulator_.SetMode(0x20);
  ASSERT_TRUE(AwaitInFront(u"Tuner"));
  EXPECT_TRUE(pixbase::WaitForFrameAfter(frameBefore, kMustHappenMs)) << "Tuner paints the radio screen";

  simulator_.SetMode(0xFE);
  ASSERT_TRUE(AwaitNaviInFront()) << "the sample card's navigation program started and in front";
  sim::navi::RecordView record;
  ASSERT_TRUE(record.ok());
  EXPECT_TRUE(AwaitCount(record, Count::Paint, 1)) << "it painted its map";
  EXPECT_TRUE(AwaitCount(record, Count::ForegroundEvent, 1));
  EXPECT_FALSE(ProgramWindow(u"Tuner")->topmost) << "Tuner went behind";
  EXPECT_EQ(PublishedConfig().Head.CommandWord, HideCommand(PROGRAM_TUNER)) << "Tuner was hidden";
  const std::vector<std::uint32_t> before = {record.record().Of(Count::BackgroundMessage),
                                             record.record().Of(Count::BackgroundEvent)};

  simulator_.SetMode(0x10);
  ASSERT_TRUE(AwaitMainMenu()) << "Setting in front with its switch notice taken";
  EXPECT_TRUE(AwaitCount(record, Count::BackgroundMessage, before[0] + 1)) << "the broadcast message";
  EXPECT_TRUE(AwaitCount(record, Count::BackgroundEvent, before[1] + 1)) << "the named event";
  EXPECT_NE(PublishedConfig().FlagWord & SYSFLAG_NAVI_RUNNING, 0u) << "the switch notice tells it runs";
  const std::optional<win::WindowInfo> navi =
      win::QueryWindow(win::FindWindowByName(sim::navi::kWindowClass, sim::navi::kWindowTitle));
  ASSERT_TRUE(navi);
  EXPECT_FALSE(navi->topmost) << "the navigation window went behind";

  for (const Bytes& command : CommandBytes()) {
    EXPECT_NE(command, (Bytes{0x08, 0x10})) << "the navigation program was available";
    EXPECT_NE(command, (Bytes{0xFE, 0x12})) << "and did not end";
  }
  EXPECT_TRUE(LogLinesWith("NaviAppRun--").empty());
}

TEST_F(NaviEndToEndTest, TheEndOfTheNavigationProgramIsToldAndTheNextNavigationScreenStartsItAgain) {
  Boot();
  ASSERT_TRUE(AwaitMainMenu());
  sim::navi::RecordView record;
  ASSERT_TRUE(record.ok());
  const SysDataSeen before = SysData();
  simulator_.SetMode(0xFE);
  ASSERT_TRUE(AwaitNaviInFront());
  // The window comes to the front inside the start; the launcher's frames look for an ended
  // navigation program only once the start has finished: it saves SysData.dat with the started
  // flag as its last step but one, then its window thread goes back to wait for a message.
  ASSERT_TRUE(AwaitNaviStartFinished(before));
  const std::uint32_t first = record.record().processId;
  const kernel::Handle firstProcess = kernel::OpenProcess(first);

  ASSERT_TRUE(sim::navi::Exit(0).ok);
  ASSERT_EQ(kernel::WaitForObject(firstProcess, kMustHappenMs), kernel::kWaitObject0);
  simulator_.SetMode(0x10);  // the next frame's watch sees the end
  ASSERT_TRUE(AwaitCommand(Bytes{0xFE, 0x12}));
  ASSERT_TRUE(AwaitMainMenu());
  EXPECT_EQ(LogLinesWith("m_dwCurNaviProcessId be closed!!!! 0").size(), 1u);

  simulator_.SetMode(0xFE);
  ASSERT_TRUE(AwaitNaviInFront()) << "started anew";
  EXPECT_NE(record.record().processId.load(), first);
  std::size_t ends = 0;
  for (const Bytes& command : CommandBytes()) ends += command == Bytes{0xFE, 0x12};
  EXPECT_EQ(ends, 1u);
  kernel::CloseHandle(firstProcess);
}

}  // namespace
}  // namespace corvane_testing
