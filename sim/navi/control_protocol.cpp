/*
 * Translates between the text on the control queues and the typed requests and replies, in both
 * directions. Requests are split into words, relieved of an optional tag, then matched against the
 * commands with their exact number of values. Replies are cut by position instead, so that their
 * text keeps its blanks. Client and server both use these functions and the shared queue options,
 * so a change of format here reaches both ends together.
 */
#include "sim/navi/control_protocol.h"

#include <span>

#include "sim/navi/numbers.h"
#include "sim/navi/text_words.h"

namespace sim::navi {
namespace {

std::optional<TaggedRequest> Bad(std::string* problem, std::string text) {
  *problem = std::move(text);
  return std::nullopt;
}

// Needs at least one word; ParseControlRequest refuses an empty list before calling. Each failing
// path sets the problem text before it returns nothing.
std::optional<ControlRequest> ParseCommand(std::span<const std::string> words, std::string* problem) {
  const std::string& command = words[0];
  const std::size_t values = words.size() - 1;
  auto wrongCount = [&](std::size_t wanted) {
    *problem = command + " takes " + std::to_string(wanted) + (wanted == 1 ? " value" : " values");
    return std::nullopt;
  };
  if (command == "memory") {
    if (values != 1) return wrongCount(1);
    const auto bytes = ParseByteCount(words[1]);
    if (!bytes) {
      *problem = "memory: \"" + words[1] + "\" is not a byte count";
      return std::nullopt;
    }
    return MemoryRequest{*bytes};
  }
  if (command == "exit") {
    if (values != 1) return wrongCount(1);
    const auto code = ParseNumber(words[1], 0xFFFFFFFFu);
    if (!code) {
      *problem = "exit: \"" + words[1] + "\" is not a 32-bit exit code";
      return std::nullopt;
    }
    return ExitRequest{static_cast<std::uint32_t>(*code)};
  }
  if (command == "hang") {
    if (values != 0) return wrongCount(0);
    return HangRequest{};
  }
  if (command == "ping") {
    if (values != 0) return wrongCount(0);
    return PingRequest{};
  }
  *problem = "unknown request \"" + command + "\"";
  return std::nullopt;
}

}  // namespace

std::optional<TaggedRequest> ParseControlRequest(std::string_view text, std::string* problem) {
  if (text.size() > kControlMessageBytes) return Bad(problem, "request too long");
  std::vector<std::string> words = SplitWords(text);
  TaggedRequest tagged;
  // "#7 memory 64M" gives the tag "7" and leaves "memory" and "64M" for ParseCommand. A "#"
  // standing alone is refused.
  if (!words.empty() && words[0].starts_with('#')) {
    tagged.tag = words[0].substr(1);
    if (tagged.tag.empty()) return Bad(problem, "empty tag");
    words.erase(words.begin());
  }
  if (words.empty()) return Bad(problem, "empty request");
  auto request = ParseCommand(words, problem);
  if (!request) return std::nullopt;
  tagged.request = *request;
  return tagged;
}

// Writes values in plain decimal whatever form they were read in: "memory 64M" comes out as
// "memory 67108864", which parses back to the same request.
std::string FormatControlRequest(const TaggedRequest& request) {
  std::string text = request.tag.empty() ? "" : "#" + request.tag + " ";
  // One overload per alternative of ControlRequest; std::visit does not compile if one is missing.
  struct Formatter {
    std::string operator()(const MemoryRequest& r) const { return "memory " + std::to_string(r.bytes); }
    std::string operator()(const HangRequest&) const { return "hang"; }
    std::string operator()(const ExitRequest& r) const { return "exit " + std::to_string(r.code); }
    std::string operator()(const PingRequest&) const { return "ping"; }
  };
  return text + std::visit(Formatter{}, request.request);
}

std::string FormatControlReply(const ControlReply& reply) {
  std::string text = reply.tag.empty() ? "" : "#" + reply.tag + " ";
  text += reply.ok ? "ok" : "error";
  if (!reply.text.empty()) text += " " + reply.text;
  // Cutting from the end shortens the text first and spares the tag and the verdict in front of
  // it.
  return text.substr(0, kControlMessageBytes);
}

std::optional<ControlReply> ParseControlReply(std::string_view message) {
  ControlReply reply;
  if (message.starts_with('#')) {
    const std::size_t blank = message.find(' ');
    // The tag needs a character and a blank after it: "#7" and "# ok" are refused, while "#7 ok"
    // has its blank at 2 and gives the tag "7".
    if (blank == std::string_view::npos || blank == 1) return std::nullopt;
    reply.tag = std::string(message.substr(1, blank - 1));
    message.remove_prefix(blank + 1);
  }
  // Without a blank, find gives npos and the word is the whole message. "ok 4096" gives the word
  // "ok" and, past the blank, the text "4096".
  std::string_view word = message.substr(0, message.find(' '));
  if (word != "ok" && word != "error") return std::nullopt;
  reply.ok = word == "ok";
  message.remove_prefix(word.size());
  if (!message.empty()) {
    if (message.size() == 1) return std::nullopt;  // a blank with no text after it
    reply.text = std::string(message.substr(1));
  }
  return reply;
}

kernel::QueueOptions ControlQueueOptions(kernel::QueueEnd end) {
  kernel::QueueOptions options;
  options.maxMessages = 16;
  // Also the size of the read buffers on both sides, so the largest message fits them.
  options.maxMessageSize = kControlMessageBytes;
  options.end = end;
  options.allowBroken = true;
  return options;
}

}  // namespace sim::navi
