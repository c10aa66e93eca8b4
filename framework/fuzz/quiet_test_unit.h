#pragma once
// The test unit a program fuzz target runs in, with the unit's log sent nowhere, as the target's
// debug lines are: bad input is the point of a fuzzer, and the platform's lines about it (a timer
// asked for no window, a port with no device) would fill the log, which lies in memory, by
// gigabytes over a soak's hours.
#include <cstdlib>
#include <filesystem>

#include "platform/kernel/scoped_test_unit.h"

namespace program_fuzz {

// Made once, for the fuzzer's whole life; aborts when the unit cannot be made. The log goes
// nowhere from the unit's first line on: the platform opens "unit.log" once and writes on to it.
inline void UseQuietTestUnit() {
  static kernel::ScopedTestUnit unit;
  if (!unit.ok()) std::abort();
  std::error_code ignored;
  std::filesystem::remove(unit.root() + "/unit.log", ignored);
  std::filesystem::create_symlink("/dev/null", unit.root() + "/unit.log", ignored);
}

}  // namespace program_fuzz
