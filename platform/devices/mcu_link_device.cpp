#include "platform/devices/mcu_link_device.h"

#include <errno.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <mutex>
#include <shared_mutex>
#include <vector>

#include "platform/devices/endpoint.h"
#include "platform/devices/endpoint_paths.h"
#include "platform/devices/hex_bytes.h"
#include "platform/devices/mcu_link_wire.h"
#include "platform/devices/record_line.h"
#include "platform/fs/unique_fd.h"
#include "platform/kernel/debug_log.h"
#include "platform/kernel/error.h"

namespace devices {
namespace {

using mculink::LinkMessage;
using mculink::MessageKind;

// How long a control waits for the simulator's answer, by the host's clock: only a simulator that
// hangs makes a control wait that long.
constexpr std::chrono::milliseconds kReplyWait{5000};
// How long a write waits for room at a simulator that takes no messages (it is stopped or hangs):
// a program's thread is not held for longer.
constexpr int kSendWaitMs = 2000;
// Bytes the simulator sent that no read has taken yet are kept up to this much; more are dropped.
constexpr std::size_t kMaxPendingBytes = 1 << 20;

void LinkLine(const std::string& text) { kernel::DebugPrint("IRC1: " + text + "\r\n"); }

// A connection to the simulator; invalid when it does not listen.
fs::UniqueFd Connect() {
  const std::string path = McuLinkEndpointPath();
  fs::UniqueFd socket = path.empty() ? fs::UniqueFd() : ConnectEndpoint(path);
  if (socket) SetSendTimeout(socket.get(), kSendWaitMs);
  return socket;
}

bool PeerHasGone(int error) {
  return error == EPIPE || error == ECONNRESET || error == ENOTCONN || error == ECONNREFUSED;
}

class McuLink final : public DeviceInstance {
 public:
  explicit McuLink(fs::UniqueFd socket) : socket_(std::move(socket)), buffer_(mculink::kMaxMessageBytes) {}

  bool Write(std::span<const std::uint8_t> bytes) override {
    if (!FitsOneMessage(bytes)) return false;
    return Send(Encode(MessageKind::Write, 0, 0, 0, bytes));
  }

  bool Read(std::span<std::uint8_t> buffer, std::uint32_t* read) override {
    std::lock_guard receiving(receiveLock_);
    const bool connected = TakeWaitingMessages();
    if (pending_.empty() && !connected) {
      kernel::SetLastError(kernel::kErrorBrokenPipe);
      return false;
    }
    const std::size_t taken = std::min(buffer.size(), pending_.size());
    std::copy_n(pending_.begin(), taken, buffer.begin());
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(taken));
    *read = static_cast<std::uint32_t>(taken);
    return true;
  }

  bool Control(std::uint32_t code, std::span<const std::uint8_t> input, std::span<std::uint8_t> output,
               std::uint32_t* returned) override {
    if (!FitsOneMessage(input)) return false;
    // One control at a time waits for its answer on this handle.
    std::lock_guard receiving(receiveLock_);
    const std::uint32_t sequence = ++lastSequence_;
    const auto capacity = static_cast<std::uint32_t>(output.size());
    if (!Send(Encode(MessageKind::Control, code, sequence, capacity, input))) return false;
    return AwaitReply(code, sequence, output, returned);
  }

 private:
  static bool FitsOneMessage(std::span<const std::uint8_t> bytes) {
    if (bytes.size() <= mculink::kMaxPayloadBytes) return true;
    LinkLine("a message of " + std::to_string(bytes.size()) + " bytes is longer than the link carries (" +
             std::to_string(mculink::kMaxPayloadBytes) + ")");
    kernel::SetLastError(kernel::kErrorInvalidParameter);
    return false;
  }

  static std::vector<std::uint8_t> Encode(MessageKind kind, std::uint32_t code, std::uint32_t sequence,
                                          std::uint32_t capacity, std::span<const std::uint8_t> payload) {
    LinkMessage message;
    message.kind = kind;
    message.pid = static_cast<std::uint32_t>(::getpid());
    message.code = code;
    message.sequence = sequence;
    message.capacity = capacity;
    message.sender = RecordSenderName();
    message.payload.assign(payload.begin(), payload.end());
    return mculink::EncodeLinkMessage(message);
  }

