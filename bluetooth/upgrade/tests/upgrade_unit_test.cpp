// The module upgrade on a booted unit: the microcontroller's frame of the upgrade screen brings
// BlueTooth's screen 5, which upgrades the simulated module from the card's "604@@BT" image, or
// from an image the mirror box sent through the module, and reports the success to the launcher
// (its upgrade-pending flag cleared) and the microcontroller.
#include "bluetooth/upgrade/tests/dfu_image_file.h"
#include "corvane/tests/boot_fixture.h"
#include "platform/fs/unit_layout.h"
#include "platform/pixbase/screen.h"
#include "platform/pixbase/screen_size.h"

#include <deque>
#include <fstream>

namespace corvane_testing {
namespace {

using bluetooth::testing::HostFileBytes;
using bluetooth::testing::WriteDfuImage;

// The sample skin's bar: ICON 37 at (174, 360), so the fill's rows are 361-372 and its columns from
// 180 to 174 + 453 x percent / 100 + 10; column 600 shows the first theme's red from 92 % on (and
// the end image lies past it up to 100 %).
constexpr int kFullBarX = 600, kFillRow = 366;
constexpr std::uint16_t kThemeRed = 0xF820;

std::uint16_t ShownPixel(int x, int y) {
  pixbase::ScreenLock lock;
  return pixbase::ScreenPixels()[static_cast<std::size_t>(y) * pixbase::kScreenWidth + x];
}

class UpgradeUnitTest : public BootTest {
 protected:
  // The last lines of a log that hold `word` (every line when empty), for a failure.
  static std::string LogTail(const std::string& path, const std::string& word) {
    std::ifstream log(path);
    std::deque<std::string> tail;
    for (std::string line; std::getline(log, line);) {
      if (line.find(word) == std::string::npos) continue;
      tail.push_back(line);
      if (tail.size() > 40) tail.pop_front();
    }
    std::string text;
    for (const std::string& line : tail) text += line + "\n";
    return text;
  }

  ::testing::AssertionResult AwaitUpgradeReported() {
    if (auto done = AwaitCommand({0xF2}); !done) {
      return done << " (the upgrade's success); the module's log ends:\n" << LogTail(fs::RunFilePath("bt-module.log"), "")
                  << "BlueTooth's lines:\n" << LogTail(Host("unit.log"), "BlueTooth:");
    }
    return AwaitState([this] { return (Map().PublishedConfig.FlagWord & SYSFLAG_BT_UPGRADE_PENDING) == 0; },
                      [this] { return std::to_string(Map().PublishedConfig.FlagWord); }, "the upgrade-pending flag clear");
  }
};

TEST_F(UpgradeUnitTest, TheUpgradeScreenUpgradesTheModuleFromTheCardAndTellsTheMicrocontroller) {
  Boot();
  ASSERT_TRUE(AwaitMainMenu());
  ASSERT_TRUE(AwaitModuleConfigured());
  const std::string data = WriteDfuImage(Host("card/604@@BT/Module.dfu"), 4000, 7);

  Bytes frame(0x40, 0);
  frame[0] = 0x50;
  frame.back() = 4;  // byte 0x40: the module's upgrade screen
  ASSERT_TRUE(simulator_.SendFrame(frame));
  ASSERT_TRUE(AwaitInFront(u"Bluetooth"));
  ASSERT_TRUE(AwaitUpgradeReported());
  EXPECT_EQ(module_.Simulator().UpgradeImage(), data);
  EXPECT_TRUE(AwaitOnScreen([] { return ShownPixel(kFullBarX, kFillRow) == kThemeRed; }, "the bar filled on the screen that keeps painting after the success"));
}

// The box's image: after its UPCOK BlueTooth sends [F1], the microcontroller answers with the
// upgrade screen, and the run takes the received image, not the card's, and deletes its saved copy.
TEST_F(UpgradeUnitTest, AnImageTheMirrorBoxSendsUpgradesTheModuleAndItsSavedCopyGoes) {
  Boot();
  ASSERT_TRUE(AwaitMainMenu());
  ASSERT_TRUE(AwaitModuleConfigured());
  WriteDfuImage(Host("card/604@@BT/Module.dfu"), 3000, 5);
  const std::string data = WriteDfuImage(Host("box-image.dfu"), 6000, 11);
  const std::string file = HostFileBytes(Host("box-image.dfu"));
  module_.Simulator().Upload(Bytes(file.begin(), file.end()), {});
  ASSERT_TRUE(AwaitCommand({0xF1}));
  ASSERT_TRUE(AwaitInFront(u"Bluetooth"));
  ASSERT_TRUE(AwaitUpgradeReported());
  EXPECT_EQ(module_.Simulator().UpgradeImage(), data) << "the received image, not the card's";
  EXPECT_FALSE(std::filesystem::exists(Host("NandStore/OPP_Upgrade.dfu")));
  EXPECT_TRUE(std::filesystem::exists(Host("card/604@@BT/Module.dfu")));
}

}  // namespace
}  // namespace corvane_testing
