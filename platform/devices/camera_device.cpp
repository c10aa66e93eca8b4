/*
 * Carries camera control requests over a local socket to the simulator and waits for its answers.
 * Opening the device makes the connection and hands it to a CameraLink. Its Control looks up the
 * code in the request table, checks the buffer sizes, sends one numbered message and then reads
 * until the answer with that number arrives. Failures on this path set the kernel's last error
 * before the caller gets false or null.
 */
#include "platform/devices/camera_device.h"

#include <unistd.h>

#include <mutex>
#include <vector>

#include "platform/devices/endpoint.h"
#include "platform/devices/hex_bytes.h"
#include "platform/devices/mcu_link_wire.h"
#include "platform/devices/record_line.h"
#include "platform/fs/unit_layout.h"
#include "platform/kernel/debug_log.h"
#include "platform/kernel/error.h"

namespace devices {
namespace {

using mculink::LinkMessage;
using mculink::MessageKind;

// Each row holds the code, the name for the log, and the input and output sizes in bytes. A code
// without a row is refused before anything is sent. Both stop codes share one name, so their log
// lines look alike.
constexpr CameraRequest kRequests[] = {
    {kCamPreviewOn, "CAM_IOCTL_PREVIEW_ON", 0, 0},
    {kCamStop, "IOCTL_CAM_STOP", 0, 0},
    {kCamStopEx, "IOCTL_CAM_STOP", 0, 0},
    {kCamGetAsicStatus, "CAM_IOCTL_GET_ASIC", 0, 2},
    {kCamSetColourKey, "IOCTL_CAM_SETCOLKEY", 4, 0},
    {kCamSelect, "CAM_IOCTL_SAMSUNG_CAM", 0, 0},
    {kCamSetWbCoord, "IOCTL_CAM_SETWBCOORD", 4, 0},
    {kCamPreviewStop, "CAM_IOCTL_SAMSUNG_PREVIEW_STOP", 4, 0},
};

// How long a request waits for the simulator's answer, by the host's clock: only a simulator that
// hangs makes it wait that long.
constexpr int kReplyWaitMs = 5000;
constexpr int kSendWaitMs = 2000;
// Room for the header, the longest sender name and 64 bytes of payload; the largest answer in the
// table has 2. A request with a larger answer needs this raised.
constexpr std::size_t kReplyBytes = mculink::kHeaderBytes + mculink::kMaxSenderBytes + 64;

void CameraLine(const std::string& text) { kernel::DebugPrint("CIS1: " + text + "\r\n"); }

// Gives an empty descriptor when there is no path or no connection. The send limit is set here so
// that a reconnected socket has it too.
fs::UniqueFd Connect() {
  const std::string path = CameraEndpointPath();
  fs::UniqueFd socket = path.empty() ? fs::UniqueFd() : ConnectEndpoint(path);
  if (socket) SetSendTimeout(socket.get(), kSendWaitMs);
  return socket;
}

bool Fail(std::uint32_t error) {
  kernel::SetLastError(error);
  return false;
}

class CameraLink final : public DeviceInstance {
 public:
  explicit CameraLink(fs::UniqueFd socket) : socket_(std::move(socket)) {}

  bool Write(std::span<const std::uint8_t>) override { return Fail(kernel::kErrorInvalidParameter); }
  bool Read(std::span<std::uint8_t>, std::uint32_t*) override { return Fail(kernel::kErrorInvalidParameter); }

