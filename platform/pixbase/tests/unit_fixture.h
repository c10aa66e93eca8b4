#pragma once
// A fresh unit for each test, and other processes of it: the test process forks, and the child
// plays another program of the unit (it inherits the unit, as a program started by the launcher
// attaches to it) and answers with a text: empty when all its checks held, else what went wrong.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/kernel/scoped_test_unit.h"
#include "platform/kernel/tests/other_process.h"

namespace pixbase_test {

// A generous bound for something that must happen: only a broken wake takes this long.
inline constexpr std::uint32_t kMustHappenMs = 20000;

using kernel_testing::InOtherProcess;
using kernel_testing::OtherProcess;

class UnitTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(unit_.ok()); }
  const std::string& root() const { return unit_.root(); }

 private:
  kernel::ScopedTestUnit unit_;
};

}  // namespace pixbase_test
