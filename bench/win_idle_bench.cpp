// An idle unit: three program processes with two windows each (one with a second window thread)
// wait for messages for 10 s. Counted over those 10 s: the context switches and processor time of
// the program processes, and of the test process (which runs the unit's keeper). An idle unit is
// expected to show none beyond the clock's own.
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/process_usage.h"
#include "platform/kernel/event.h"
#include "platform/kernel/scoped_test_unit.h"
#include "platform/kernel/unique_handle.h"
#include "platform/kernel/wait.h"
#include "platform/win/message_queue.h"
#include "platform/win/window.h"

namespace {

using bench_usage::Usage;
using bench_usage::UsageOf;

// Destroying any window posts a quit to the thread that owns it, which ends that thread's RunLoop
// even if it has other windows.
win::LResult Proc(win::Hwnd window, std::uint32_t message, win::WParam wParam, win::LParam lParam) {
  if (message == win::WM_DESTROY) win::PostQuit(0);
  return win::DefaultWindowProc(window, message, wParam, lParam);
}

// Runs until NextMessage gives 0 for a quit or a negative value for a failure.
void RunLoop() {
  win::Message message;
  while (win::NextMessage(&message, win::kNoWindow, 0, 0) > 0) win::DispatchToWindow(message);
}

// The body of one forked program; its return value becomes the exit status. Number 0 gives the
// titles Program0 and Program0b, and Program0t for the second thread's window.
int Program(int number, bool secondThread) {
  win::RegisterWindowClass(win::WindowClass{3, Proc, 101, 0, u"IdleBench"});
  const std::u16string title = u"Program" + std::u16string(1, static_cast<char16_t>(u'0' + number));
  win::CreateWindowFor(win::WindowSpec{0, u"IdleBench", title, win::WS_POPUP | win::WS_VISIBLE, 0, 0, 800, 480, 0});
  win::CreateWindowFor(win::WindowSpec{0, u"IdleBench", title + u"b", win::WS_POPUP, 0, 0, 800, 480, 0});
  std::thread other;
  if (secondThread) {
    other = std::thread([&] {
      // Created on this thread because a window's messages go to the queue of the thread that made
      // it.
      win::CreateWindowFor(win::WindowSpec{0, u"IdleBench", title + u"t", win::WS_POPUP, 0, 0, 800, 480, 0});
      RunLoop();
    });
  }
  // Signalled once this thread's two windows exist, which lets the parent go on to fork the next
  // program.
  kernel::SetEvent(kernel::OpenEvent(u"BenchReady"));
  RunLoop();
  if (other.joinable()) {
    // The quit that ended the loop above reached only the main thread, so the second thread's
    // window is closed separately; without that the join would not return.
    win::PostMessageTo(win::FindWindowByName(u"IdleBench", title + u"t"), win::WM_CLOSE, 0, 0);
    other.join();
  }
  return 0;
}

void BM_IdleUnit(benchmark::State& state) {
  kernel::ScopedTestUnit unit;
  if (!unit.ok()) {
    state.SkipWithError("no unit");
    return;
  }
  // Made before the forks, as the children open it by name. Auto reset lets one event serve the
  // three children in turn, each wait using up one signal.
  kernel::UniqueHandle ready(kernel::CreateEvent(u"BenchReady", kernel::ResetMode::Auto, false));
  win::RegisterWindowClass(win::WindowClass{3, Proc, 101, 0, u"IdleBench"});
  std::vector<pid_t> programs;
  for (int i = 0; i < 3; ++i) {
    const pid_t pid = ::fork();
    // _exit keeps the child from going on with the fork loop and from running the parent's
    // destructors and exit handlers. Only the first program gets a second thread.
    if (pid == 0) ::_exit(Program(i, i == 0));
    programs.push_back(pid);
    kernel::WaitForObject(ready.get(), 20000);
  }
  for (auto _ : state) {
    // The counts run from each process's start, so the difference of two sums leaves out start-up.
    Usage before, after;
    for (pid_t pid : programs) {
      const Usage u = UsageOf(pid);
      before.switches += u.switches;
      before.cpuTicks += u.cpuTicks;
    }
    const Usage selfBefore = UsageOf(::getpid());
    std::this_thread::sleep_for(std::chrono::seconds(10));
    for (pid_t pid : programs) {
      const Usage u = UsageOf(pid);
      after.switches += u.switches;
      after.cpuTicks += u.cpuTicks;
    }
    const Usage selfAfter = UsageOf(::getpid());
    // At 100 ticks per second one tick is 10 ms, so 3 ticks show as 30 ms and shorter work may not
    // show.
    const double msPerTick = 1000.0 / static_cast<double>(::sysconf(_SC_CLK_TCK));
    state.counters["program_switches"] = static_cast<double>(after.switches - before.switches);
    state.counters["program_cpu_ms"] = static_cast<double>(after.cpuTicks - before.cpuTicks) * msPerTick;
    // The bench's own thread sleeping counts one switch; the rest is the keeper's.
    state.counters["keeper_process_switches"] = static_cast<double>(selfAfter.switches - selfBefore.switches);
  }
  // Closing the first window of each program is enough: its quit ends the main loop, and the
  // second window goes with the process.
  for (int i = 0; i < 3; ++i) {
    const std::u16string title = u"Program" + std::u16string(1, static_cast<char16_t>(u'0' + i));
    win::PostMessageTo(win::FindWindowByName(u"IdleBench", title), win::WM_CLOSE, 0, 0);
  }
  // Reaps the children before the unit they run in is destroyed at the end of the scope.
  for (pid_t pid : programs) ::waitpid(pid, nullptr, 0);
}

// One iteration already sleeps 10 s. Real time is reported because a sleeping thread uses almost
// no processor time.
BENCHMARK(BM_IdleUnit)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
