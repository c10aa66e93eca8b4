/*
 * Turns the text of a control request into one typed value, and control replies into text and
 * back. A request passes the length, line-end and printable checks first; then its first word
 * picks the branch that checks the arguments. A refusal fills the caller's problem text and gives
 * the empty result. Nothing is kept between calls. The string views point into the caller's text,
 * and the names a request keeps are copied out of them.
 */
#include "sim/mcu/control_protocol.h"

#include <algorithm>

#include "platform/devices/hex_bytes.h"
#include "platform/devices/record_line.h"

namespace sim::mcu {
namespace {

constexpr std::string_view kLine = "line";
constexpr std::string_view kOk = "ok";
constexpr std::string_view kError = "error";

// Lets a parser refuse in one return statement. `problem` is written without a check, so it must
// point to a string; on success it keeps what it held before.
std::optional<ControlRequest> Damaged(std::string* problem, std::string text) {
  *problem = std::move(text);
  return std::nullopt;
}

// Bytes from 0x80 up fail whether char is signed or not: they are negative in the first case and
// above 0x7E in the second. Tabs fail too.
bool IsPrintable(std::string_view text) {
  return std::ranges::all_of(text, [](char c) { return c >= 0x20 && c < 0x7F; });
}

// The message split at its first blank: the verb and what follows.
std::pair<std::string_view, std::string_view> SplitVerb(std::string_view text) {
  const std::string_view verb = devices::TakeWord(&text);
  return {verb, text};
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

std::optional<std::uint8_t> ParseModeCode(std::string_view text) {
  const auto value = devices::ParseNumber(text, 16);
  // Checked before the cast: hex 120 would otherwise be cut to 20 and pass as another ModeCode.
  if (!value || *value > 0xFF) return std::nullopt;
  return static_cast<std::uint8_t>(*value);
}

// "mcu|bt [repeat N|reorder N|ignore N]".
std::optional<ControlRequest> ParseFirmwareRequest(std::string_view argument, std::string* problem) {
  const std::string_view usage = "firmware: give mcu or bt, then repeat N, reorder N or ignore N if wanted";
  FirmwareRequest request{};
  const std::string_view target = devices::TakeWord(&argument);
  if (target == "mcu") {
    request.target = FirmwareTarget::Mcu;
  } else if (target == "bt") {
    request.target = FirmwareTarget::Bluetooth;
  } else {
    return Damaged(problem, std::string(usage));
  }
  argument = Trim(argument);
  if (argument.empty()) return request;
  const std::string_view quirk = devices::TakeWord(&argument);
  const std::string_view number = Trim(argument);
  if (quirk == "repeat") {
    request.quirk.kind = TransferQuirk::Kind::Repeat;
  } else if (quirk == "reorder") {
    request.quirk.kind = TransferQuirk::Kind::Reorder;
  } else if (quirk == "ignore") {
    request.quirk.kind = TransferQuirk::Kind::Ignore;
  } else {
    return Damaged(problem, std::string(usage));
  }
  const auto value = devices::ParseNumber(number, 10);
  // Blocks count from 1, so 0 names none. A number past the image's end passes here, since the
  // size is known only once the unit reports it.
  if (!value || *value == 0) {
    return Damaged(problem, "firmware: \"" + std::string(number) + "\" is no block number (1 or more)");
  }
  request.quirk.request = *value;
  return request;
}

// "music N MS" or "call BITS MS" (numbers decimal or 0x hex).
std::optional<ControlRequest> ParseWheelRequest(std::string_view argument, std::string* problem) {
  const std::string_view usage = "wheel: give music N MS or call BITS MS (N 0..255, MS 1..60000)";
  const std::string_view which = devices::TakeWord(&argument);
  argument = Trim(argument);
  const std::string_view value = devices::TakeWord(&argument);
  const std::string_view time = Trim(argument);
  const auto number = [](std::string_view text) {
    return text.starts_with("0x") ? devices::ParseNumber(text.substr(2), 16) : devices::ParseNumber(text, 10);
  };
  const auto key = number(value);
  const auto ms = number(time);
  // One condition covers the word, the key and the time, so they share the usage text. The limits
  // must hold before the casts below: 256 would otherwise become key 0.
  if ((which != "music" && which != "call") || !key || *key > 0xFF || !ms || *ms == 0 || *ms > 60000) {
    return Damaged(problem, std::string(usage));
  }
  // Only one of the two key fields is set below: "call 2 500" puts 2 in callKeys and 500 in ms,
  // and leaves musicKey as initialized.
  WheelRequest request{};
  (which == "music" ? request.key.musicKey : request.key.callKeys) = static_cast<std::uint8_t>(*key);
  request.ms = static_cast<std::uint32_t>(*ms);
  return request;
}

}  // namespace

std::optional<ControlRequest> ParseControlRequest(std::string_view text, std::string* problem) {
  // Measured before line ends are dropped, so 4096 characters plus a newline are refused as 4097
  // bytes.
  if (text.size() > kMaxRequestBytes) return Damaged(problem, "a request of " + std::to_string(text.size()) + " bytes");
  // A line end is forgiven: the request may come from a typed line.
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
  // Has to follow the line-end loop, since a newline is not printable, and to precede the
  // branches, which quote parts of the text in their problem texts.
  if (!IsPrintable(text)) return Damaged(problem, "a request that is not printable text");
  text = Trim(text);
  const auto [verb, rest] = SplitVerb(text);
  const std::string_view argument = Trim(rest);
  if (verb == "frame") {
    const auto bytes = devices::ParseHexBytes(argument);
    if (!bytes) return Damaged(problem, "frame: \"" + std::string(argument) + "\" is not hex bytes");
    if (bytes->empty()) return Damaged(problem, "frame: no bytes (give the ModeCode and the payload)");
    // The record is built only to see whether it fits; the request carries the bytes themselves.
    // The limit is one below a full record because byte 0 holds the length.
    if (!RecordFromModeCodeOn(*bytes)) {
      return Damaged(problem, "frame: " + std::to_string(bytes->size()) + " bytes from the ModeCode on, at most " +
                                  std::to_string(kMaxRecordBytes - 1) + " fit the record");
    }
    return FrameRequest{std::move(*bytes)};
  }
  if (verb == "mode") {
    const auto code = ParseModeCode(argument);
    if (!code) return Damaged(problem, "mode: \"" + std::string(argument) + "\" is not a ModeCode (hex 00..FF)");
    return ModeRequest{*code};
  }
  if (verb == "commands") {
    if (!argument.empty()) return Damaged(problem, "commands: takes nothing after it");
    return CommandsRequest{};
  }
  if (verb == "set") {
    std::string_view words = argument;
    const std::string_view name = devices::TakeWord(&words);
    const std::string_view state = Trim(words);
    // The name is not compared with known switches here. The state must be the whole rest: "set x
    // on off" is refused.
    if (name.empty() || (state != "on" && state != "off"))
      return Damaged(problem, "set: give a name and on or off (\"set delay-pages on\")");
    return SwitchRequest{std::string(name), state == "on"};
  }
  if (verb == "video") {
    std::string_view words = argument;
    const std::string_view source = devices::TakeWord(&words);
    const std::string_view content = Trim(words);
    if (source.empty()) return Damaged(problem, "video: give a source or off");
    // Both ends are trimmed already, so a blank left inside means a third word. "off" goes through
    // as an ordinary source.
    if (content.find(' ') != std::string_view::npos) return Damaged(problem, "video: at most a source and its content");
    return VideoRequest{std::string(source), std::string(content)};
  }
  if (verb == "firmware") return ParseFirmwareRequest(argument, problem);
  if (verb == "wheel") return ParseWheelRequest(argument, problem);
  if (verb.empty()) return Damaged(problem, "an empty request");
  return Damaged(problem, "unknown request \"" + std::string(verb) + "\"");
}

std::string FormatControlReply(const ControlReply& reply) {
  const std::string_view head = reply.kind == ControlReply::Kind::Line ? kLine
                                : reply.kind == ControlReply::Kind::Ok ? kOk
                                                                       : kError;
  // A bare head gets no trailing blank: an Ok without text is exactly "ok".
  return reply.text.empty() ? std::string(head) : std::string(head) + " " + reply.text;
}

std::optional<ControlReply> ParseControlReply(std::string_view message) {
  const auto [head, text] = SplitVerb(message);
  if (head == kLine) return ControlReply{ControlReply::Kind::Line, std::string(text)};
  if (head == kOk) return ControlReply{ControlReply::Kind::Ok, std::string(text)};
  if (head == kError) return ControlReply{ControlReply::Kind::Error, std::string(text)};
  return std::nullopt;
}

}  // namespace sim::mcu
