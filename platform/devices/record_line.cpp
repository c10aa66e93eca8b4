/*
 * Writes and reads the start of a record line: a time in milliseconds, one space, the sender, then
 * perhaps a space and the rest. The parser ends the sender at the first space, so a sender must
 * not contain one; RecordSenderName sees to that for this process's own name.
 */
#include "platform/devices/record_line.h"

#include <charconv>

#include "platform/devices/mcu_link_wire.h"
#include "platform/kernel/debug_log.h"

namespace devices {

std::string RecordSenderName() {
  std::string name = kernel::ProgramName().substr(0, mculink::kMaxSenderBytes);
  for (char& c : name) {
    // Bytes from 0x80 up are replaced whether char is signed (they are negative, so below 0x20) or
    // unsigned.
    if (c <= 0x20 || c >= 0x7F) c = '_';
  }
  return name.empty() ? "unknown" : name;
}

std::string FormatRecordHead(std::uint64_t milliseconds, std::string_view sender) {
  return std::to_string(milliseconds) + " " + std::string(sender);
}

std::optional<RecordHead> ParseRecordHead(std::string_view line) {
  RecordHead head{};
  const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), head.milliseconds);
  if (error != std::errc() || end == line.data()) return std::nullopt;
  std::string_view rest = line.substr(static_cast<std::size_t>(end - line.data()));
  // Exactly one space and then a name: "1500" alone, "1500 " and a second space before the name
  // are all refused.
  if (rest.size() < 2 || rest[0] != ' ' || rest[1] == ' ') return std::nullopt;
  rest.remove_prefix(1);
  head.sender = std::string(TakeWord(&rest));
  head.rest = rest;
  return head;
}

std::string_view TakeWord(std::string_view* rest) {
  // "a b c" gives "a" and leaves "b c". Without a space the word is the whole text and the rest
  // becomes empty.
  const std::size_t blank = rest->find(' ');
  const std::string_view word = rest->substr(0, blank);
  *rest = blank == std::string_view::npos ? std::string_view() : rest->substr(blank + 1);
  return word;
}

}  // namespace devices
