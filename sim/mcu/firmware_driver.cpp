/*
 * Couples the transfer logic of the peer to real time and to the unit. Start, a command from the
 * unit or the timer thread moves the peer on, and the frame it gives goes out through SendRequest,
 * which opens a new reply window. All of them share peer_, waiting_, deadline_ and stopping_ under
 * lock_, and changed_ wakes both the timer and WaitForEnd.
 */
#include "sim/mcu/firmware_driver.h"

#include <algorithm>

#include "platform/fs/file_read.h"
#include "platform/fs/upgrade_images.h"
#include "platform/fs/utf.h"
#include "sim/mcu/sim_log.h"

namespace sim::mcu {
namespace {

constexpr std::uint8_t kStartMcuUpgrade[] = {0x69, 0x02};
constexpr std::uint8_t kStartModuleUpgrade[] = {0xF1, 0x00};
constexpr std::uint8_t kStartModuleUpgradeShort[] = {0xF1};  // after an image came over the module
constexpr std::uint8_t kModuleUpgradeDone[] = {0xF2};
constexpr std::uint8_t kModuleUpgradeMode = 0x50;
constexpr std::size_t kModuleUpgradeByte = 0x40;
constexpr std::uint8_t kModuleUpgradeValue = 4;
constexpr std::size_t kImageMaxBytes = 64u << 20;

bool Is(std::span<const std::uint8_t> command, std::span<const std::uint8_t> expected) {
  return std::ranges::equal(command, expected);
}

// The card's image as the microcontroller finds it when a transfer starts.
std::optional<std::vector<std::uint8_t>> CardImage(FirmwareTarget target) {
  const auto found =
      fs::FindUpgradeImage(target == FirmwareTarget::Mcu ? fs::UpgradeImage::Mcu : fs::UpgradeImage::Bluetooth);
  if (!found) return std::nullopt;
  SimLine("the card's image is " + fs::ToUtf8(found->Path));
  return fs::ReadWholeFile(found->Path, kImageMaxBytes);
}

// The frame of the Bluetooth module's upgrade screen: the launcher lets it through its upgrade override.
Record ModuleUpgradeFrame() {
  std::vector<std::uint8_t> payload(kModuleUpgradeByte - 1, 0);  // record bytes 2..0x40
  // The payload starts at record byte 2, so its 63 bytes end at byte 0x40, the one to set.
  payload.back() = kModuleUpgradeValue;
  return *BuildRecord(kModuleUpgradeMode, payload);
}

}  // namespace

// The timer thread starts here, so timer_ must stay the last member: the lock and the state it
// uses are built before it.
FirmwareDriver::FirmwareDriver(Send send) : send_(std::move(send)), timer_([this] { TimerLoop(); }) {}

FirmwareDriver::~FirmwareDriver() { Stop(); }

void FirmwareDriver::Stop() {
  {
    std::lock_guard guard(lock_);
    stopping_ = true;
  }
  changed_.notify_all();
  // Joined with lock_ released, because the timer needs the lock to wake and see stopping_.
  if (timer_.joinable()) timer_.join();
}

void FirmwareDriver::Cancel() {
  std::lock_guard guard(lock_);
  if (peer_.Running()) SimLine("gives up the running transfer: the simulator stops");
  peer_ = FirmwarePeer{};
  waiting_ = false;
  changed_.notify_all();
}

void FirmwareDriver::Start(FirmwareTarget target, TransferQuirk quirk) {
  // The file is read before the lock is taken, so a slow card does not hold up replies or the
  // timer.
  std::optional<std::vector<std::uint8_t>> expected = CardImage(target);
  std::lock_guard guard(lock_);
  if (stopping_) return;
  if (peer_.Running()) SimLine("gives up the running transfer for a new one");
  SendRequest(peer_.Start(target, quirk, std::move(expected)));
}

bool FirmwareDriver::TakeCommand(std::span<const std::uint8_t> command) {
  // Handled before the lock is taken: Start locks lock_ itself, and the mutex is not recursive.
  if (Is(command, kStartMcuUpgrade)) {
    Start(FirmwareTarget::Mcu, {});
    return true;
  }
  std::lock_guard guard(lock_);
  if (stopping_) return false;
  if (Is(command, kStartModuleUpgrade) || Is(command, kStartModuleUpgradeShort)) {
    SimLine("the Bluetooth module's upgrade: shows its screen (ModeCode 50, byte 40 = 4)");
    send_(ModuleUpgradeFrame());
    return true;
  }
  if (Is(command, kModuleUpgradeDone)) {
    SimLine("the Bluetooth module's upgrade is done ([F2]); the screen stays");
    return true;
  }
  std::optional<Record> next;
  // A reply the peer takes without a next frame while still running, such as a stale one, leaves
  // deadline_ alone, so it does not lengthen the window.
  if (!peer_.TakeReply(command, &next)) return false;
  if (next) {
    SendRequest(std::move(*next));
  } else if (!peer_.Running()) {
    waiting_ = false;
    changed_.notify_all();
  }
  return true;
}

// The closing frame comes this way too; the peer no longer runs then, so no window opens. As the
// lock is held, send_ must not call back into the driver: it would deadlock.
void FirmwareDriver::SendRequest(Record frame) {
  waiting_ = peer_.Running();
  deadline_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(kFirmwareReplyWindowMs);
  send_(std::move(frame));
  changed_.notify_all();
}

void FirmwareDriver::TimerLoop() {
  std::unique_lock lock(lock_);
  while (!stopping_) {
    if (!waiting_) {
      changed_.wait(lock);
      continue;
    }
    if (changed_.wait_until(lock, deadline_) != std::cv_status::timeout) continue;
    // A reply may have got the lock between the timeout and this thread's waking, and moved the
    // deadline or ended the wait.
    if (stopping_ || !waiting_ || std::chrono::steady_clock::now() < deadline_) continue;
    if (std::optional<Record> again = peer_.TimedOut()) {
      SendRequest(std::move(*again));
    } else {
      // Without this the loop would spin on a deadline already past.
      waiting_ = false;
      changed_.notify_all();
    }
  }
}

TransferOutcome FirmwareDriver::Outcome() const {
  std::lock_guard guard(lock_);
  return peer_.Outcome();
}

bool FirmwareDriver::WaitForEnd(std::uint32_t timeoutMs) const {
  std::unique_lock lock(lock_);
  return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] {
    return peer_.Outcome().state != TransferState::Running && peer_.Outcome().state != TransferState::Idle;
  });
}

}  // namespace sim::mcu
