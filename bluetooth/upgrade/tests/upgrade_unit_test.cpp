// The module upgrade on a booted unit: the microcontroller's frame of the upgrade screen brings
// BlueTooth's screen 5, which upgrades the simulated module from the card's "604@@BT" image and
// reports the success to the launcher (its upgrade-pending flag cleared) and the microcontroller.
#include <cstdlib>
#include <fstream>
#include <random>

#include "corvane/tests/boot_fixture.h"

namespace corvane_testing {
namespace {

using UpgradeUnitTest = BootTest;

TEST_F(UpgradeUnitTest, TheUpgradeScreenUpgradesTheModuleFromTheCardAndTellsTheMicrocontroller) {
  Boot();
  ASSERT_TRUE(AwaitMainMenu());
  ASSERT_TRUE(AwaitModuleConfigured());
  const std::filesystem::path file = Host("card/604@@BT/Module.dfu");
  std::filesystem::create_directories(file.parent_path());
  std::string data(4000, '\0');
  std::mt19937 random(7);
  for (char& c : data) c = static_cast<char>(random());
  std::ofstream(file, std::ios::binary).write(data.data(), static_cast<std::streamsize>(data.size()));
  ASSERT_EQ(std::system(("dfu-suffix -a '" + file.string() + "' >/dev/null 2>&1").c_str()), 0) << "dfu-util";

  Bytes frame(0x40, 0);
  frame[0] = 0x50;
  frame.back() = 4;  // byte 0x40: the module's upgrade screen
  ASSERT_TRUE(simulator_.SendFrame(frame));
  ASSERT_TRUE(AwaitInFront(u"Bluetooth"));
  ASSERT_TRUE(AwaitCommand({0xF2})) << "the upgrade's success";
  EXPECT_EQ(module_.Simulator().UpgradeImage(), data);
  EXPECT_TRUE(AwaitState([this] { return (Map().PublishedConfig.FlagWord & SYSFLAG_BT_UPGRADE_PENDING) == 0; },
                         [this] { return std::to_string(Map().PublishedConfig.FlagWord); }, "the upgrade-pending flag clear"));
}

}  // namespace
}  // namespace corvane_testing
