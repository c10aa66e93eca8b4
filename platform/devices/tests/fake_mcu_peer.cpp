/*
 * Plays the far end of the device's link on a thread of its own. The thread polls the listener,
 * the open connections and an eventfd; what arrives is decoded, answered if it is a control, and
 * stored for the test to look at. Test threads and the serving thread share the connections, the
 * messages and the answer function under one lock, and a condition variable tells waiting tests of
 * a new connection or message. The unit must be set up first, as the endpoint's path belongs to
 * it.
 */
#include "platform/devices/tests/fake_mcu_peer.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <chrono>

#include "platform/devices/endpoint.h"
#include "platform/devices/endpoint_paths.h"
#include "platform/devices/tests/unit_programs.h"

namespace devices::testing {

using mculink::LinkMessage;
using mculink::MessageKind;

Message Reply(const LinkMessage& control, std::uint32_t error, std::vector<std::uint8_t> output) {
  LinkMessage reply;
  reply.kind = MessageKind::ControlReply;
  reply.code = error;
  // The device matches an answer to its control by this number, so it must be the control's own.
  reply.sequence = control.sequence;
  reply.payload = std::move(output);
  return mculink::EncodeLinkMessage(reply);
}

Message Data(std::vector<std::uint8_t> bytes) {
  LinkMessage data;
  data.kind = MessageKind::Data;
  data.payload = std::move(bytes);
  return mculink::EncodeLinkMessage(data);
}

FakeMcuPeer::FakeMcuPeer()
    : listener_(ListenEndpoint(McuLinkEndpointPath())),
      wake_(::eventfd(0, EFD_CLOEXEC)),
      answer_([](const LinkMessage& control) { return std::vector<Message>{Reply(control, 0)}; }) {
  // Started in the body, when the members that Serve uses are all built. Without a listener Serve
  // returns at once, and listening() tells the test.
  thread_ = std::jthread([this](std::stop_token stop) { Serve(stop); });
}

FakeMcuPeer::~FakeMcuPeer() {
  // The stop is requested before the eventfd is written: the woken thread must find it set, or it
  // could go back into a poll without a time limit.
  thread_.request_stop();
  const std::uint64_t one = 1;
  [[maybe_unused]] auto ignored = ::write(wake_.get(), &one, sizeof one);
  thread_.join();
}

void FakeMcuPeer::AnswerControlsWith(Answer answer) {
  std::lock_guard guard(lock_);
  answer_ = std::move(answer);
}

std::vector<LinkMessage> FakeMcuPeer::AwaitMessages(std::size_t count) {
  std::unique_lock guard(lock_);
  // When the time runs out, the messages so far are returned all the same, so callers check the
  // size themselves.
  changed_.wait_for(guard, std::chrono::milliseconds(kMustHappenMs), [&] { return messages_.size() >= count; });
  return messages_;
}

void FakeMcuPeer::SendToDevice(const Message& message) {
  std::unique_lock guard(lock_);
  changed_.wait_for(guard, std::chrono::milliseconds(kMustHappenMs), [&] { return !connections_.empty(); });
  ASSERT_FALSE(connections_.empty());
  // The newest connection is taken, which matters when a device has connected more than once.
  ASSERT_TRUE(SendMessage(connections_.back().get(), message));
}

void FakeMcuPeer::Serve(std::stop_token stop) {
  while (!stop.stop_requested() && listener_) {
    // Built anew each round, since connections come and go. The lock is given back before the
    // poll, so a quiet link does not hold up the tests.
    std::vector<pollfd> watched{{wake_.get(), POLLIN, 0}, {listener_.get(), POLLIN, 0}};
    {
      std::lock_guard guard(lock_);
      for (const fs::UniqueFd& connection : connections_) watched.push_back({connection.get(), POLLIN, 0});
    }
    if (::poll(watched.data(), watched.size(), -1) <= 0) continue;
    if (watched[1].revents & POLLIN) {
      fs::UniqueFd accepted = AcceptEndpoint(listener_.get());
      std::lock_guard guard(lock_);
      if (accepted) connections_.push_back(std::move(accepted));
      changed_.notify_all();
    }
    for (std::size_t i = 2; i < watched.size(); ++i) {
      // Not just POLLIN: a hang-up must reach Take too, which then drops the connection. The loop
      // runs over copied descriptors, so that removal does not disturb it.
      if (watched[i].revents != 0) Take(watched[i].fd);
    }
  }
}

void FakeMcuPeer::Take(int connection) {
  std::vector<std::uint8_t> buffer(mculink::kMaxMessageBytes);
  const Received got = ReceiveMessage(connection, buffer, false);
  std::lock_guard guard(lock_);
  if (got.receipt == Receipt::Closed || got.receipt == Receipt::Failed) {
    std::erase_if(connections_, [&](const fs::UniqueFd& fd) { return fd.get() == connection; });
    return;
  }
  if (got.receipt != Receipt::Message) return;
  auto message = mculink::DecodeLinkMessage(std::span(buffer).first(got.length), nullptr);
  if (!message) return;
  if (message->kind == MessageKind::Control) {
    // The answers go out before the message is stored, so a test that sees the control knows they
    // were sent. The function runs under lock_ and must not call back into the peer, which would
    // deadlock.
    for (const Message& answer : answer_(*message)) SendMessage(connection, answer);
  }
  messages_.push_back(std::move(*message));
  changed_.notify_all();
}

}  // namespace devices::testing