  // Sends one message; when the simulator has gone since the last one (it was restarted), connects
  // to it anew once and sends it there.
  bool Send(const std::vector<std::uint8_t>& message) {
    std::uint64_t generation;
    {
      std::shared_lock shared(socketLock_);
      if (SendMessage(socket_.get(), message)) return true;
      if (errno == EAGAIN || errno == EWOULDBLOCK) {
        LinkLine("the microcontroller takes no messages; a message was not sent");
        kernel::SetLastError(kernel::kErrorTimeout);
        return false;
      }
      if (!PeerHasGone(errno)) {
        LinkLine(std::string("a send failed: ") + std::strerror(errno));
        kernel::SetLastError(kernel::kErrorBrokenPipe);
        return false;
      }
      generation = generation_;
    }
    std::unique_lock exclusive(socketLock_);
    if (generation_ == generation) {  // no other thread has connected anew meanwhile
      fs::UniqueFd fresh = Connect();
      if (!fresh) {
        kernel::SetLastError(kernel::kErrorPipeNotConnected);
        return false;
      }
      socket_ = std::move(fresh);
      ++generation_;
      LinkLine("connected anew to the microcontroller");
    }
    if (!SendMessage(socket_.get(), message)) {
      kernel::SetLastError(kernel::kErrorBrokenPipe);
      return false;
    }
    return true;
  }

  // The next message from the simulator in buffer_, as its receipt.
  enum class Next { Message, Nothing, Gone };
  Next ReceiveOne(bool wait, std::optional<LinkMessage>* message) {
    const Received got = ReceiveMessage(socket_.get(), buffer_, wait);
    switch (got.receipt) {
      case Receipt::NothingYet:
        return Next::Nothing;
      case Receipt::Closed:
      case Receipt::Failed:
        return Next::Gone;
      case Receipt::TooLong:
        LinkLine("dropped a message of " + std::to_string(got.length) +
                 " bytes from the microcontroller: longer than " + std::to_string(buffer_.size()));
        message->reset();
        return Next::Message;
      case Receipt::Message:
        break;
    }
    std::string problem;
    *message = mculink::DecodeLinkMessage(std::span(buffer_).first(got.length), &problem);
    if (!*message) LinkLine("dropped a garbled message from the microcontroller: " + problem);
    return Next::Message;
  }

  // Keeps the bytes of a Data message for reads; true when the message was one.
  bool KeepData(const LinkMessage& message) {
    if (message.kind != MessageKind::Data) return false;
    if (pending_.size() + message.payload.size() > kMaxPendingBytes) {
      LinkLine("dropped " + std::to_string(message.payload.size()) + " bytes from the microcontroller: " +
               std::to_string(pending_.size()) + " bytes wait for a read already");
      return true;
    }
    pending_.insert(pending_.end(), message.payload.begin(), message.payload.end());
    return true;
  }

  // Takes every message that has come; false when the simulator has gone.
  bool TakeWaitingMessages() {
    std::shared_lock shared(socketLock_);
    for (;;) {
      std::optional<LinkMessage> message;
      const Next next = ReceiveOne(false, &message);
      if (next == Next::Nothing) return true;
      if (next == Next::Gone) return false;
      if (message && !KeepData(*message)) LinkLine("dropped an answer to no waiting control");
    }
  }

  bool AwaitReply(std::uint32_t code, std::uint32_t sequence, std::span<std::uint8_t> output, std::uint32_t* returned) {
    std::shared_lock shared(socketLock_);
    const auto deadline = std::chrono::steady_clock::now() + kReplyWait;
    for (;;) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0 || !WaitReadable(socket_.get(), static_cast<int>(left.count()))) {
        LinkLine("no answer from the microcontroller to control " + FormatHexWord(code));
        kernel::SetLastError(kernel::kErrorTimeout);
        return false;
      }
      std::optional<LinkMessage> message;
      const Next next = ReceiveOne(false, &message);
      if (next == Next::Gone) {
        kernel::SetLastError(kernel::kErrorBrokenPipe);
        return false;
      }
      if (next == Next::Nothing || !message || KeepData(*message)) continue;
      if (message->kind != MessageKind::ControlReply || message->sequence != sequence) {
        LinkLine("dropped an answer to an earlier control");
        continue;
      }
      if (message->code != kernel::kErrorSuccess) {
        kernel::SetLastError(message->code);
        return false;
      }
      if (message->payload.size() > output.size()) {
        LinkLine("the answer to control " + FormatHexWord(code) + " has " + std::to_string(message->payload.size()) +
                 " bytes for a buffer of " + std::to_string(output.size()));
        kernel::SetLastError(kernel::kErrorInsufficientBuffer);
        return false;
      }
      std::ranges::copy(message->payload, output.begin());
      *returned = static_cast<std::uint32_t>(message->payload.size());
      return true;
    }
  }

  std::shared_mutex socketLock_;  // writes share the socket; connecting anew replaces it
  fs::UniqueFd socket_;
  std::uint64_t generation_ = 0;

  std::mutex receiveLock_;  // one receiver at a time: a control awaiting its answer, or a read
  std::vector<std::uint8_t> buffer_;
  std::vector<std::uint8_t> pending_;
  std::uint32_t lastSequence_ = 0;
};

}  // namespace

std::unique_ptr<DeviceInstance> OpenMcuLink() {
  fs::UniqueFd socket = Connect();
  if (!socket) {
    kernel::SetLastError(kernel::kErrorPipeNotConnected);
    return nullptr;
  }
  return std::make_unique<McuLink>(std::move(socket));
}

}  // namespace devices
