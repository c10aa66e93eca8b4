#pragma once
// A fresh unit for each test with the launcher's shared state made as its start-up makes it:
// "CommMapFile" mapped, the SyncEvent, a "\NandStore" volume. Programs are played by threads, by
// forked processes of the unit, or by processes of the unit that never run (held suspended: a hung
// program) or ended (a dead one). The launcher's debug lines are kept.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "corvane/comm_map_file.h"
#include "corvane/launcher_shared.h"
#include "corvane/tests/sleeping_process.h"
#include "framework/debug_out.h"
#include "platform/fs/utf.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/event.h"
#include "platform/kernel/process.h"
#include "platform/kernel/scoped_test_unit.h"
#include "platform/kernel/tests/other_process.h"
#include "platform/kernel/unit.h"
#include "platform/kernel/wait.h"
#include "platform/pixbase/shared_objects.h"

namespace corvane_testing {

// A generous bound for something that must happen: only a broken wake takes this long.
inline constexpr std::chrono::seconds kMustHappen{20};
inline constexpr std::uint32_t kMustHappenMs = 20000;

class LauncherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(unit_.ok());
    std::filesystem::create_directories(std::filesystem::path(unit_.root()) / "NandStore");
    ResetLauncherShared();
    ASSERT_EQ(OpenCommMapFile(), CommMapOpen::Mapped);
    Launcher().SyncEvent = DD_CreateSynEvent();
    ASSERT_NE(Launcher().SyncEvent, kernel::kNoHandle);
    {
      std::lock_guard lock(LinesLock());
      Lines().clear();
    }
    SetDebugOutSink(&KeepLine);
  }
  void TearDown() override {
    SetDebugOutSink(nullptr);
    ResetLauncherShared();
  }

  const std::string& root() const { return unit_.root(); }
  CommMapFile& Map() { return *Launcher().CommMap; }

  static std::vector<std::string> DebugLines() {
    std::lock_guard lock(LinesLock());
    return Lines();
  }

  // Gives a program's slot its named event (and marks it ready), as the start-up handshake does.
  AppSlot& MakeReady(ProgramIndex program, std::u16string_view eventName) {
    AppSlot& slot = *SlotOf(program);
    slot.Event = kernel::CreateEvent(eventName, kernel::ResetMode::Auto, false);
    EXPECT_NE(slot.Event, kernel::kNoHandle);
    slot.Ready = 1;
    slot.StartedIndex = program;
    return slot;
  }

  // A process of the unit that never runs a line: held suspended, it answers nothing.
  kernel::ProcessInfo HungProcess() { return SleepingProcess(true); }

  // A process of the unit that has ended, its end seen.
  kernel::ProcessInfo DeadProcess() {
    kernel::ProcessInfo info = HungProcess();
    EXPECT_TRUE(kernel::TerminateProcess(info.process, 1));
    EXPECT_EQ(kernel::WaitForObject(info.process, kMustHappenMs), kernel::kWaitObject0);
    return info;
  }

  // Runs `call` on a thread of its own and waits (generously) until it returns.
  class Call {
   public:
    explicit Call(std::function<void()> call) : done_(task_.get_future()), thread_([this, call] {
      call();
      task_.set_value();
    }) {}
    ~Call() {
      if (thread_.joinable()) thread_.join();
    }
    bool Returned() { return done_.wait_for(kMustHappen) == std::future_status::ready; }
    bool ReturnedAlready() { return done_.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }

   private:
    std::promise<void> task_;
    std::future<void> done_;
    std::thread thread_;
  };

  // Waits until one more thread of the unit than `before` is blocked in a wait or sleep.
  static void AwaitBlocked(std::uint32_t before) {
    const auto deadline = std::chrono::steady_clock::now() + kMustHappen;
    while (kernel::BlockedThreadCount() <= before && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::yield();
    }
  }

 private:
  static std::vector<std::string>& Lines() {
    static std::vector<std::string> lines;
    return lines;
  }
  static std::mutex& LinesLock() {
    static std::mutex lock;
    return lock;
  }
  static void KeepLine(std::u16string_view line) {
    std::lock_guard lock(LinesLock());
    Lines().push_back(fs::ToUtf8(line));
  }

  kernel::ScopedTestUnit unit_;
};

using kernel_testing::OtherProcess;

}  // namespace corvane_testing
