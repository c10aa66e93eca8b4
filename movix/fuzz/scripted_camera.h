#pragma once
// "CIS1:" answered from a script instead of the camera simulator: each request takes the next
// scripted reply, so that the camera's replies (the status bytes among them) are what a fuzz input
// says. A reply may carry the wrong sequence number (the device drops it and waits on: a right one
// follows), an error code, or a payload of 0..3 bytes whatever the request's size; without a
// scripted reply a request is answered as the camera answers it with no signal.
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "platform/devices/camera_device.h"
#include "platform/devices/endpoint.h"
#include "platform/devices/mcu_link_wire.h"
#include "sim/mcu/endpoint_server.h"

namespace movix_fuzz {

struct ScriptedReply {
  bool wrongSequence = false;
  std::uint32_t error = 0;
  std::vector<std::uint8_t> payload;
};

class ScriptedCamera {
 public:
  bool Start() {
    return server_.Listen(devices::CameraEndpointPath(), devices::mculink::kMaxMessageBytes,
                          [this](const sim::mcu::Incoming& message) { Answer(message); }) &&
           server_.Start();
  }
  void Stop() { server_.Stop(); }

  void Script(ScriptedReply reply) {
    std::lock_guard guard(lock_);
    script_.push_back(std::move(reply));
  }
  void ClearScript() {
    std::lock_guard guard(lock_);
    script_.clear();
  }

 private:
  void Answer(const sim::mcu::Incoming& message) {
    using devices::mculink::LinkMessage;
    using devices::mculink::MessageKind;
    if (message.receipt != devices::Receipt::Message) return;
    std::string problem;
    const auto request = devices::mculink::DecodeLinkMessage(message.bytes, &problem);
    if (!request || request->kind != MessageKind::Control) return;
    LinkMessage reply;
    reply.kind = MessageKind::ControlReply;
    reply.sequence = request->sequence;
    const devices::CameraRequest* known = devices::FindCameraRequest(request->code);
    reply.payload.assign(known ? known->outputBytes : 0, 0);
    if (!reply.payload.empty()) reply.payload[0] = 0x80;  // no signal
    ScriptedReply scripted;
    bool have = false;
    {
      std::lock_guard guard(lock_);
      if (!script_.empty()) {
        scripted = std::move(script_.front());
        script_.pop_front();
        have = true;
      }
    }
    if (have) {
      LinkMessage told = reply;
      told.code = scripted.error;
      told.payload = scripted.payload;
      if (scripted.wrongSequence) {
        told.sequence = request->sequence + 1;
        devices::SendMessage(message.connection, devices::mculink::EncodeLinkMessage(told));
      } else {
        reply = told;
      }
    }
    devices::SendMessage(message.connection, devices::mculink::EncodeLinkMessage(reply));
  }

  std::mutex lock_;
  std::deque<ScriptedReply> script_;
  sim::mcu::EndpointServer server_;
};

}  // namespace movix_fuzz
