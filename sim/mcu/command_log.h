#pragma once
// The McuCommands the simulator received, each with its sender and time: kept in memory and
// written to <root>/run/mcu-commands.log one line each, "<ms> <sender> <bytes>" such as
// "1234 Setting 34 01".
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/devices/line_file.h"

namespace sim::mcu {

struct CommandRecord {
  std::uint64_t milliseconds = 0;  // the unit clock when it came
  std::string sender;              // the program's name
  std::uint32_t pid = 0;           // the sender's process id (kept in memory only)
  std::vector<std::uint8_t> bytes;
};

std::string FormatCommandLine(const CommandRecord& record);
// Empty for a line that is not one of the log's (pid stays 0).
std::optional<CommandRecord> ParseCommandLine(std::string_view line);

class CommandLog {
 public:
  // The most commands kept in memory; older ones stay only in the file.
  static constexpr std::size_t kMaxKept = 65536;

  // Starts the log file afresh; false when it cannot be written (the log is then kept in memory only).
  bool Open(const std::string& path);

  void Add(CommandRecord record);
  std::vector<CommandRecord> All() const;

  // Waits until `count` commands have come, at most timeoutMs of the host's clock.
  bool WaitForCount(std::size_t count, std::uint32_t timeoutMs) const;

 private:
  mutable std::mutex lock_;
  mutable std::condition_variable added_;
  std::deque<CommandRecord> records_;
  std::size_t dropped_ = 0;  // counted in WaitForCount as received
  devices::LineFile file_;
};

}  // namespace sim::mcu
