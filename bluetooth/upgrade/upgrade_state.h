#pragma once
// The module upgrade's state, shared by the redraw thread (its start and screen), DfuThread (the
// run) and DfuRecvThread (the port's receive side). The screen reads the progress words without a
// lock; each is one 32-bit word. ResetUpgradeState puts everything back as at start-up (tests).
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bluetooth/upgrade/dfu_session.h"
#include "platform/devices/device.h"
#include "platform/kernel/thread.h"
#include "platform/kernel/unique_handle.h"

namespace bluetooth {

inline constexpr std::u16string_view kDfuFolder = u"\\Storage Card\\604@@BT";
inline constexpr std::uint32_t DFU_BAUD = 115200;
inline constexpr std::uint32_t DFU_RETRY_BAUD = 19200;
inline constexpr std::uint32_t TIMER_UPGRADE_RETRY = 34;
inline constexpr std::uint32_t UPGRADE_RETRY_MS = 6000;

struct UpgradeState {
  std::atomic<std::uint32_t> UpgradeRetry{0};
  std::uint32_t OppFileUsed = 0;
  std::u16string UpgradeImagePath;
  std::vector<std::uint8_t> ImageBuffer;  // the image of the run
  std::size_t ImageCursor = 0;
  std::atomic<std::uint32_t> UpgradeImageSize{0};
  std::atomic<std::uint32_t> UpgradeProgress{0};
  std::atomic<std::uint32_t> UpgradeDone{0};
  std::uint32_t UpgradePercent = 0;
  // The received image is the UploadBuffer while it is held; the run that takes it releases it.
  std::atomic<std::uint32_t> UploadBufferHeld{0};
  std::uint32_t ReceivedImageUsed = 0;  // the current run took it
  // The upgrade port: "COM3:", its receive thread and the transmit-empty event.
  std::atomic<devices::DeviceHandle> Port{devices::kInvalidDevice};
  std::unique_ptr<kernel::Thread> RecvThread;
  std::atomic<bool> RecvStop{false};
  kernel::UniqueHandle TxEmpty;
  DfuRing Ring;
  std::atomic<std::uint32_t> LastByteTick{0};
  std::uint8_t FrameBuffer[kDfuFrameBufferBytes] = {};
  std::uint8_t TxPacket[kBcspHeaderBytes + kDfuTxPayloadBytes] = {};
  std::uint8_t AckPacket[kBcspHeaderBytes] = {};
  // hDFUThread: the run's thread, joined before the next starts.
  std::unique_ptr<kernel::Thread> DfuThreadHandle;
};

UpgradeState& Upgrade();
void ResetUpgradeState();

}  // namespace bluetooth
