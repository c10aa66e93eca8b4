// The upgrade run on its own thread, in BlueTooth's shell, against the module simulator on its
// pseudo-terminal with the unit clock driven by the test: the image files, the bytes on "COM3:",
// the launcher's 0x303 and the microcontroller's [F2].
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <thread>
#include <fstream>

#include "bluetooth/tests/bt_shell_fixture.h"
#include "bluetooth/upgrade/dfu_session.h"
#include "bluetooth/upgrade/dfu_thread.h"
#include "bluetooth/upgrade/tests/dfu_image_file.h"
#include "bluetooth/upgrade/received_image.h"
#include "bluetooth/upgrade/upgrade_state.h"
#include "framework/is_file_exist.h"
#include "platform/fs/file_ops.h"
#include "platform/fs/path.h"
#include "platform/fs/utf.h"
#include "platform/fs/unit_root.h"

namespace bluetooth::testing {
namespace {

constexpr std::u16string_view kCardImage = u"\\Storage Card\\604@@BT\\Module.dfu";

// The host file of a unit path on the NAND or the card of the test's unit, its folders made.
std::string HostFile(std::u16string_view unitPath) {
  std::string path = fs::ToUtf8(unitPath);
  for (char& c : path) c = c == '\\' ? '/' : c;
  if (path.rfind("/Storage Card/", 0) == 0) path = "/card/" + path.substr(14);
  const std::filesystem::path host = std::filesystem::path(fs::UnitRoot()) / path.substr(1);
  std::filesystem::create_directories(host.parent_path());
  return host.string();
}

// An image with a real DFU 1.0 suffix at the unit path; the whole file.
std::string MakeImage(std::u16string_view unitPath, std::size_t dataBytes) {
  const std::string host = HostFile(unitPath);
  WriteDfuImage(host, dataBytes, static_cast<unsigned>(dataBytes));
  return HostFileBytes(host);
}

class UpgradeThreadTest : public BtShellTest {
 protected:
  void SetUp() override {
    BtShellTest::SetUp();
    ResetUpgradeState();
  }
  void TearDown() override {
    // A run still going ends on a port that closes under it.
    while (Upgrade().DfuThreadHandle && !RunEnded()) kernel::AdvanceClock(5);
    JoinDfuThread();
    BtShellTest::TearDown();
  }

  static bool RunEnded() { return ended_; }

  // The clock stepped a millisecond at a time, with half a millisecond for the run's threads after
  // each step: the run's own time-outs follow the clock. Before each step the simulator has taken
  // what the run wrote and served the link packets and resends that fell due, so its answers keep
  // to the clock however late its threads run.
  std::uint32_t StepClockUntil(const std::function<bool()>& holds, std::uint32_t limitMs) {
    return AdvanceUntil(holds, limitMs, std::chrono::microseconds(500),
                        [this] { return !module_.InputPending() && !module_.UpgradeStepDue(); });
  }

  // The shell with its module link ended before the upgrade takes the port, the handshake kept
  // quiet (the upgrade does not depend on it).
  void StartQuietShell() {
    module_.SetSilent(true);
    StartShell();
    ASSERT_TRUE(PollUntil([this] { return !module_.ReceivedLines().empty(); })) << "the handshake's \"so\"";
    StopModuleLink();
    ASSERT_TRUE(PollUntil([this] { return !module_.InputPending(); }));
    module_.SetSilent(false);
  }

  // Starts a run as the upgrade start does and moves the clock until it ended.
  void RunUpgrade(std::uint32_t limitMs = 12000) {
    StopModuleLink();
    ended_ = false;
    ASSERT_EQ(StartDfuThread(), 1);
    std::thread watcher([] {
      JoinDfuThread();
      ended_ = true;
    });
    const std::uint32_t took = StepClockUntil([] { return ended_.load(); }, limitMs);
    if (took >= limitMs) {
      const DfuSession& s = Dfu().Session;
      std::string requests;
      for (const auto& r : module_.UpgradeRequests()) requests += r + ", ";
      ADD_FAILURE() << "the run did not end: state " << s.State << " event " << s.Event << " phase " << int(s.LinkPhase)
                    << " requests " << requests;
      std::abort();
    }
    watcher.join();
  }

  std::vector<std::vector<std::uint8_t>> McuCommands() {
    std::vector<std::vector<std::uint8_t>> sent;
    for (const auto& c : mcu_.Commands()) sent.push_back(c.bytes);
    return sent;
  }

