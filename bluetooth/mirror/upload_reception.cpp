#include "bluetooth/mirror/upload_reception.h"

#include <cstdio>
#include <mutex>
#include <new>
#include <string>

#include "bluetooth/bt_state.h"
#include "bluetooth/bt_timers.h"
#include "bluetooth/mirror/box_messages.h"
#include "bluetooth/mirror/received_image_path.h"
#include "bluetooth/module/module_port.h"
#include "bluetooth/program_frame.h"
#include "bluetooth/upgrade/upgrade_state.h"
#include "framework/comm_link.h"
#include "framework/debug_out.h"
#include "platform/fs/atomic_file.h"
#include "platform/fs/registry.h"
#include "platform/kernel/clock.h"

namespace bluetooth {
namespace {

constexpr std::uint32_t FRAME_TIMEOUT_MS = 5000;
constexpr std::uint32_t START_TIMEOUT_MS = 30000;
constexpr std::uint32_t CONFIRM_TIMEOUT_MS = 20000;
constexpr std::uint32_t SIGNAL_GAP_MS = 20;

// An upload frame: "AR", N (big-endian), its kind, two bytes, the data, the checksum, CR LF.
constexpr std::size_t KIND_AT = 4, DATA_AT = 8;
constexpr std::uint32_t FRAME_OVERHEAD = 5;  // kind, two bytes and the checksum within N

constexpr std::uint8_t DATA_ACK[] = {'a', 'r', 0x03, 'O', 'K', 0x9D, 0x0D, 0x0A};
constexpr std::uint8_t START_ACK[] = {'a', 'r', 0x06, 0x13, 'O', 'K', 'S', 'T', 0x5A, 0x0D, 0x0A};

std::mutex& UploadLock() {
  static std::mutex lock;
  return lock;
}

UploadState& Upload() { return Bt().Upload; }

std::uint32_t UploadLimit() {
  std::uint32_t limit = DEFAULT_UPLOAD_LIMIT;
  if (const auto key = fs::RegistryKey::Open(UPLOAD_LIMIT_KEY)) key->ReadDword(UPLOAD_LIMIT_VALUE, limit);
  return limit;
}

std::uint32_t BigEndian32(std::string_view bytes) {
  std::uint32_t value = 0;
  for (const char c : bytes.substr(0, 4)) value = value << 8 | static_cast<std::uint8_t>(c);
  return value;
}

// With the lock held: the buffer released and the counters back to 0.
void FreeBuffer() {
  UploadState& upload = Upload();
  upload.UploadBuffer.reset();
  upload.HeldTotal = 0;
  upload.UploadWritePos = 0;
  upload.UploadCount = 0;
  upload.UploadSum = 0;
  upload.SumGood = 0;
}

// With the lock held: the transfer ended; no frame time-out follows it.
void Abort(std::string_view boxMessage) {
  KillArmed(Upload().FrameTimeoutArmed, TIMER_UPLOAD_FRAME);
  SendModuleCommand("ux\r\n");
  SendBoxMessage(boxMessage);
  FreeBuffer();
}

void LogSum(std::uint32_t sum) {
  char line[64];
  std::snprintf(line, sizeof line, "\r\n OPP_Recevie_CheckSum=0x%x \r\n", sum);
  DebugOut(std::u16string(line, line + std::char_traits<char>::length(line)));
}

// With the lock held.
void StartFrame() {
  UploadState& upload = Upload();
  if (upload.UploadBuffer) {
    // A new transfer replaces the image that was waiting, and the old one's confirmation time-out
    // must not mark the new one's partial bytes ready.
    FreeBuffer();
    Bt().ReceivedImageReady = 0;
    Upgrade().UploadBufferHeld = 0;
    KillArmed(upload.ConfirmTimeoutArmed, TIMER_UPLOAD_CONFIRM);
  }
  const std::uint32_t total = upload.UploadTotal;
  if (total == 0 || total > UploadLimit()) {
    DebugOut(u"[BBT] an upload of " + DebugNumber(total) + u" bytes is refused\r\n");
    return Abort("upe");
  }
  SendModuleCommand(START_ACK, sizeof START_ACK);
  upload.UploadBuffer.reset(new (std::nothrow) std::uint8_t[std::size_t{total} + 1]);
  if (!upload.UploadBuffer) {
    DebugOut(u"[BBT] no memory for an upload of " + DebugNumber(total) + u" bytes\r\n");
    return Abort("upe");
  }
  upload.HeldTotal = total;
  upload.UploadWritePos = 0;
  upload.UploadSum = 0;
  upload.UploadCount = 0;
  upload.SumGood = 0;
  SendBoxMessage("upt");
}

// With the lock held.
void DataFrame(ReplyBytes line) {
  UploadState& upload = Upload();
  if (!upload.UploadBuffer) {
    DebugOut(u"[BBT] an upload data frame without a transfer is dropped\r\n");
    return;
  }
  const std::uint32_t n = std::uint32_t{line[2]} << 8 | line[3];
  if (n < FRAME_OVERHEAD) {
    DebugOut(u"[BBT] an upload data frame shorter than its fields ends the transfer\r\n");
    return Abort("upe");
  }
  const std::uint32_t bytes = n - FRAME_OVERHEAD;
  const std::uint32_t total = upload.HeldTotal;
  if (std::uint64_t{upload.UploadCount} + bytes > total) {
    DebugOut(u"[BBT] an upload data frame past the announced size ends the transfer\r\n");
    return Abort("upe");
  }
  KillArmed(upload.FrameTimeoutArmed, TIMER_UPLOAD_FRAME);
  ArmOnce(upload.FrameTimeoutArmed, TIMER_UPLOAD_FRAME, FRAME_TIMEOUT_MS);
  KillArmed(upload.StartTimeoutArmed, TIMER_UPLOAD_START);
  const std::uint8_t* data = line.data() + DATA_AT;
  std::uint32_t sum = 0;
  for (std::uint32_t i = 0; i < bytes; ++i) {
    upload.UploadBuffer[upload.UploadWritePos + i] = data[i];
    sum += data[i];
  }
  upload.UploadWritePos += bytes;
  upload.UploadCount += bytes;
  if ((sum & 0xFF) != data[bytes]) return Abort("upe");
  SendModuleCommand(DATA_ACK, sizeof DATA_ACK);
  const auto percent = static_cast<std::int32_t>(std::uint64_t{upload.UploadCount} * 100 / total);
  if (percent != upload.UploadPercent) {
    SendBoxMessage(std::string("upu") + static_cast<char>(percent));
    upload.UploadPercent = percent;
  }
  upload.UploadSum += sum;
  if (upload.UploadCount != total) return;
  KillArmed(upload.FrameTimeoutArmed, TIMER_UPLOAD_FRAME);
  SendModuleCommand("ux\r\n");
  if (upload.UploadSum == upload.UploadExpectedSum) {
    ArmOnce(upload.ConfirmTimeoutArmed, TIMER_UPLOAD_CONFIRM, CONFIRM_TIMEOUT_MS);
    SendBoxMessage("upc");
    upload.SumGood = 1;
  } else {
    SendBoxMessage("upe");
    FreeBuffer();
  }
  LogSum(upload.UploadSum);
}

void SaveLocked() {
  const UploadState& upload = Upload();
  if (!upload.UploadBuffer) {
    DebugOut(u"[BBT] OPP_Upgrade.dfu: no received image to write\r\n");
    return;
  }
  if (!fs::ReplaceFileAtomically(OPP_UPGRADE_FILE,
                                 std::span<const std::uint8_t>(upload.UploadBuffer.get(), upload.HeldTotal))) {
    DebugOut(u"[BBT] OPP_Upgrade.dfu could not be written\r\n");
  }
}

}  // namespace

void OnUploadStop(std::string_view, std::uint8_t) { SendModuleCommand("ux\r\n"); }

void OnUploadAnnounced(std::string_view text, std::uint8_t) {
  // "UPD", the size and the sum, four bytes each, big-endian.
  if (text.size() < 3 + 8) {
    DebugOut(u"[BBT] an upload announcement without its size and sum is dropped\r\n");
    return;
  }
  {
    std::lock_guard guard(UploadLock());
    Upload().UploadTotal = BigEndian32(text.substr(3));
    Upload().UploadExpectedSum = BigEndian32(text.substr(7));
  }
  SendBoxMessage("upd");
}

void OnUploadEnable(std::string_view, std::uint8_t) { SendModuleCommand("ue\r\n"); }

void OnUploadConfirmed(std::string_view, std::uint8_t) {
  BtState& bt = Bt();
  {
    std::lock_guard guard(UploadLock());
    if (!Upload().UploadBuffer || !Upload().SumGood) {
      DebugOut(u"[BBT] UPCOK without a complete received file is ignored\r\n");
      return;
    }
    KillArmed(Upload().ConfirmTimeoutArmed, TIMER_UPLOAD_CONFIRM);
    bt.ReceivedImageReady = 1;
    SaveLocked();
    Upgrade().UploadBufferHeld = 1;  // the upgrade's first source until a run releases it
  }
  if (FrameModeCode() == 0x50) return;
  const std::uint8_t arrived[] = {0x34, 0x05};
  WriteMcuCommand(arrived);
  kernel::Sleep(SIGNAL_GAP_MS);
  const std::uint8_t signal[] = {0xF1};
  WriteMcuCommand(signal);
}

void OnReplyAR(ReplyBytes line) {
  if (line.size() < DATA_AT) {
    DebugOut(u"[BBT] an upload frame shorter than its fields is dropped\r\n");
    return;
  }
  const std::string_view kind(reinterpret_cast<const char*>(line.data() + KIND_AT), 4);
  std::lock_guard guard(UploadLock());
  if (kind == "STUP") {
    StartFrame();
  } else if (kind.starts_with("SU")) {
    DataFrame(line);
  }
}

void OnReplyUS(ReplyBytes line) {
  if (ReplyDigit(line, 2) != 0) return;
  SendBoxMessage("ups");
  UploadState& upload = Upload();
  KillArmed(upload.StartTimeoutArmed, TIMER_UPLOAD_START);
  ArmOnce(upload.StartTimeoutArmed, TIMER_UPLOAD_START, START_TIMEOUT_MS);
}

void OnReplyUC(ReplyBytes) { SendModuleCommand("uc1\r\n"); }

void SaveOppUpgradeFile() {
  std::lock_guard guard(UploadLock());
  SaveLocked();
}

bool OnUploadTimer(std::uint32_t id) {
  BtState& bt = Bt();
  UploadState& upload = bt.Upload;
  std::lock_guard guard(UploadLock());
  switch (id) {
    case TIMER_UPLOAD_FRAME:
      KillArmed(upload.FrameTimeoutArmed, id);
      KillBtTimer(id);  // also when the flag was cleared meanwhile: a one-shot
      Abort("upe");
      return true;
    case TIMER_UPLOAD_START:
      KillArmed(upload.StartTimeoutArmed, id);
      KillBtTimer(id);
      Abort("upers");
      return true;
    case TIMER_UPLOAD_CONFIRM:
      KillArmed(upload.ConfirmTimeoutArmed, id);
      KillBtTimer(id);
      bt.ReceivedImageReady = 1;
      if (FrameModeCode() != 0x50) {
        const std::uint8_t timedOut[] = {0x34, 0x07};
        WriteMcuCommand(timedOut);
      }
      return true;
    default: return false;
  }
}

std::unique_ptr<std::uint8_t[]> TakeReceivedImage(std::uint32_t* bytes) {
  std::lock_guard guard(UploadLock());
  UploadState& upload = Upload();
  if (bytes) *bytes = upload.UploadBuffer ? upload.HeldTotal : 0;
  std::unique_ptr<std::uint8_t[]> image = std::move(upload.UploadBuffer);
  FreeBuffer();
  return image;
}

}  // namespace bluetooth
