#pragma once
// A fresh unit in a temporary root for each test, and helpers to start the test child program
// (tests/helper/test_child.cpp) as a process of it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/fs/utf.h"
#include "platform/kernel/event.h"
#include "platform/kernel/process.h"
#include "platform/kernel/scoped_test_unit.h"
#include "platform/kernel/unique_handle.h"
#include "platform/kernel/wait.h"

namespace kernel::testing {

// A generous bound for something that must happen: only a broken wake takes this long.
inline constexpr std::uint32_t kMustHappenMs = 20000;

class UnitTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(unit_.ok()); }

  const std::string& root() const { return unit_.root(); }

  // The test child as an executable of the unit: <root>/NandStore/VRN/<image>.
  std::string InstallChild(const std::string& image) {
    const std::filesystem::path folder = std::filesystem::path(root()) / "NandStore" / "VRN";
    std::filesystem::create_directories(folder);
    const std::filesystem::path path = folder / image;
    if (!std::filesystem::exists(path)) std::filesystem::create_symlink(KERNEL_TEST_CHILD, path);
    return path.string();
  }

  // Starts the test child with a command; suspended unless told otherwise.
  ProcessInfo StartChild(const std::string& command, const std::string& image = "Child.exe", bool suspended = false) {
    ProcessInfo info;
    StartOptions options;
    options.suspended = suspended;
    EXPECT_TRUE(StartHostProcess(InstallChild(image), fs::ToUtf16(command), options, &info)) << command;
    return info;
  }

  // Waits (generously) for the process to end and returns its exit code.
  static std::uint32_t AwaitExit(const ProcessInfo& info) {
    EXPECT_EQ(WaitForObject(info.process, kMustHappenMs), kWaitObject0);
    std::uint32_t code = 0;
    EXPECT_TRUE(GetExitCode(info.process, &code));
    return code;
  }

  static UniqueHandle NewEvent(std::u16string_view name, ResetMode mode = ResetMode::Auto, bool set = false) {
    UniqueHandle event(CreateEvent(name, mode, set));
    EXPECT_TRUE(event);
    return event;
  }

 private:
  ScopedTestUnit unit_;
};

}  // namespace kernel::testing
