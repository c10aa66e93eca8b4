#pragma once
// The stand-in's control requests: one text message each on the unit's message queue
// "NAVI_STANDIN_CONTROL", answered by one message on "NAVI_STANDIN_REPLY".
//   memory BYTES   hold BYTES of memory, every page touched (0 gives it back); K and M may follow
//   hang           the window thread stops taking messages for good
//   exit CODE      the stand-in ends with the 32-bit exit code CODE
//   ping           nothing: tells that it answers
// A request may start with a tag "#<word>", which its answer repeats, so that a client tells its
// answer from a late one of an earlier request. The answer is "ok", "ok <text>" or "error <text>".
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "platform/kernel/queue.h"

namespace sim::navi {

struct MemoryRequest {
  std::uint64_t bytes;
};
struct HangRequest {};
struct ExitRequest {
  std::uint32_t code;
};
struct PingRequest {};

using ControlRequest = std::variant<MemoryRequest, HangRequest, ExitRequest, PingRequest>;

struct TaggedRequest {
  std::string tag;  // without its '#'; empty when the request had none
  ControlRequest request;
};

// Empty for a damaged request, with `problem` saying what is wrong with it.
std::optional<TaggedRequest> ParseControlRequest(std::string_view text, std::string* problem);
std::string FormatControlRequest(const TaggedRequest& request);

struct ControlReply {
  std::string tag;
  bool ok = false;
  std::string text;
};

std::string FormatControlReply(const ControlReply& reply);
// Empty for a message that is no answer of the protocol.
std::optional<ControlReply> ParseControlReply(std::string_view message);

// The options both queues are made with, whichever side makes them first.
inline constexpr std::uint32_t kControlMessageBytes = 128;
kernel::QueueOptions ControlQueueOptions(kernel::QueueEnd end);

}  // namespace sim::navi
