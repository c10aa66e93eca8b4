#pragma once
// Programs of a test unit: the devices' test child (tests/helper/device_child.cpp) installed as a
// program of the unit and started as one, and the unit log. Shared by the tests of the devices and
// of the peer simulators.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/fs/unit_root.h"
#include "platform/fs/utf.h"
#include "platform/kernel/handle.h"
#include "platform/kernel/process.h"
#include "platform/kernel/wait.h"

namespace devices::testing {

// A generous bound for something that must happen: only a fault takes this long.
inline constexpr std::uint32_t kMustHappenMs = 20000;

// Starts the test child as the unit's program `image` ("Setting.exe": its lines and messages carry
// the name "Setting") with one command, running.
inline kernel::ProcessInfo StartProgram(const std::string& image, const std::string& command) {
  const std::filesystem::path folder = std::filesystem::path(fs::UnitRoot()) / "NandStore" / "VRN";
  std::filesystem::create_directories(folder);
  const std::filesystem::path path = folder / image;
  if (!std::filesystem::exists(path)) std::filesystem::create_symlink(DEVICE_TEST_CHILD, path);
  kernel::ProcessInfo info;
  kernel::StartOptions options;
  options.suspended = false;
  EXPECT_TRUE(kernel::StartHostProcess(path.string(), fs::ToUtf16(command), options, &info)) << command;
  return info;
}

// Waits for the program's end and returns its exit code.
inline std::uint32_t AwaitExit(const kernel::ProcessInfo& info) {
  EXPECT_EQ(kernel::WaitForObject(info.process, kMustHappenMs), kernel::kWaitObject0);
  std::uint32_t code = 0xFFFFFFFF;
  EXPECT_TRUE(kernel::GetExitCode(info.process, &code));
  kernel::CloseHandle(info.thread);
  kernel::CloseHandle(info.process);
  return code;
}

inline std::uint32_t RunProgram(const std::string& image, const std::string& command) {
  return AwaitExit(StartProgram(image, command));
}

inline std::vector<std::string> UnitLogLines() {
  std::ifstream log(fs::UnitRoot() + "/unit.log");
  std::vector<std::string> lines;
  for (std::string line; std::getline(log, line);) lines.push_back(line);
  return lines;
}

// The unit log's lines that contain `text`.
inline std::vector<std::string> UnitLogLinesWith(const std::string& text) {
  std::vector<std::string> found;
  for (const std::string& line : UnitLogLines()) {
    if (line.find(text) != std::string::npos) found.push_back(line);
  }
  return found;
}

}  // namespace devices::testing
