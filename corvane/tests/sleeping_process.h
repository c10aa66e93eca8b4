#pragma once
// A process of the unit for the launcher's tests: a sleep of an hour, held suspended (it never runs
// a line and answers nothing) or running (once started, the memory it uses stays as it is).
#include <gtest/gtest.h>

#include "platform/kernel/process.h"

namespace corvane_testing {

inline kernel::ProcessInfo SleepingProcess(bool suspended) {
  kernel::ProcessInfo info;
  kernel::StartOptions options;
  options.suspended = suspended;
  EXPECT_TRUE(kernel::StartHostProcess("/bin/sleep", u"3600", options, &info));
  return info;
}

}  // namespace corvane_testing