  bool Control(std::uint32_t code, std::span<const std::uint8_t> input, std::span<std::uint8_t> output,
               std::uint32_t* returned) override {
    const CameraRequest* request = FindCameraRequest(code);
    if (!request) {
      CameraLine("refused the unknown request " + FormatHexWord(code));
      return Fail(kernel::kErrorInvalidParameter);
    }
    // The input must match exactly, while the output may be larger: for a 2-byte answer, an 8-byte
    // buffer is accepted and only its first 2 bytes are filled.
    if (input.size() != request->inputBytes || output.size() < request->outputBytes) {
      CameraLine("refused " + std::string(request->name) + ": it takes " + std::to_string(request->inputBytes) +
                 " input bytes and " + std::to_string(request->outputBytes) + " output bytes, not " +
                 std::to_string(input.size()) + " and " + std::to_string(output.size()));
      return Fail(kernel::kErrorInvalidParameter);
    }
    // Held until the answer is in: two callers reading the same socket could each take and drop
    // the other's answer.
    std::lock_guard one(lock_);
    LinkMessage message;
    message.kind = MessageKind::Control;
    message.pid = static_cast<std::uint32_t>(::getpid());
    message.code = code;
    message.sequence = ++lastSequence_;
    message.capacity = static_cast<std::uint32_t>(request->outputBytes);
    message.sender = RecordSenderName();
    message.payload.assign(input.begin(), input.end());
    const std::vector<std::uint8_t> bytes = mculink::EncodeLinkMessage(message);
    if (!SendMessage(socket_.get(), bytes)) {
      // The simulator was restarted: one new connection.
      socket_ = Connect();
      // The bytes are sent again unchanged, so the sequence number awaited below still fits. A
      // second failure ends the request.
      if (!socket_ || !SendMessage(socket_.get(), bytes)) return Fail(kernel::kErrorPipeNotConnected);
    }
    return AwaitReply(*request, message.sequence, output.first(request->outputBytes), returned);
  }

 private:
  bool AwaitReply(const CameraRequest& request, std::uint32_t sequence, std::span<std::uint8_t> output,
                  std::uint32_t* returned) {
    std::vector<std::uint8_t> buffer(kReplyBytes);
    for (;;) {
      if (!WaitReadable(socket_.get(), kReplyWaitMs)) {
        CameraLine("no answer from the camera to " + std::string(request.name));
        return Fail(kernel::kErrorTimeout);
      }
      const Received got = ReceiveMessage(socket_.get(), buffer, false);
      if (got.receipt == Receipt::NothingYet) continue;
      if (got.receipt != Receipt::Message) return Fail(kernel::kErrorBrokenPipe);
      std::string problem;
      const auto reply = mculink::DecodeLinkMessage(std::span(buffer).first(got.length), &problem);
      // An answer can arrive after its request timed out. If request 5 gave up and its answer
      // comes while 6 waits, the numbers differ and it is dropped, not taken as the answer to 6.
      if (!reply || reply->kind != MessageKind::ControlReply || reply->sequence != sequence) {
        CameraLine("dropped a message from the camera: " + (reply ? std::string("not the answer") : problem));
        continue;
      }
      // In a reply the code field holds the camera's error number, which becomes the caller's last
      // error.
      if (reply->code != kernel::kErrorSuccess) return Fail(reply->code);
      if (reply->payload.size() != output.size()) {
        CameraLine("the answer to " + std::string(request.name) + " has " + std::to_string(reply->payload.size()) +
                   " bytes, not " + std::to_string(output.size()));
        return Fail(kernel::kErrorInvalidParameter);
      }
      // Reached only after all checks, so a failed request leaves the caller's buffer and count
      // untouched.
      std::ranges::copy(reply->payload, output.begin());
      *returned = static_cast<std::uint32_t>(output.size());
      return true;
    }
  }

  std::mutex lock_;  // one request at a time on a handle
  fs::UniqueFd socket_;
  std::uint32_t lastSequence_ = 0;
};

}  // namespace

const CameraRequest* FindCameraRequest(std::uint32_t code) {
  for (const CameraRequest& request : kRequests) {
    if (request.code == code) return &request;
  }
  return nullptr;
}

std::string CameraEndpointPath() { return fs::RunFilePath("camera.sock"); }

// Connects at once, so an absent simulator makes the opening fail rather than the first request.
std::unique_ptr<DeviceInstance> OpenCameraDevice() {
  fs::UniqueFd socket = Connect();
  if (!socket) {
    kernel::SetLastError(kernel::kErrorPipeNotConnected);
    return nullptr;
  }
  return std::make_unique<CameraLink>(std::move(socket));
}

}  // namespace devices
