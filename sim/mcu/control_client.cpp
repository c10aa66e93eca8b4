/*
 * Sends one request per connection to a simulator's control endpoint and gathers the replies into
 * a ControlAnswer. SendControlRequestAt does the exchange; the other request calls only build the
 * request text or read the answer's lines. Failures on the way come back as an answer with ok
 * false and the reason in text. WaitForSimulator uses a named event instead of the endpoint.
 */
#include "sim/mcu/control_client.h"

#include <sys/socket.h>

#include "platform/devices/endpoint.h"
#include "platform/devices/hex_bytes.h"
#include "platform/devices/mcu_link_wire.h"
#include "platform/kernel/event.h"
#include "platform/kernel/unique_handle.h"
#include "platform/kernel/wait.h"
#include "sim/mcu/control_protocol.h"
#include "sim/mcu/sim_paths.h"

namespace sim::mcu {
namespace {

// How long an answer may take by the host's clock: only a simulator that hangs takes it.
constexpr timeval kAnswerWait{5, 0};
// Room for one answer message: a command line of the longest McuCommand the link carries.
constexpr std::size_t kMaxAnswerBytes = 64 + 3 * devices::mculink::kMaxPayloadBytes;

ControlAnswer Failure(std::string text) { return ControlAnswer{false, std::move(text), {}}; }

}  // namespace

ControlAnswer SendControlRequest(std::string_view request) {
  return SendControlRequestAt(ControlEndpointPath(), request, "microcontroller");
}

ControlAnswer SendControlRequestAt(const std::string& path, std::string_view request, std::string_view peer) {
  if (path.empty()) return Failure("no unit root");
  fs::UniqueFd socket = devices::ConnectEndpoint(path);
  if (!socket) return Failure("no " + std::string(peer) + " simulator serves the unit");
  ::setsockopt(socket.get(), SOL_SOCKET, SO_RCVTIMEO, &kAnswerWait, sizeof kAnswerWait);
  if (request.empty() ||
      !devices::SendMessage(socket.get(),
                            std::span(reinterpret_cast<const std::uint8_t*>(request.data()), request.size()))) {
    return Failure(request.empty() ? "an empty request" : "the request could not be sent");
  }
  ControlAnswer answer;
  // One buffer serves each reply in turn, so a reply's text has to be copied into the answer
  // before the next receive.
  std::vector<std::uint8_t> buffer(kMaxAnswerBytes);
  // Line replies are collected until an Ok or Error reply ends the exchange.
  for (;;) {
    const devices::Received got = devices::ReceiveMessage(socket.get(), buffer, true);
    // The receive timeout applies to each wait, not to the whole answer. A failure here returns a
    // fresh answer, so lines already collected are not handed on.
    if (got.receipt != devices::Receipt::Message) return Failure("the simulator's answer broke off");
    const auto reply = ParseControlReply(std::string_view(reinterpret_cast<const char*>(buffer.data()), got.length));
    if (!reply) return Failure("the simulator's answer is garbled");
    if (reply->kind == ControlReply::Kind::Line) {
      answer.lines.push_back(reply->text);
      continue;
    }
    answer.ok = reply->kind == ControlReply::Kind::Ok;
    answer.text = reply->text;
    return answer;
  }
}

ControlAnswer SendFrame(std::span<const std::uint8_t> fromModeCode) {
  return SendControlRequest("frame " + devices::FormatHexBytes(fromModeCode));
}

ControlAnswer SetMode(std::uint8_t modeCode) {
  return SendControlRequest("mode " + devices::FormatHexBytes(std::span(&modeCode, 1)));
}

std::optional<std::vector<CommandRecord>> ReadCommands(std::string* problem) {
  ControlAnswer answer = SendControlRequest("commands");
  if (!answer.ok) {
    if (problem) *problem = answer.text;
    return std::nullopt;
  }
  std::vector<CommandRecord> commands;
  for (const std::string& line : answer.lines) {
    // One unreadable line fails the whole call, so a caller never takes a partial list for the
    // full one.
    auto command = ParseCommandLine(line);
    if (!command) {
      if (problem) *problem = "a garbled command line: " + line;
      return std::nullopt;
    }
    commands.push_back(std::move(*command));
  }
  return commands;
}

bool WaitForSimulator(std::uint32_t timeoutMs) {
  // With manual reset a successful wait leaves the event set, so other waiters get through as
  // well. An event that cannot be created counts as no simulator.
  const kernel::UniqueHandle ready(kernel::CreateEvent(kReadyEventName, kernel::ResetMode::Manual, false));
  return ready && kernel::WaitForObject(ready.get(), timeoutMs) == kernel::kWaitObject0;
}

}  // namespace sim::mcu
