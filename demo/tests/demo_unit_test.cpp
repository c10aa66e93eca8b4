// A booted unit with the real launcher, programs and microcontroller simulator: ModeCode 0x19
// starts Demo, whose pictures change on the screen (each a card in the colour of its number); a
// tap opens the menu, whose first button leaves the demonstration for the main menu (Demo's process
// ends by itself, with exit code 0, which tells its own end from a crash), and a later 0x19 starts
// Demo again.
#include <algorithm>
#include <chrono>
#include <thread>

#include "corvane/tests/boot_fixture.h"
#include "platform/fs/utf.h"
#include "platform/kernel/process.h"
#include "platform/kernel/unique_handle.h"
#include "platform/kernel/wait.h"
#include "platform/pixbase/screen.h"
#include "platform/pixbase/screen_size.h"
#include "skin/generator/numbered_card_colour.h"

namespace corvane_testing {
namespace {

constexpr ModeCode DEMO_MODE = 0x19;
constexpr int BUTTON_1_X = 230, BUTTON_1_Y = 336;  // on the sample skin's first menu button

class DemoUnitTest : public BootTest {
 protected:
  static std::optional<int> PictureShown() {
    pixbase::ScreenLock lock;
    return skingen::NumberedCardOf(pixbase::ScreenPixels()[8 * pixbase::kScreenWidth + 8]);
  }
  // Waits frame by frame until the screen shows picture `picture`.
  static bool AwaitPicture(int picture) {
    for (;;) {
      const std::uint32_t seen = pixbase::ScreenFrameNumber();
      if (PictureShown() == picture) return true;
      if (!pixbase::WaitForFrameAfter(seen, kMustHappenMs)) return false;
    }
  }
  static bool DemoRuns() {
    const std::vector<std::string> images = ProcessImages();
    return std::any_of(images.begin(), images.end(), [](const std::string& image) { return image.ends_with("Demo.exe"); });
  }
  // A handle on Demo's process, which keeps its exit code once it ended.
  static kernel::UniqueHandle OpenDemo() {
    std::vector<kernel::ProcessEntry> processes;
    EXPECT_TRUE(kernel::SnapshotProcesses(&processes));
    for (const kernel::ProcessEntry& process : processes) {
      if (fs::ToUtf8(process.image) == "Demo.exe") return kernel::UniqueHandle(kernel::OpenProcess(process.processId));
    }
    return kernel::UniqueHandle();
  }
  static bool AwaitDemoEnded() {
    const auto deadline = std::chrono::steady_clock::now() + kMustHappen;
    while (DemoRuns()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
  }
  // The index of the first command at or after `from` with these bytes, once it came.
  std::optional<std::size_t> AwaitCommandFrom(std::size_t from, const Bytes& command) {
    for (std::size_t count = from + 1; simulator_.WaitForCommands(count, kMustHappenMs); ++count) {
      if (simulator_.Commands()[count - 1].bytes == command) return count - 1;
    }
    return std::nullopt;
  }
};

TEST_F(DemoUnitTest, TheShowRunsItsMenuLeavesForTheMainMenuAndALaterDemonstrationStartsItAgain) {
  Boot();
  ASSERT_TRUE(AwaitMainMenu());
  simulator_.SetMode(DEMO_MODE);
  ASSERT_TRUE(AwaitInFront(u"Demo"));
  ASSERT_TRUE(AwaitPicture(0)) << "picture 0 never came";
  ASSERT_TRUE(AwaitPicture(1)) << "the show did not go on after its first hold";
  ASSERT_TRUE(AwaitTakesTouches(u"Demo"));

  const kernel::UniqueHandle demo = OpenDemo();
  ASSERT_TRUE(demo);
  const std::size_t before = simulator_.Commands().size();
  const pixbase::FrontFrames show = pixbase::FramesOfFront();  // Demo's show, painting
  Tap(700, 50);
  const auto menu = AwaitCommandFrom(before, {0x08, 0xFF});
  ASSERT_TRUE(menu) << "the tap that opens the menu";
  ASSERT_TRUE(AwaitScreenFrames(show.appId, show.frames + 2)) << "the menu drawn";
  Tap(BUTTON_1_X, BUTTON_1_Y);
  const auto leave = AwaitCommandFrom(*menu + 1, {0x08, 0x16});
  ASSERT_TRUE(leave) << "button 1";
  const std::vector<sim::mcu::CommandRecord> commands = simulator_.Commands();
  EXPECT_EQ(commands[*menu].sender, "Demo");
  EXPECT_EQ(commands[*leave].sender, "Demo");
  ASSERT_TRUE(AwaitInFront(u"Setting")) << "the simulator's main menu brings Setting";
  ASSERT_TRUE(AwaitDemoEnded()) << "Demo's process did not end";
  EXPECT_TRUE(AwaitLogLine("Demo: APP exit"));
  ASSERT_EQ(kernel::WaitForObject(demo.get(), kMustHappenMs), kernel::kWaitObject0);
  std::uint32_t exitCode = kernel::kStillActive;
  EXPECT_TRUE(kernel::GetExitCode(demo.get(), &exitCode));
  EXPECT_EQ(exitCode, 0u) << "Demo's own end";

  simulator_.SetMode(DEMO_MODE);
  ASSERT_TRUE(AwaitInFront(u"Demo")) << "a later demonstration";
  EXPECT_TRUE(DemoRuns());
  EXPECT_TRUE(AwaitPicture(0));
}

}  // namespace
}  // namespace corvane_testing
