/*
 * Turns one text request into one message on the control queue and waits for the reply that
 * carries the same tag. SendControl parses and reformats the text before it opens any queue, so a
 * malformed request fails at once with the parser's explanation. The named calls at the end only
 * build request text and take the same path.
 */
#include "sim/navi/control_client.h"

#include <atomic>

#include "platform/kernel/clock.h"
#include "platform/kernel/process.h"
#include "platform/kernel/queue.h"
#include "platform/kernel/unique_handle.h"
#include "sim/navi/control_protocol.h"
#include "sim/navi/standin_names.h"

namespace sim::navi {
namespace {

ControlAnswer Failed(std::string text) { return {false, std::move(text)}; }

// A tag no other request of this unit carries: the process and a number of its own.
std::string NextTag() {
  static std::atomic<std::uint32_t> next{0};
  return std::to_string(kernel::CurrentProcessId()) + "." + std::to_string(++next);
}

}  // namespace

ControlAnswer SendControl(std::string_view request, std::uint32_t timeoutMs) {
  std::string problem;
  auto parsed = ParseControlRequest(request, &problem);
  if (!parsed) return Failed(problem);
  // A tag the caller wrote is kept; the reply is recognised by it either way.
  if (parsed->tag.empty()) parsed->tag = NextTag();
  const std::string message = FormatControlRequest(*parsed);

  const kernel::UniqueHandle requests(
      kernel::CreateQueue(kControlQueueName, ControlQueueOptions(kernel::QueueEnd::Write)));
  const kernel::UniqueHandle replies(kernel::CreateQueue(kReplyQueueName, ControlQueueOptions(kernel::QueueEnd::Read)));
  if (!requests || !replies) return Failed("cannot open the control queues");
  // The write may use the whole timeout by itself. The clock for the answer starts afterwards, so
  // a call can take about twice timeoutMs.
  if (!kernel::WriteQueue(requests.get(), message.data(), static_cast<std::uint32_t>(message.size()), timeoutMs)) {
    return Failed("the request was not taken");
  }
  // Answers of earlier requests that came too late are passed over.
  const std::uint32_t start = kernel::TickCount();
  for (;;) {
    // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 gives
    // 32.
    const std::uint32_t spent = kernel::TickCount() - start;
    if (timeoutMs != kernel::kInfinite && spent >= timeoutMs) return Failed("no answer");
    char buffer[kControlMessageBytes];
    std::uint32_t length = 0;
    const std::uint32_t left = timeoutMs == kernel::kInfinite ? kernel::kInfinite : timeoutMs - spent;
    if (!kernel::ReadQueue(replies.get(), buffer, sizeof buffer, &length, left)) return Failed("no answer");
    const auto reply = ParseControlReply(std::string_view(buffer, length));
    // Unreadable messages and foreign tags both lead to another turn, which waits only for the
    // time still left.
    if (reply && reply->tag == parsed->tag) return {reply->ok, reply->text};
  }
}

ControlAnswer UseMemory(std::uint64_t bytes) { return SendControl("memory " + std::to_string(bytes)); }
ControlAnswer Hang() { return SendControl("hang"); }
ControlAnswer Exit(std::uint32_t code) { return SendControl("exit " + std::to_string(code)); }
ControlAnswer Ping(std::uint32_t timeoutMs) { return SendControl("ping", timeoutMs); }

}  // namespace sim::navi
