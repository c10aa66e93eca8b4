#pragma once
// A fresh unit per test with Navi.exe on its storage card, started as the launcher starts it: a
// process of the unit from "\Storage Card\Navi\Navi.exe".
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "platform/fs/utf.h"
#include "platform/kernel/process.h"
#include "platform/kernel/scoped_test_unit.h"
#include "platform/kernel/wait.h"
#include "platform/win/message_queue.h"
#include "platform/win/window.h"
#include "sim/navi/standin_record.h"

namespace sim::navi::testing {

// A generous bound for something that must happen: only a broken stand-in takes this long.
inline constexpr std::uint32_t kMustHappenMs = 20000;

inline constexpr std::u16string_view kCardPath = u"\\Storage Card\\Navi\\Navi.exe";

class StandInTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(unit_.ok());
    const std::filesystem::path folder = std::filesystem::path(unit_.root()) / "card" / "Navi";
    std::filesystem::create_directories(folder);
    std::filesystem::create_symlink(NAVI_STANDIN_PROGRAM, folder / "Navi.exe");
    record_ = std::make_unique<RecordView>();
    ASSERT_TRUE(record_->ok());
  }
  void TearDown() override { record_.reset(); }  // its view goes before the unit

  // Starts the stand-in with options and waits until it listens.
  kernel::ProcessInfo StartStandIn(const std::string& options = "") {
    kernel::ProcessInfo info;
    kernel::StartOptions start;
    start.suspended = false;
    EXPECT_TRUE(kernel::StartProcess(kCardPath, fs::ToUtf16(options), start, &info)) << options;
    EXPECT_TRUE(WaitFor([&](const StandInRecord& r) { return r.processId == info.processId && r.ready == 1; }))
        << "the stand-in did not get ready";
    return info;
  }

  // Starts it and waits for its window too.
  kernel::ProcessInfo StartWithWindow(const std::string& options = "") {
    kernel::ProcessInfo info = StartStandIn(options);
    EXPECT_TRUE(WaitFor([](const StandInRecord& r) { return r.window != 0; })) << "no window";
    return info;
  }

  bool WaitFor(const std::function<bool(const StandInRecord&)>& holds) {
    return record_->WaitUntil(holds, kMustHappenMs);
  }
  bool WaitForCount(Count count, std::uint32_t atLeast) {
    return WaitFor([=](const StandInRecord& r) { return r.Of(count) >= atLeast; });
  }

  const StandInRecord& record() const { return record_->record(); }
  win::Hwnd window() const { return record().window.load(); }

  static std::uint32_t AwaitExit(const kernel::ProcessInfo& info) {
    EXPECT_EQ(kernel::WaitForObject(info.process, kMustHappenMs), kernel::kWaitObject0);
    std::uint32_t code = 0;
    EXPECT_TRUE(kernel::GetExitCode(info.process, &code));
    return code;
  }

  static bool Running(const kernel::ProcessInfo& info) {
    return kernel::WaitForObject(info.process, 0) == kernel::kWaitTimeout;
  }

  // The launcher's search: the first top-level window of the process, climbed to its top parent.
  static std::optional<win::Hwnd> WindowOfProcess(std::uint32_t processId) {
    std::optional<win::Hwnd> found;
    win::ForEachTopLevelWindow([&](win::Hwnd candidate) {
      std::uint32_t owner = 0;
      win::WindowThreadProcessId(candidate, &owner);
      if (owner != processId) return true;
      while (win::WindowParent(candidate) != win::kNoWindow) candidate = win::WindowParent(candidate);
      found = candidate;
      return false;
    });
    return found;
  }

  // The lines of the unit log that hold `text`.
  std::size_t LogLinesWith(const std::string& text) const {
    std::ifstream log(std::filesystem::path(unit_.root()) / "unit.log");
    std::size_t lines = 0;
    for (std::string line; std::getline(log, line);) lines += line.find(text) != std::string::npos;
    return lines;
  }

  kernel::ScopedTestUnit unit_;
  std::unique_ptr<RecordView> record_;
};

}  // namespace sim::navi::testing
