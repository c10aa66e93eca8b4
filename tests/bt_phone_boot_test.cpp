// A whole unit with its simulated Bluetooth module and the phone behind it: after the boot the
// phone last connected comes back by itself (the automatic reconnection is on by default), and the
// launcher keeps both links in the flag word of the SystemConfig it publishes.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "framework/comm_map_layout.h"
#include "platform/pixbase/comm_map.h"
#include "sim/btmodule/control_client.h"
#include "tests/booted_unit.h"

namespace {

using unit_testing::BootedUnit;

// The flag word of the SystemConfig the launcher publishes at "CommMapFile"+0x800.
std::uint32_t PublishedFlagWord() {
  const auto* map = reinterpret_cast<const CommMapFile*>(pixbase::CommMap());
  return map->PublishedConfig.FlagWord;
}

TEST(BtPhoneBootTest, AfterTheBootThePhoneReconnectsByItselfAndTheLauncherKeepsBothLinks) {
  BootedUnit unit({});
  unit.Boot();
  ASSERT_TRUE(unit.AwaitLine("started \\NandStore\\VRN\\Corvane.exe"));
  unit.Attach();
  constexpr std::uint32_t kLinks = SYSFLAG_BT_HANDSFREE_LINK | SYSFLAG_BT_MUSIC_LINK;
  // The reconnection starts 5 s after the module named the phone; only a fault takes the bound.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(unit_testing::kBootMustHappenMs);
  while ((PublishedFlagWord() & kLinks) != kLinks && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_EQ(PublishedFlagWord() & kLinks, kLinks);
  EXPECT_TRUE(PublishedFlagWord() & SYSFLAG_BT_AUTO_RECONNECT);
  const sim::btmodule::ControlResult lines = sim::btmodule::SendControlRequest("lines");
  ASSERT_TRUE(lines.ok) << lines.text;
  const std::vector<std::string> chain = {"df0C1D2E3F4A5B", "fc1", "dm0C1D2E3F4A5B", "mc1"};
  const auto at = std::search(lines.lines.begin(), lines.lines.end(), chain.begin(), chain.end());
  EXPECT_NE(at, lines.lines.end()) << ::testing::PrintToString(lines.lines);
}

}  // namespace
