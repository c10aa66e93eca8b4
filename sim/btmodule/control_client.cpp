/*
 * Sends one request over a fresh connection and gathers the answer: messages starting with "line "
 * add lines, and the first other message ends the exchange. A failed connection, send or receive
 * returns ok false with a reason and drops lines already gathered.
 */
#include "sim/btmodule/control_client.h"

#include <sys/socket.h>

#include <vector>

#include "platform/devices/endpoint.h"
#include "platform/kernel/event.h"
#include "platform/kernel/unique_handle.h"
#include "platform/kernel/wait.h"

namespace sim::btmodule {

ControlResult SendControlRequest(std::string_view request) {
  fs::UniqueFd socket = devices::ConnectEndpoint(ControlEndpointPath());
  if (!socket) return {false, {}, "no Bluetooth module simulator serves the unit"};
  // Only a simulator that hangs takes this long.
  constexpr timeval kAnswerWait{5, 0};
  ::setsockopt(socket.get(), SOL_SOCKET, SO_RCVTIMEO, &kAnswerWait, sizeof kAnswerWait);
  // An empty request is reported as a failed send and nothing goes out.
  if (request.empty() ||
      !devices::SendMessage(socket.get(),
                            std::span(reinterpret_cast<const std::uint8_t*>(request.data()), request.size()))) {
    return {false, {}, "the request could not be sent"};
  }
  ControlResult result;
  std::vector<std::uint8_t> buffer(4096);
  for (;;) {
    // The five-second limit applies to each receive, not to the whole answer.
    const devices::Received got = devices::ReceiveMessage(socket.get(), buffer, true);
    if (got.receipt != devices::Receipt::Message) return {false, {}, "the simulator's answer broke off"};
    const std::string message(reinterpret_cast<const char*>(buffer.data()), got.length);
    if (message.rfind("line ", 0) == 0) {
      result.lines.push_back(message.substr(5));
      continue;
    }
    result.ok = message.rfind("ok ", 0) == 0;
    // "error no call" gives the text "no call"; a message without a space gives an empty text.
    result.text = message.substr(message.find(' ') == std::string::npos ? message.size() : message.find(' ') + 1);
    return result;
  }
}

bool WaitForSimulator(std::uint32_t timeoutMs) {
  // Manual reset keeps the event signalled after a successful wait, so other waiters see it too.
  const kernel::UniqueHandle ready(kernel::CreateEvent(kReadyEventName, kernel::ResetMode::Manual, false));
  return ready && kernel::WaitForObject(ready.get(), timeoutMs) == kernel::kWaitObject0;
}

}  // namespace sim::btmodule
