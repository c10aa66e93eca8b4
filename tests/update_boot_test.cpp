// Update boots of a whole unit: `unit-boot --update registry` starts Refitter in place of the
// launcher, which installs the package from "\Storage Card\604@@ARM\app.vrk"; a restart then boots
// the launcher with the installed files in place. [6A 00] on "IRC1:" restarts a unit into the update.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/devices/device.h"
#include "platform/fs/atomic_file.h"
#include "platform/fs/unit_root.h"
#include "platform/kernel/unit.h"
#include "platform/pixbase/rgb565.h"
#include "platform/pixbase/screen.h"
#include "platform/pixbase/screen_size.h"
#include "platform/win/unit_restart.h"
#include "sim/mcu/control_client.h"
#include "tests/booted_unit_process.h"
#include "tools/vrk/package_builder.h"

namespace {
namespace stdfs = std::filesystem;
using unit_testing::BootedUnit;
using unit_testing::kBootMustHappenMs;

int CountIn(const std::vector<std::uint16_t>& screen, int left, int top, int right, int bottom, std::uint16_t colour) {
  int count = 0;
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) count += screen[static_cast<std::size_t>(y) * pixbase::kScreenWidth + x] == colour;
  }
  return count;
}

// Copies the pixels while the lock is held, so the caller can compare them at leisure without
// holding up drawing.
std::vector<std::uint16_t> ScreenNow() {
  pixbase::ScreenLock lock;
  const std::uint16_t* pixels = pixbase::ScreenPixels();
  return {pixels, pixels + pixbase::kScreenPixels};
}

// "Upgrade OK !" in white on the fill, and the notice in red.
bool ShowsUpgradeOk(const std::vector<std::uint16_t>& s) {
  const std::uint16_t fill = pixbase::Rgb565(42, 53, 61), red = pixbase::Rgb565(245, 0, 0);
  // Thresholds instead of an exact picture keep the check independent of glyph shapes: over 20
  // pixels of text colour prove that something is written, and over 5000 of the 20000 pixels in
  // the box must be the fill.
  return CountIn(s, 148, 351, 648, 391, 0xFFFF) > 20 && CountIn(s, 148, 351, 648, 391, fill) > 5000 &&
         CountIn(s, 153, 94, 653, 134, red) > 20;
}

bool AwaitEndScreen() {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kBootMustHappenMs);
  while (std::chrono::steady_clock::now() < deadline) {
    // The frame number is taken before the screen is read, so a frame that arrives during the
    // comparison ends the wait below at once instead of being missed.
    const std::uint32_t frame = pixbase::ScreenFrameNumber();
    if (ShowsUpgradeOk(ScreenNow())) return true;
    // The result is not needed: after a timeout the loop condition ends the search, as the wait is
    // as long as the whole deadline.
    pixbase::WaitForFrameAfter(frame, kBootMustHappenMs);
  }
  return false;
}

TEST(UpdateBootTest, ARegistryUpdateInstallsThePackageAndTheNextBootStartsTheLauncherWithIt) {
  BootedUnit unit({"--update", "registry"});
  vrk::PackageContents contents;
  // One file for each part of the package, as the two parts land in different folders: root files
  // in VRN, skin files in VRN/Skin.
  contents.root = {{"Hello.txt", {'h', 'i'}}};
  contents.skin = {{"Extra.inf", {'s', 'k', 'i', 'n'}}};
  std::string error;
  const auto package = vrk::BuildPackage(contents, &error);
  ASSERT_TRUE(package) << error;
  // The package has to be on the card before Boot, because the update starts installing without
  // any further step from the test.
  stdfs::create_directories(unit.root() + "/card/604@@ARM");
  ASSERT_TRUE(fs::ReplaceFileAtomically(unit.root() + "/card/604@@ARM/app.vrk", *package));

  unit.Boot();
  // Refitter's start line shows that the update option chose it as the boot program; only then
  // does the test attach and look at the screen.
  ASSERT_TRUE(unit.AwaitLine("started \\NandStore\\VRN\\Refitter.exe"));
  unit.Attach();
  EXPECT_TRUE(AwaitEndScreen()) << "the end texts never came";
  std::string problem;
  const auto commands = sim::mcu::ReadCommands(&problem);
  ASSERT_TRUE(commands) << problem;
  // Exactly one command is expected over the whole update, so an extra or repeated one fails the
  // test as well.
  ASSERT_EQ(commands->size(), 1u);
  EXPECT_EQ(commands->at(0).sender, "Refitter");
  EXPECT_EQ(commands->at(0).bytes, (std::vector<std::uint8_t>{0x6B, 0x00}));
  // The same command must also stand in the log file under the unit's root, as text with the
  // sender's name and the bytes in hex.
  std::ifstream log(unit.root() + "/run/mcu-commands.log");
  const std::string logText{std::istreambuf_iterator<char>(log), {}};
  EXPECT_NE(logText.find("Refitter 6B 00"), std::string::npos) << logText;
  EXPECT_EQ(unit.Content("NandStore/VRN/Hello.txt"), contents.root[0].data);
  EXPECT_EQ(unit.Content("NandStore/VRN/Skin/Extra.inf"), contents.skin[0].data);

  // The user restarts the unit: the launcher comes up, the installed files stay.
  win::RequestUnitRestart();
  // The two lines are awaited in this order so that the launcher's start belongs to the boot after
  // the restart.
  ASSERT_TRUE(unit.AwaitLine("restart requested; booting again"));
  ASSERT_TRUE(unit.AwaitLine("started \\NandStore\\VRN\\Corvane.exe"));
  // Checked again after the second boot, to show that booting the launcher leaves the installed
  // files unchanged.
  EXPECT_EQ(unit.Content("NandStore/VRN/Hello.txt"), contents.root[0].data);
  EXPECT_EQ(unit.Content("NandStore/VRN/Skin/Extra.inf"), contents.skin[0].data);
}

TEST(UpdateBootTest, TheApplicationUpgradeCommandRestartsTheUnitIntoTheUpdate) {
  // No program at boot: the test plays the upgrade menu.
  BootedUnit unit({"--program", "\\NandStore\\VRN\\Nothing.exe"});
  unit.Boot();
  // This line tells that the boot got past its program step with nothing started, so the command
  // below can come only from the test.
  ASSERT_TRUE(unit.AwaitLine("no program at \\NandStore\\VRN\\Nothing.exe"));
  unit.Attach();
  devices::UniqueDevice irc1(devices::OpenDevice(u"IRC1:"));
  ASSERT_TRUE(irc1);
  const std::uint8_t upgrade[] = {0x6A, 0x00};
  ASSERT_TRUE(devices::WriteDevice(irc1.get(), upgrade, sizeof upgrade, nullptr));
  // The first line proves that the command asked for an update and not a plain restart, the second
  // that the next boot acted on it.
  ASSERT_TRUE(unit.AwaitLine("restart requested into an update (BOOTMODE 0x000ea5a5)"));
  ASSERT_TRUE(unit.AwaitLine("started \\NandStore\\VRN\\Refitter.exe"));
}

}  // namespace
