#pragma once
// A stand-in for the microcontroller simulator on the "IRC1:" endpoint: it keeps every message the
// device sends and answers controls as a test tells it, so the device is tested on its own.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/devices/mcu_link_wire.h"
#include "platform/fs/unique_fd.h"

namespace devices::testing {

using Message = std::vector<std::uint8_t>;

// An answer to a control, as its raw message.
Message Reply(const mculink::LinkMessage& control, std::uint32_t error, std::vector<std::uint8_t> output = {});
// Bytes for the device's reads, as a raw message.
Message Data(std::vector<std::uint8_t> bytes);

class FakeMcuPeer {
 public:
  // The messages a control is answered with, in order; by default one reply "done" without output.
  using Answer = std::function<std::vector<Message>(const mculink::LinkMessage& control)>;

  FakeMcuPeer();  // listens at the unit's "IRC1:" endpoint
  ~FakeMcuPeer();
  FakeMcuPeer(const FakeMcuPeer&) = delete;
  FakeMcuPeer& operator=(const FakeMcuPeer&) = delete;

  bool listening() const { return static_cast<bool>(listener_); }

  void AnswerControlsWith(Answer answer);

  // Waits (generously) until `count` messages have come and returns all that came.
  std::vector<mculink::LinkMessage> AwaitMessages(std::size_t count);
  // Waits until a device is connected and sends it the raw message.
  void SendToDevice(const Message& message);

 private:
  void Serve(std::stop_token stop);
  void Take(int connection);

  fs::UniqueFd listener_;
  fs::UniqueFd wake_;  // an eventfd that ends the serving thread
  std::mutex lock_;
  std::condition_variable changed_;
  std::vector<fs::UniqueFd> connections_;
  std::vector<mculink::LinkMessage> messages_;
  Answer answer_;
  std::jthread thread_;
};

}  // namespace devices::testing
