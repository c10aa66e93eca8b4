#pragma once
// A fresh unit for each test, laid out from this build as the unit's boot lays it out (the launcher,
// the programs, lzip.dll, the fonts and the sample skin, linked in rather than copied), with its
// storage card folder. A test may put the stand-in program (tests/helper/fake_program.cpp)
// in a program's place, take files away, and read the unit log.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "corvane/launcher_event_thread.h"
#include "corvane/launcher_shared.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/scoped_test_unit.h"
#include "platform/kernel/wait.h"
#include "sim/unit/layout.h"

namespace corvane_testing {

namespace stdfs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// A generous bound for something that must happen: only a fault takes this long.
inline constexpr std::chrono::seconds kMustHappen{20};
inline constexpr std::uint32_t kMustHappenMs = 20000;

// The build the unit is laid out from: UNIT_BUILD_DIR (set by CTest), else the build this test
// binary belongs to.
inline std::string BuildDir() {
  if (const char* build = std::getenv("UNIT_BUILD_DIR")) return build;
  return (stdfs::read_symlink("/proc/self/exe").parent_path().parent_path()).string();
}

// The whole file, read in blocks (a byte at a time is slow under the sanitizers for the skin's
// megabytes); also for files whose size the system does not know (/proc).
inline Bytes ReadHostFile(const stdfs::path& path) {
  std::ifstream in(path, std::ios::binary);
  Bytes bytes;
  char block[65536];
  while (in.read(block, sizeof block) || in.gcount() > 0) bytes.insert(bytes.end(), block, block + in.gcount());
  return bytes;
}

inline void WriteHostFile(const stdfs::path& path, std::span<const std::uint8_t> bytes) {
  stdfs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Runs `call` on a thread of its own; Returned() waits (generously) for its end.
class Call {
 public:
  explicit Call(std::function<void()> call)
      : done_(task_.get_future()), thread_([this, call] {
          call();
          task_.set_value();
        }) {}
  ~Call() {
    if (thread_.joinable()) thread_.join();
  }
  Call(const Call&) = delete;
  Call& operator=(const Call&) = delete;
  bool Returned() { return done_.wait_for(kMustHappen) == std::future_status::ready; }
  bool ReturnedWithin(std::chrono::milliseconds wait) { return done_.wait_for(wait) == std::future_status::ready; }

 private:
  std::promise<void> task_;
  std::future<void> done_;
  std::thread thread_;
};

class UnitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(unit_.ok());
    ResetLauncherShared();
    for (const unitsim::LaidFile& file : unitsim::UnitFiles(BuildDir())) {
      const stdfs::path from = stdfs::path(file.fromBuild).is_absolute() ? stdfs::path(file.fromBuild)
                                                                         : stdfs::path(BuildDir()) / file.fromBuild;
      if (!stdfs::is_regular_file(from)) continue;
      const stdfs::path to = Host(file.inRoot);
      stdfs::create_directories(to.parent_path());
      stdfs::create_symlink(from, to);
    }
    stdfs::create_directories(Host("card"));
  }

  void TearDown() override {
    StopLauncherEventThread();
    ResetLauncherShared();
  }

  const std::string& root() const { return unit_.root(); }
  stdfs::path Host(const std::string& relative) const { return stdfs::path(root()) / relative; }

  // The program file "NandStore/VRN/<image>" becomes the stand-in program with `behaviour`.
  void UseFakeProgram(const std::string& image, const std::string& behaviour) {
    const stdfs::path program = Host("NandStore/VRN/" + image);
    stdfs::remove(program);
    stdfs::create_symlink(FAKE_PROGRAM, program);
    const std::string word = behaviour + "\n";
    WriteHostFile(Host("fake/" + image + ".behaviour"), Bytes(word.begin(), word.end()));
  }

  // What the stand-in program installed as `image` reported, one line each.
  std::vector<std::string> FakeReport(const std::string& image) const {
    std::ifstream in(Host("fake/" + image + ".report"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  void RemoveUnitFile(const std::string& relative) { ASSERT_TRUE(stdfs::remove(Host(relative))) << relative; }

  // A file of the unit written anew (a linked-in file is replaced, not written through).
  void WriteUnitFile(const std::string& relative, std::span<const std::uint8_t> bytes) {
    stdfs::remove(Host(relative));
    WriteHostFile(Host(relative), bytes);
  }

  std::vector<std::string> LogLines() const {
    std::ifstream log(Host("unit.log"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(log, line);) lines.push_back(line);
    return lines;
  }

  std::vector<std::string> LogLinesWith(const std::string& text) const {
    std::vector<std::string> found;
    for (const std::string& line : LogLines()) {
      if (line.find(text) != std::string::npos) found.push_back(line);
    }
    return found;
  }

  std::vector<std::string> LogLinesEndingWith(const std::string& text) const {
    std::vector<std::string> found;
    for (const std::string& line : LogLines()) {
      if (line.ends_with(text)) found.push_back(line);
    }
    return found;
  }

  // The position of the first log line at or after `from` that holds `text`; none when there is none.
  std::optional<std::size_t> LogLineIndex(const std::string& text, std::size_t from = 0) const {
    const std::vector<std::string> lines = LogLines();
    for (std::size_t i = from; i < lines.size(); ++i) {
      if (lines[i].find(text) != std::string::npos) return i;
    }
    return std::nullopt;
  }

  // Waits until a line with `text` is in the unit log (another process writes it).
  ::testing::AssertionResult AwaitLogLine(const std::string& text) const {
    const auto deadline = std::chrono::steady_clock::now() + kMustHappen;
    while (!LogLineIndex(text)) {
      if (std::chrono::steady_clock::now() >= deadline) {
        const std::vector<std::string> lines = LogLines();
        return ::testing::AssertionFailure() << "waited " << kMustHappenMs << " ms for a log line with \"" << text
                                             << "\"; the log's last line: "
                                             << (lines.empty() ? std::string("none") : lines.back());
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return ::testing::AssertionSuccess();
  }

  kernel::ScopedTestUnit unit_;
};

}  // namespace corvane_testing