  static inline std::atomic<bool> ended_{false};
};

TEST_F(UpgradeThreadTest, ARunFromTheCardSendsTheImageLessItsSuffixAndReportsTheSuccess) {
  StartQuietShell();
  const std::string image = MakeImage(kCardImage, 5000);
  RunUpgrade();
  EXPECT_EQ(Dfu().Session.ErrorCode, 0);
  EXPECT_EQ(module_.UpgradeImage(), image.substr(0, image.size() - 16));
  EXPECT_EQ(module_.UpgradePsWrites().size(), 6u);
  EXPECT_EQ(Upgrade().UpgradeDone.load(), 1u);
  EXPECT_EQ(Upgrade().UpgradeProgress.load(), image.size());
  EXPECT_EQ(Map().Command.Code, 0x303u);
  EXPECT_EQ(Map().Command.Param0, 0u);
  ASSERT_TRUE(mcu_.WaitForCommands(1, shell_testing::kMustHappenMs));
  EXPECT_EQ(McuCommands().back(), std::vector<std::uint8_t>{0xF2});
  // The module speaks its text protocol again: "so" and "qf" after the upgrade.
  EXPECT_TRUE(PollUntil([this] { const auto l = module_.ReceivedLines(); return !l.empty() && l.back() == "qf"; }));
  const auto lines = module_.ReceivedLines();
  ASSERT_GE(lines.size(), 5u);
  EXPECT_EQ(std::vector<std::string>(lines.end() - 2, lines.end()), (std::vector<std::string>{"so", "qf"}));
  EXPECT_TRUE(fs::Exists(kCardImage));
}

TEST_F(UpgradeThreadTest, TheReceivedImageIsTakenWithoutTheCardAndItsCopyDeletedAfterTheSuccess) {
  StartQuietShell();
  const std::string image = MakeImage(OPP_UPGRADE_FILE, 3000);
  MakeImage(kCardImage, 2000);
  Bt().ReceivedImageReady = 1;
  Upgrade().UploadBufferHeld = 1;
  RunUpgrade();
  EXPECT_EQ(Dfu().Session.ErrorCode, 0);
  EXPECT_EQ(module_.UpgradeImage(), image.substr(0, image.size() - 16));
  EXPECT_FALSE(fs::Exists(OPP_UPGRADE_FILE));
  EXPECT_EQ(Upgrade().UploadBufferHeld.load(), 0u);
}

TEST_F(UpgradeThreadTest, NoLinkAtEitherBaudIsRetriedAt19200AfterSixSeconds) {
  StartQuietShell();
  const std::string image = MakeImage(kCardImage, 2000);
  module_.SetListenBaud(9600);  // hears neither 115200 nor 19200
  RunUpgrade();
  EXPECT_EQ(Dfu().Session.ErrorCode, DfuErrNoLink);
  EXPECT_EQ(Upgrade().UpgradeRetry.load(), 1u);
  EXPECT_EQ(Map().Command.Code, 0x303u);
  EXPECT_EQ(Map().Command.Param0, 1u);
  // Timer 34 starts the next run at 19200, against a module listening there.
  module_.SetListenBaud(19200);
  ended_ = false;
  // 6000 ms of the timer, then the run's own 1000 + 500 ms of the card search and 100 ms at the
  // starting baud.
  const std::uint32_t waited = StepClockUntil([] { return Dfu().Session.OrgBaudRate == 19200; }, 9000);
  EXPECT_GE(waited, 7550u);
  EXPECT_LE(waited, 7800u);
  std::thread joiner([] {
    JoinDfuThread();
    ended_ = true;
  });
  StepClockUntil([] { return ended_.load(); }, 60000);
  joiner.join();
  EXPECT_EQ(Dfu().Session.ErrorCode, 0);
  EXPECT_EQ(Upgrade().UpgradeRetry.load(), 0u);
  EXPECT_EQ(module_.UpgradeImage(), image.substr(0, image.size() - 16));
}

TEST_F(UpgradeThreadTest, ImagesThatAreRefusedWriteNothingToTheUpgradePort) {
  StartQuietShell();
  struct Case {
    const char* name;
    std::function<void()> lay;
  };
  const Case cases[] = {
      {"no suffix", [] {
         std::ofstream(HostFile(kCardImage), std::ios::binary) << std::string(3000, 'x');
       }},
      {"a damaged suffix CRC", [] {
         MakeImage(kCardImage, 3000);
         std::fstream f(HostFile(kCardImage), std::ios::in | std::ios::out | std::ios::binary);
         f.seekp(100);
         f.put('\x55');
       }},
      {"above the upload bound", [] {
         std::ofstream(HostFile(kCardImage), std::ios::binary).seekp(UPLOAD_BOUND_BYTES + 16) << 'x';
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.lay();
    const std::size_t before = module_.ReceivedLines().size();
    RunUpgrade();
    EXPECT_EQ(module_.ReceivedLines().size(), before);
    EXPECT_FALSE(module_.InUpgrade());
    EXPECT_EQ(Bt().UpgradeWaitsForCard, 0u);
  }
}

TEST_F(UpgradeThreadTest, ImageSourcesTheirOrderAndTheCardNotice) {
  StartQuietShell();
  // A mixed-case extension is not taken: the folder has no image.
  MakeImage(u"\\Storage Card\\604@@BT\\Module.Dfu", 1000);
  RunUpgrade();
  EXPECT_EQ(Upgrade().UpgradeImagePath, u"");
  EXPECT_FALSE(module_.InUpgrade());
  // No folder and no saved copy: waiting for a card; a card arrival lets the next paint start a run.
  fs::RemoveFile(u"\\Storage Card\\604@@BT\\Module.Dfu");
  std::filesystem::remove_all(std::filesystem::path(HostFile(kCardImage)).parent_path());
  RunUpgrade();
  EXPECT_EQ(Bt().UpgradeWaitsForCard, 1u);
  Bt().UpgradeStarted = 1;
  OnDeviceChange(0x0219, 0x8000);
  EXPECT_EQ(Bt().UpgradeStarted, 0u);
  // With the saved copy and no folder, the copy is taken (and deleted after the success).
  const std::string image = MakeImage(OPP_UPGRADE_FILE, 2500);
  RunUpgrade();
  EXPECT_EQ(Dfu().Session.ErrorCode, 0);
  EXPECT_EQ(Upgrade().OppFileUsed, 1u);
  EXPECT_EQ(module_.UpgradeImage(), image.substr(0, image.size() - 16));
  EXPECT_FALSE(fs::Exists(OPP_UPGRADE_FILE));
}

TEST_F(UpgradeThreadTest, TheFirstPaintOfScreen5EndsTheModuleLinkAndStartsTheRunOnce) {
  // The handshake stays at "so" until the upgrade has ended the module link: an answer would let
  // the link send its next line at any moment before the paint stops it.
  module_.SetSilent(true);
  StartShell();
  Show(0x50);
  const std::string image = MakeImage(kCardImage, 1500);
  Bt().Status.HfState = 1;
  const std::size_t before = module_.ReceivedLines().size();
  std::vector<std::uint8_t> payload(0x40 - 1, 0);
  payload[0x40 - 2] = 4;  // the microcontroller asks for the upgrade screen
  PutFrame(0x50, payload);
  kernel::SetEvent(ProgramEvent());
  ASSERT_TRUE(PollUntil([] { return Bt().UpgradeStarted == 1; }));
  module_.SetSilent(false);
  EXPECT_EQ(Bt().Status.HfState, 0u);
  EXPECT_EQ(Map().Command.Code, 0x303u);
  EXPECT_EQ(Map().Command.Param0, 1u);
  ended_ = false;
  std::thread joiner([] {
    JoinDfuThread();
    ended_ = true;
  });
  const std::uint32_t took = StepClockUntil([] { return ended_.load(); }, 30000);
  joiner.join();
  ASSERT_LT(took, 30000u) << "the run did not end";
  EXPECT_EQ(module_.UpgradeImage(), image.substr(0, image.size() - 16));
  // Nothing of the module link reached the upgrade port: after the mirror notice only the
  // engine's text commands, and the module's text protocol after the upgrade. The silent module's
  // handshake may have sent "so" again before the paint ended the link, so the lines are counted
  // from the notice on.
  const auto fromNotice = [&] {
    const auto lines = module_.ReceivedLines();
    const auto notice = std::find(lines.begin() + static_cast<std::ptrdiff_t>(before), lines.end(), "h#\x01nafwwce");
    return std::vector<std::string>(notice, lines.end());
  };
  EXPECT_TRUE(PollUntil([&] { return fromNotice().size() >= 6; }));
  EXPECT_EQ(fromNotice(), (std::vector<std::string>{"h#\x01nafwwce", "so", "qf", "du", "so", "qf"}));
  // Later paints start no second run.
  EXPECT_EQ(Bt().UpgradeStarted, 1u);
}

}  // namespace
}  // namespace bluetooth::testing
