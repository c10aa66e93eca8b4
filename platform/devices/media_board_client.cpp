/*
 * Asks the media board one thing per connection: connect, send the request, wait for the answer,
 * receive one message and sort it by its prefix. A failure on the way becomes a BoardReply with ok
 * false and a text, so callers have one result to test. A separate wait on the ready event tells
 * whether a board is there to be asked.
 */
#include "platform/devices/media_board_client.h"

#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/devices/endpoint.h"
#include "platform/devices/media_board_link.h"
#include "platform/kernel/event.h"
#include "platform/kernel/unique_handle.h"
#include "platform/kernel/wait.h"

namespace devices {

BoardReply SendBoardRequest(std::string_view request, int timeoutMs) {
  const fs::UniqueFd socket = ConnectEndpoint(MediaBoardControlPath());
  if (!socket) return {false, "no media board serves this unit (" + std::string(std::strerror(errno)) + ")"};
  if (!SendMessage(socket.get(), std::span(reinterpret_cast<const std::uint8_t*>(request.data()), request.size()))) {
    return {false, "the media board does not take the request"};
  }
  if (!WaitReadable(socket.get(), timeoutMs)) return {false, "the media board did not answer"};
  std::vector<std::uint8_t> buffer(64 * 1024);
  const Received got = ReceiveMessage(socket.get(), buffer, false);
  if (got.receipt != Receipt::Message) return {false, "the media board's answer did not come whole"};
  const std::string answer(reinterpret_cast<const char*>(buffer.data()), got.length);
  // rfind from position 0 is a prefix test. "ok 12" gives "12"; a bare "ok" must not reach
  // substr(3), which would throw past its end.
  if (answer.rfind("ok", 0) == 0) return {true, answer.size() > 3 ? answer.substr(3) : ""};
  if (answer.rfind("error", 0) == 0) return {false, answer.size() > 6 ? answer.substr(6) : ""};
  return {false, "an answer that is no answer: " + answer.substr(0, 40)};
}

bool WaitForBoard(std::uint32_t timeoutMs) {
  const kernel::UniqueHandle ready(kernel::CreateEvent(kBoardReadyEventName, kernel::ResetMode::Manual, false));
  // Waiting does not reset a manual-reset event, so other waiters see the board too.
  return ready && kernel::WaitForObject(ready.get(), timeoutMs) == kernel::kWaitObject0;
}

}  // namespace devices
