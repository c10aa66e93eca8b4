// An idle unit uses no processor: a process of the unit that waits on an event is measured for
// the processor time (user + system) it takes over a few seconds of waiting.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include <benchmark/benchmark.h>

#include "platform/kernel/event.h"
#include "platform/kernel/scoped_test_unit.h"
#include "platform/kernel/wait.h"

namespace {

// utime + stime of a process in milliseconds (fields 14 and 15 of /proc/<pid>/stat).
double CpuMilliseconds(pid_t pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
  std::string text;
  std::getline(file, text);
  std::istringstream fields(text.substr(text.rfind(')') + 1));
  std::string field;
  long long ticks = 0;
  for (int index = 3; index <= 15 && fields >> field; ++index) {
    if (index >= 14) ticks += std::stoll(field);
  }
  return 1000.0 * static_cast<double>(ticks) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

void IdleUnitProcessorTime(benchmark::State& state) {
  kernel::ScopedTestUnit unit;
  const kernel::Handle never = kernel::CreateEvent(u"SDCARD_REMOVED", kernel::ResetMode::Auto, false);
  const pid_t waiter = ::fork();
  if (waiter == 0) {
    kernel::WaitForObject(never, kernel::kInfinite);
    ::_exit(0);
  }
  const auto span = std::chrono::seconds(state.range(0));
  double used = 0;
  for (auto _ : state) {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // past its start-up
    const double before = CpuMilliseconds(waiter);
    std::this_thread::sleep_for(span);
    used = CpuMilliseconds(waiter) - before;
    state.SetIterationTime(static_cast<double>(span.count()));
  }
  state.counters["cpu_ms"] = used;
  state.counters["cpu_percent"] = 100.0 * used / (1000.0 * static_cast<double>(span.count()));
  ::kill(waiter, SIGKILL);
  ::waitpid(waiter, nullptr, 0);
}
BENCHMARK(IdleUnitProcessorTime)->Arg(3)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
