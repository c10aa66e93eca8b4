// The start-up's look for an update on the storage card, by byte 0 of the record the
// microcontroller left at "CommMapFile"+0 and the software name in the registry.
#include "corvane/comm_map_file.h"
#include "corvane/start_up/upgrade_folders.h"
#include "corvane/tests/unit_fixture.h"
#include "platform/fs/card.h"
#include "platform/fs/registry.h"
#include "services/os_version.h"

namespace corvane_testing {
namespace {

// The scan compares the byte exactly, so 0x59, one below the request, has to count as no request.
constexpr std::uint8_t kUpgradeRequest = 0x5A;
constexpr std::uint8_t kNoRequest = 0x59;

// Each test starts with the map open and the upgrade flag already set beside an unrelated one. A
// scan without a request therefore has something to clear, and the unrelated flag shows that
// nothing else is touched.
class UpgradeFolderTest : public UnitTest {
 protected:
  void SetUp() override {
    UnitTest::SetUp();
    ASSERT_EQ(OpenCommMapFile(), CommMapOpen::Mapped);
    // The flag of an earlier run is replaced by what this start finds.
    Launcher().MasterConfig.FlagWord = SYSFLAG_BT_AUTO_RECONNECT | SYSFLAG_UPGRADE_REQUEST;
  }
  static void StartWith(std::uint8_t byte0) { Launcher().CommMap->McuState.LengthMinusOne = byte0; }
  void PutOnCard(const std::string& relative) { WriteHostFile(Host("card/" + relative), Bytes{1}); }
  static std::uint32_t Flags() { return Launcher().MasterConfig.FlagWord; }

  // Runs the scan with the unit's clock standing, moving it on 100 ms at a time until the scan ends.
  // Returns its result and the milliseconds that passed.
  static std::pair<int, std::uint32_t> ScanWithTheClock() {
    kernel::TakeOverClock();
    const std::uint32_t start = kernel::TickCount();
    // Stays -1 when the scan never returns, which no caller takes for a result.
    int result = -1;
    {
      Call scan([&] { result = ScanUpgradeFolders(); });
      // Each step gives the scan 20 ms of real time to return, then moves the unit's clock by one
      // pause. A step can fall while the scan is between two pauses, so more than 800 ms may pass;
      // callers check a lower bound only.
      for (int step = 0; step < 200 && !scan.ReturnedWithin(std::chrono::milliseconds(20)); ++step) {
        kernel::AdvanceClock(UPGRADE_SCAN_PAUSE_MS);
      }
      EXPECT_TRUE(scan.Returned());
    }
    const std::uint32_t passed = kernel::TickCount() - start;
    kernel::ReleaseClock();
    return {result, passed};
  }
};

// The last file shows that the folder matches in either case and that "*.*" accepts a name without
// a dot.
TEST_F(UpgradeFolderTest, WithTheRequestEachFolderIsFoundInTheFirstRound) {
  const char* const files[] = {"604@@MCU/mcu_v2.bin", "604@@BT/module.dfu", "604@@ARM/app.vrk", "604@@arm/any"};
  for (const char* file : files) {
    SCOPED_TRACE(file);
    // Emptied so that the previous file cannot give this one's match.
    stdfs::remove_all(Host("card"));
    PutOnCard(file);
    StartWith(kUpgradeRequest);
    kernel::TakeOverClock();  // a round that finds nothing would wait for the clock
    EXPECT_EQ(ScanUpgradeFolders(), 1);
    kernel::ReleaseClock();
    EXPECT_EQ(Flags(), SYSFLAG_BT_AUTO_RECONNECT | SYSFLAG_UPGRADE_REQUEST);
  }
}

// The card holds a file that would match, so the 0 can come only from the request byte.
TEST_F(UpgradeFolderTest, WithoutTheRequestTheCardIsNotLookedAt) {
  PutOnCard("604@@MCU/mcu_v2.bin");
  StartWith(kNoRequest);
  kernel::TakeOverClock();
  EXPECT_EQ(ScanUpgradeFolders(), 0);
  kernel::ReleaseClock();
  EXPECT_EQ(Flags(), SYSFLAG_BT_AUTO_RECONNECT) << "flag 0x100 cleared";
}

// Nine rounds have eight pauses between them, so at least 800 ms must pass. The upgrade flag stays
// set without a match because it records the request, not a find.
TEST_F(UpgradeFolderTest, NineRoundsWithoutAMatchGiveNoUpgrade) {
  struct Case {
    const char* name;
    std::function<void()> card;
  } cases[] = {
      {"an empty card", [] {}},
      {"files of other kinds",
       [this] {
         PutOnCard("604@@MCU/readme.txt");
         PutOnCard("604@@BT/module.bin");
         PutOnCard("other/app.vrk");
       }},
      {"the card removed",
       [this] {
         // This file would match on an inserted card, so only the removal explains the 0.
         PutOnCard("604@@ARM/app.vrk");
         ASSERT_TRUE(fs::SetCardInserted(false));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    stdfs::remove_all(Host("card"));
    stdfs::create_directories(Host("card"));
    ASSERT_TRUE(fs::SetCardInserted(true));
    c.card();
    StartWith(kUpgradeRequest);
    const auto [result, passed] = ScanWithTheClock();
    EXPECT_EQ(result, 0);
    EXPECT_GE(passed, (UPGRADE_SCAN_ROUNDS - 1) * UPGRADE_SCAN_PAUSE_MS) << "nine rounds, 100 ms apart";
    EXPECT_EQ(Flags(), SYSFLAG_BT_AUTO_RECONNECT | SYSFLAG_UPGRADE_REQUEST);
  }
}

// "QLM@@X" gives the prefix "QLM": the scan looks in "QLM@@MCU" and "QLM@@BT" and passes over the
// 604 folder, which is still on the card in the second scan.
TEST_F(UpgradeFolderTest, TheFoldersAreNamedAfterTheSoftwareName) {
  ASSERT_EQ(fs::RegistryKey::Create(IDENT_KEY)->WriteString(IDENT_PATH_VALUE, u"QLM@@X"), fs::RegResult::Ok);
  PutOnCard("604@@MCU/mcu_v2.bin");
  StartWith(kUpgradeRequest);
  EXPECT_EQ(ScanWithTheClock().first, 0) << "604 is not this unit's name";
  PutOnCard("QLM@@BT/module.dfu");
  EXPECT_EQ(ScanWithTheClock().first, 1);
}

// With an empty name, the application pattern would be every file directly on the card, and
// photo.jpg would count as an update.
TEST_F(UpgradeFolderTest, WithoutASoftwareNameTheCardItselfIsNoUpdateFolder) {
  ASSERT_EQ(fs::RegistryKey::Create(IDENT_KEY)->DeleteValue(IDENT_PATH_VALUE), fs::RegResult::Ok);
  PutOnCard("photo.jpg");
  StartWith(kUpgradeRequest);
  EXPECT_EQ(ScanWithTheClock().first, 0);
  PutOnCard("@@MCU/mcu.bin");
  EXPECT_EQ(ScanWithTheClock().first, 1) << "the firmware folders of an empty prefix are still looked at";
}

}  // namespace
}  // namespace corvane_testing
