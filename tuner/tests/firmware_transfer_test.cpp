// Whole firmware transfers between the microcontroller simulator, which leads them, and Tuner,
// which answers from the card: the test forwards each of the simulator's frames to Tuner as the
// launcher does, and the simulator tells how each transfer ended.
#include <atomic>
#include <thread>

#include "platform/devices/device_codes.h"
#include "platform/fs/card.h"
#include "platform/kernel/event.h"
#include "platform/kernel/wait.h"
#include "tuner/status_block.h"
#include "tuner/tests/tuner_fixture.h"
#include "tuner/tuner_screens.h"

namespace tuner_testing {
namespace {

using sim::mcu::FirmwareTarget;
using sim::mcu::TransferQuirk;
using sim::mcu::TransferState;
using Kind = TransferQuirk::Kind;

class FirmwareTransferTest : public TunerTest {
 public:
  void SetUp() override {
    TunerTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(StartMicrocontroller());
    ASSERT_NO_FATAL_FAILURE(StartShell());
    stop_ = kernel::CreateEvent(u"", kernel::ResetMode::Manual, false);
    forwarder_ = std::thread([this] {
      const kernel::Handle waits[] = {stop_, simulator_.frameEvent()};
      while (kernel::WaitForAny(waits, kernel::kInfinite) == kernel::kWaitObject0 + 1) kernel::SetEvent(ProgramEvent());
    });
    simulator_.ReceiveControl("test", devices::kMcuLinkStartFrames, {});
  }
  void TearDown() override {
    kernel::SetEvent(stop_);
    if (forwarder_.joinable()) forwarder_.join();
    kernel::CloseHandle(stop_);
    TunerTest::TearDown();
  }

  // An image of n bytes that differ from block to block.
  static Bytes Image(std::size_t n) {
    Bytes bytes(n);
    for (std::size_t i = 0; i < n; ++i) bytes[i] = static_cast<std::uint8_t>(i * 31 + i / 256);
    return bytes;
  }

  sim::mcu::TransferOutcome Transfer(FirmwareTarget target, TransferQuirk quirk) {
    simulator_.StartFirmwareTransfer(target, quirk);
    EXPECT_TRUE(simulator_.WaitForFirmwareEnd(shell_testing::kMustHappenMs)) << "the transfer did not end";
    return simulator_.FirmwareOutcome();
  }

 private:
  kernel::Handle stop_ = kernel::kNoHandle;
  std::thread forwarder_;
};

TEST_F(FirmwareTransferTest, EachImageComesWholeAndEqualAlsoWithARepeatedReorderedOrIgnoredReply) {
  PutCardFile("604@@MCU/mcu.bin", Image(1000));   // 8 blocks, the last padded
  PutCardFile("604@@BT/module.dfu", Image(1000));  // 5 chunks, the last of 120 bytes
  struct Case {
    FirmwareTarget target;
    TransferQuirk quirk;
  } cases[] = {
      {FirmwareTarget::Mcu, {}},
      {FirmwareTarget::Mcu, {Kind::Repeat, 3}},
      {FirmwareTarget::Mcu, {Kind::Reorder, 7}},
      {FirmwareTarget::Mcu, {Kind::Ignore, 8}},
      {FirmwareTarget::Bluetooth, {}},
      {FirmwareTarget::Bluetooth, {Kind::Repeat, 5}},
      {FirmwareTarget::Bluetooth, {Kind::Reorder, 1}},
      {FirmwareTarget::Bluetooth, {Kind::Ignore, 2}},
  };
  for (const Case& c : cases) {
    const sim::mcu::TransferOutcome outcome = Transfer(c.target, c.quirk);
    EXPECT_EQ(outcome.state, TransferState::Whole)
        << (c.target == FirmwareTarget::Mcu ? "mcu " : "bt ") << static_cast<int>(c.quirk.kind) << ": " << outcome.text;
  }
  // The end frames reached Tuner: 0xA6 with 100 after the last Bluetooth transfer.
  ASSERT_TRUE(PollUntil([] { return tuner::Screens().CurrentModeCode == 0xA6; }));
  EXPECT_EQ(tuner::Status().UpgradeProgress.load(), 100);
}

TEST_F(FirmwareTransferTest, TheCardRemovedDuringATransferEndsItWithTheSimulatorsStopLine) {
  PutCardFile("604@@MCU/mcu.bin", Image(64 * 1024));  // 512 blocks
  simulator_.StartFirmwareTransfer(FirmwareTarget::Mcu, {});
  ASSERT_TRUE(PollUntil([] { return tuner::Status().McuBlockRequest >= 2; }));
  ASSERT_TRUE(fs::SetCardInserted(false));
  ASSERT_TRUE(simulator_.WaitForFirmwareEnd(shell_testing::kMustHappenMs));
  const sim::mcu::TransferOutcome outcome = simulator_.FirmwareOutcome();
  EXPECT_EQ(outcome.state, TransferState::Stopped) << outcome.text;
  EXPECT_NE(outcome.text.find("no reply to its request for block"), std::string::npos) << outcome.text;
}

}  // namespace
}  // namespace tuner_testing
