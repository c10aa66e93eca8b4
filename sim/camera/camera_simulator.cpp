/*
 * Ties one camera model to two message endpoints and a video thread. The server hands messages to
 * HandleDevice and HandleControl, which act on the model, while RunVideo draws from it at a steady
 * pace as long as the preview is on. They share model_ under lock_, and changed_ wakes the video
 * thread when a request may have altered the preview. FollowFrame runs before each accepted
 * request and each timed frame, so both see the source that the latest CommMap record selects.
 */
#include "sim/camera/camera_simulator.h"

#include <cerrno>
#include <chrono>
#include <cstring>

#include "platform/devices/camera_device.h"
#include "platform/devices/endpoint.h"
#include "platform/devices/hex_bytes.h"
#include "platform/devices/mcu_link_wire.h"
#include "platform/fs/unit_layout.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/debug_log.h"
#include "platform/pixbase/comm_map.h"
#include "platform/pixbase/screen_layers.h"
#include "sim/camera/camera_control.h"
#include "sim/camera/picture.h"
#include "sim/camera/v4l2_camera.h"
#include "sim/mcu/control_protocol.h"

namespace sim::camera {
namespace {

using devices::mculink::LinkMessage;
using devices::mculink::MessageKind;

// Integer division gives 33,333 microseconds, a hair under a thirtieth of a second.
constexpr auto kFramePeriod = std::chrono::microseconds(1'000'000 / 30);
// The frame byte that holds the sub-input of an AV input's frame.
constexpr std::size_t kSubInputByte = 0x40;

bool Answer(int connection, mcu::ControlReply::Kind kind, std::string text) {
  const std::string reply = mcu::FormatControlReply({kind, std::move(text)});
  return devices::SendMessage(connection, std::span(reinterpret_cast<const std::uint8_t*>(reply.data()), reply.size()));
}

}  // namespace

std::string CameraControlEndpointPath() { return fs::RunFilePath("camera-control.sock"); }

void CameraSimLine(const std::string& text) { kernel::DebugPrint("[CameraSim] " + text + "\r\n"); }

bool CameraSimulator::Start(std::string* problem) {
  const std::string devicePath = devices::CameraEndpointPath();
  const std::string controlPath = CameraControlEndpointPath();
  if (devicePath.empty() || controlPath.empty()) {
    *problem = "no unit root: no place for the endpoints";
    return false;
  }
  const bool listening =
      server_.Listen(devicePath, devices::mculink::kMaxMessageBytes,
                     [this](const mcu::Incoming& message) { HandleDevice(message); }) &&
      server_.Listen(controlPath, mcu::kMaxRequestBytes + 1,
                     [this](const mcu::Incoming& message) { HandleControl(message); });
  // errno is read before server_.Stop(), whose own calls might change it. That Stop also covers
  // the case where the first endpoint is open and the second failed.
  if (!listening || !server_.Start()) {
    *problem = errno == EADDRINUSE ? "another camera simulator serves this unit"
                                   : std::string("cannot listen: ") + std::strerror(errno);
    server_.Stop();
    return false;
  }
  // A preview request that arrives before this thread runs is not lost, because RunVideo looks at
  // the model before it waits.
  video_ = std::jthread([this](std::stop_token stop) { RunVideo(stop); });
  started_ = true;
  CameraSimLine("serving \"CIS1:\"");
  return true;
}

void CameraSimulator::Stop() {
  // started_ is set only at the end of a successful Start, so this returns at once after a failed
  // one and on a repeated call, such as the destructor's.
  if (!started_) return;
  server_.Stop();
  video_.request_stop();
  changed_.notify_all();
  if (video_.joinable()) video_.join();
  // Switched off after the join, when the video thread can put no further frame.
  pixbase::SetVideoRunning(false);
  started_ = false;
}

void CameraSimulator::FollowFrame() {
  const std::uint8_t* record = pixbase::CommMap();
  const std::size_t length = std::size_t{record[0]} + 1;
  // record[0] counts the bytes after itself: 0x40 gives a length of 65 and the sub-input is read,
  // while 0x3F gives 64 and it is taken as 0.
  const std::uint8_t subInput = length > kSubInputByte ? record[kSubInputByte] : 0;
  if (model_.Follow(record[1], subInput)) CameraSimLine("shows " + std::string(SourceName(model_.shown())));
}

void CameraSimulator::DeliverFrame() {
  const VideoSource shown = model_.shown();
  SourceState& state = model_.source(shown);
  // Without a new camera frame the image stays as it was, so the last picture is drawn again.
  if (state.device) state.device->TakeFrame(&state.image);
  pixbase::PutVideoFrame(RenderPicture(model_.source(shown), shown, model_.frames()));
  model_.CountFrame();
}

void CameraSimulator::RunVideo(std::stop_token stop) {
  std::unique_lock guard(lock_);
  auto next = std::chrono::steady_clock::now();
  while (!stop.stop_requested()) {
    if (!model_.previewOn()) {
      changed_.wait(guard, stop, [this] { return model_.previewOn(); });
      // HandleDevice has already drawn the first frame, so the next is due one period from now.
      // Keeping the old deadline would release a burst of frames after a long pause.
      next = std::chrono::steady_clock::now() + kFramePeriod;
      continue;
    }
    // A preview stop or the simulator's stop wakes the wait early.
    if (changed_.wait_until(guard, stop, next, [] { return false; })) continue;
    // Counting from the last deadline, not from now, keeps rendering time from slowing the rate.
    next += kFramePeriod;
    // The lock was free during the wait, so a request may have stopped the preview meanwhile.
    if (!model_.previewOn()) continue;
    FollowFrame();
    DeliverFrame();
  }
}

void CameraSimulator::HandleDevice(const mcu::Incoming& message) {
  if (message.receipt == devices::Receipt::TooLong) {
    CameraSimLine("dropped a request of " + std::to_string(message.length) + " bytes");
    return;
  }
  std::string problem;
  auto request = devices::mculink::DecodeLinkMessage(message.bytes, &problem);
  if (!request || request->kind != MessageKind::Control) {
    CameraSimLine("dropped a message that is no request: " + (request ? "not a control" : problem));
    return;
  }
  LinkMessage reply;
  reply.kind = MessageKind::ControlReply;
  reply.sequence = request->sequence;
  const devices::CameraRequest* known = devices::FindCameraRequest(request->code);
  // The input must have the exact size, but the reply buffer may be larger than needed. A refused
  // request never reaches the model.
  if (!known || request->payload.size() != known->inputBytes || request->capacity < known->outputBytes) {
    CameraSimLine("refused the request " + devices::FormatHexWord(request->code) + " from " + request->sender);
    reply.code = 87;  // invalid parameter
  } else {
    std::lock_guard guard(lock_);
    FollowFrame();
    RequestOutcome outcome = model_.Request(request->code, request->payload, kernel::UnitMilliseconds());
    if (outcome.previewStarted) {
      // The current frame at once, the next as they come.
      DeliverFrame();
      pixbase::SetVideoRunning(true);
      changed_.notify_all();
    }
    if (outcome.previewStopped) {
      pixbase::SetVideoRunning(false);
      changed_.notify_all();
    }
    reply.code = outcome.error;
    reply.payload = std::move(outcome.output);
  }
  // Sent after lock_ is released, so a slow receiver does not hold up the video thread.
  if (!devices::SendMessage(message.connection, devices::mculink::EncodeLinkMessage(reply)))
    CameraSimLine("cannot answer " + request->sender + ": the device has gone");
}

// Takes lock_ itself, so it must not be called with the lock held: std::mutex is not recursive.
CameraSimulator::ControlResult CameraSimulator::Control(const std::string& request) {
  std::lock_guard guard(lock_);
  FollowFrame();
  ControlResult result;
  const bool ok = RunCameraControl(model_, request, &result.lines, &result.text);
  result.ok = ok;
  changed_.notify_all();
  return result;
}

void CameraSimulator::HandleControl(const mcu::Incoming& message) {
  if (message.receipt == devices::Receipt::TooLong) {
    Answer(message.connection, mcu::ControlReply::Kind::Error, "a request too long");
    return;
  }
  const ControlResult result =
      Control(std::string(reinterpret_cast<const char*>(message.bytes.data()), message.bytes.size()));
  // The lines go out first and one Ok or Error closes the answer; a failed send ends it early.
  for (const std::string& line : result.lines) {
    if (!Answer(message.connection, mcu::ControlReply::Kind::Line, line)) return;
  }
  Answer(message.connection, result.ok ? mcu::ControlReply::Kind::Ok : mcu::ControlReply::Kind::Error, result.text);
}

}  // namespace sim::camera
