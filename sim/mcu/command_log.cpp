/*
 * Formats and parses command lines, and keeps received commands in a bounded queue beside the log
 * file. One mutex covers the file, the queue and the dropped count, so the file's lines have the
 * same order as the records.
 */
#include "sim/mcu/command_log.h"

#include <chrono>

#include "platform/devices/hex_bytes.h"
#include "platform/devices/record_line.h"

namespace sim::mcu {

std::string FormatCommandLine(const CommandRecord& record) {
  return devices::FormatRecordHead(record.milliseconds, record.sender) + " " + devices::FormatHexBytes(record.bytes);
}

std::optional<CommandRecord> ParseCommandLine(std::string_view line) {
  const auto head = devices::ParseRecordHead(line);
  if (!head) return std::nullopt;
  auto bytes = devices::ParseHexBytes(head->rest);
  if (!bytes || bytes->empty()) return std::nullopt;
  return CommandRecord{head->milliseconds, head->sender, 0, std::move(*bytes)};
}

bool CommandLog::Open(const std::string& path) {
  std::lock_guard guard(lock_);
  return file_.Open(path, true);
}

void CommandLog::Add(CommandRecord record) {
  std::lock_guard guard(lock_);
  // The line is formatted before the record is moved away below.
  file_.Append(FormatCommandLine(record));
  if (records_.size() == kMaxKept) {
    records_.pop_front();
    ++dropped_;
  }
  records_.push_back(std::move(record));
  added_.notify_all();
}

std::vector<CommandRecord> CommandLog::All() const {
  std::lock_guard guard(lock_);
  return {records_.begin(), records_.end()};
}

bool CommandLog::WaitForCount(std::size_t count, std::uint32_t timeoutMs) const {
  std::unique_lock guard(lock_);
  // Dropped records count too, so a count above kMaxKept can still be reached. The result is false
  // if the time runs out first.
  return added_.wait_for(guard, std::chrono::milliseconds(timeoutMs),
                         [&] { return dropped_ + records_.size() >= count; });
}

}  // namespace sim::mcu
