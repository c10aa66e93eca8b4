#pragma once
// A program fuzz target's unit log sent nowhere, as its debug lines are: bad input is the point of a
// fuzzer, and the platform's lines about it (a timer asked for no window, a port with no device)
// would fill the log, which lies in memory, by gigabytes over a soak's hours.
#include <filesystem>
#include <string>

namespace program_fuzz {

// Before the unit's first log line: the platform opens "unit.log" once and writes on to that file.
inline void SendUnitLogNowhere(const std::string& root) {
  if (root.empty()) return;  // no unit: the target ends at its next check
  std::error_code ignored;
  std::filesystem::remove(root + "/unit.log", ignored);
  std::filesystem::create_symlink("/dev/null", root + "/unit.log", ignored);
}

}  // namespace program_fuzz
