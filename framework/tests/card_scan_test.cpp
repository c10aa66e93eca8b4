// The storage card as the unit brings it: inserted and removed with their WM_DEVICECHANGE
// broadcasts while the program's scan runs or waits for the card.
#include <filesystem>
#include <fstream>

#include "framework/sd_card_scan.h"
#include "framework/tests/shell_fixture.h"
#include "platform/fs/card.h"
#include "platform/pixbase/exe_search.h"
#include "platform/win/storage_card.h"

namespace shell_testing {
namespace {

class CardScanTest : public ShellTest {
 public:
  void SetUp() override {
    ShellTest::SetUp();
    kernel::TakeOverClock();
    program_.Card = CardScan::AtStartAndArrival;
    std::filesystem::create_directories(CardFolder());
  }

  std::filesystem::path CardFolder() const { return std::filesystem::path(unit_.root()) / "card"; }
  void PutProgramOnCard(const std::string& name) { std::ofstream(CardFolder() / name) << "program"; }

  // Waits until the window thread took the broadcast (and so started or marked the scan).
  void InsertCard() {
    ASSERT_TRUE(win::SetStorageCardInserted(true));
    WaitForPostedMessages();
  }
  void RemoveCard() {
    ASSERT_TRUE(win::SetStorageCardInserted(false));
    WaitForPostedMessages();
  }

  static bool ScanWaitsForTheCard() { return CardScanRunning() && CardScanTries() >= 2; }
};

TEST_F(CardScanTest, ACardThereAtTheStartIsCountedAtTheFirstTry) {
  PutProgramOnCard("Nav.exe");
  PutProgramOnCard("readme.txt");
  StartShell();
  ASSERT_TRUE(PollUntil([] { return !CardScanRunning(); }));
  EXPECT_EQ(CardScanTries(), 1u);
  EXPECT_EQ(CardProgramCount(), 1u);
  EXPECT_EQ(std::u16string(GetExeFileItem(0)), u"\\Storage Card\\Nav.exe");
}

TEST_F(CardScanTest, AnArrivalDuringAScanLetsItFinishThenScansOnceMore) {
  ASSERT_TRUE(fs::SetCardInserted(false));
  StartShell();
  ASSERT_TRUE(AdvanceUntil(ScanWaitsForTheCard) < 100000u);
  PutProgramOnCard("Nav.exe");
  InsertCard();
  // A second arrival (a card changed quickly) still asks for one more scan only.
  win::DeviceBroadcastVolume volume{sizeof volume, win::DBT_DEVTYP_VOLUME, 0, 0, 0, 0};
  Send(win::WM_DEVICECHANGE, win::DBT_DEVICEARRIVAL, reinterpret_cast<win::LParam>(&volume));
  EXPECT_EQ(CardScansMade(), 1u) << "no second scan beside the running one";
  ASSERT_LT(AdvanceUntil([] { return !CardScanRunning(); }), 100000u);
  EXPECT_EQ(CardScansMade(), 2u);
  EXPECT_EQ(CardProgramCount(), 1u);
}

TEST_F(CardScanTest, ARemovalDuringAScanMakesTheCountZeroAndDropsThatScansResult) {
  struct Case {
    CardScan card;
    bool forgetsChosenProgram;
  };
  for (const Case c : {Case{CardScan::AtStartAndArrival, true}, Case{CardScan::OnArrival, false}}) {
    SCOPED_TRACE(static_cast<int>(c.card));
    program_.Card = c.card;
    PutProgramOnCard("Nav.exe");
    StartShell();
    if (c.card == CardScan::OnArrival) {
      EXPECT_FALSE(CardScanRunning()) << "Demo scans on arrival only";
    } else {
      ASSERT_TRUE(PollUntil([] { return CardProgramCount() == 1; }));
    }
    // An empty card: the next scan waits for an entry.
    std::filesystem::remove(CardFolder() / "Nav.exe");
    RemoveCard();
    InsertCard();
    ASSERT_LT(AdvanceUntil(ScanWaitsForTheCard), 100000u);
    SetChosenCardProgramPath(u"\\Storage Card\\Nav.exe");
    RemoveCard();
    EXPECT_EQ(CardProgramCount(), 0u);
    EXPECT_EQ(ChosenCardProgramPath().empty(), c.forgetsChosenProgram);
    // The card comes back without a broadcast of its own: the dropped scan must not count it.
    PutProgramOnCard("Nav.exe");
    ASSERT_TRUE(fs::SetCardInserted(true));
    ASSERT_LT(AdvanceUntil([] { return !CardScanRunning(); }), 100000u);
    EXPECT_EQ(CardProgramCount(), 0u) << "a removed card's programs came back";
    StopShell();
    ResetProgramShell();
    ASSERT_TRUE(fs::SetCardInserted(true));
  }
}

}  // namespace
}  // namespace shell_testing
