// Event ping-pong between two processes of a unit: one round trip is a set in each direction and
// the two wakes. The same ping-pong on a bare futex pair and an eventfd pair is measured in the
// same run, as the figure the unit's events are held against.
#include <linux/futex.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <cstdint>
#include <cstdlib>

#include <benchmark/benchmark.h>

#include "platform/kernel/event.h"
#include "platform/kernel/scoped_test_unit.h"
#include "platform/kernel/wait.h"

namespace {

// A forked partner that answers every ping until it is killed.
class Partner {
 public:
  template <class Loop>
  explicit Partner(Loop loop) : pid_(::fork()) {
    if (pid_ == 0) {
      loop();
      ::_exit(0);
    }
  }
  ~Partner() {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }

 private:
  pid_t pid_;
};

void UnitEventPingPong(benchmark::State& state) {
  kernel::ScopedTestUnit unit;
  if (!unit.ok()) {
    state.SkipWithError("no unit");
    return;
  }
  const kernel::Handle ping = kernel::CreateEvent(u"Ping", kernel::ResetMode::Auto, false);
  const kernel::Handle pong = kernel::CreateEvent(u"Pong", kernel::ResetMode::Auto, false);
  Partner partner([&] {
    for (;;) {
      if (kernel::WaitForObject(ping, kernel::kInfinite) != kernel::kWaitObject0) return;
      kernel::SetEvent(pong);
    }
  });
  for (auto _ : state) {
    kernel::SetEvent(ping);
    kernel::WaitForObject(pong, kernel::kInfinite);
  }
}
BENCHMARK(UnitEventPingPong)->UseRealTime();

long Futex(std::uint32_t* word, int op, std::uint32_t value) {
  return ::syscall(SYS_futex, word, op, value, nullptr, nullptr, 0);
}

// One word per direction, a counter bumped by the sender: the same sleep-and-wake the unit's
// events rest on, with nothing around it.
void WaitChange(std::uint32_t* word, std::uint32_t seen) {
  while (std::atomic_ref<std::uint32_t>(*word).load() == seen) Futex(word, FUTEX_WAIT, seen);
}

void Bump(std::uint32_t* word) {
  std::atomic_ref<std::uint32_t>(*word).fetch_add(1);
  Futex(word, FUTEX_WAKE, INT_MAX);
}

void BareFutexPingPong(benchmark::State& state) {
  auto* words = static_cast<std::uint32_t*>(
      ::mmap(nullptr, 4096, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
  std::uint32_t* ping = &words[0];
  std::uint32_t* pong = &words[16];
  {
    Partner partner([&] {
      for (std::uint32_t seen = 0;; ++seen) {
        WaitChange(ping, seen);
        Bump(pong);
      }
    });
    std::uint32_t seen = 0;
    for (auto _ : state) {
      Bump(ping);
      WaitChange(pong, seen++);
    }
  }
  ::munmap(words, 4096);
}
BENCHMARK(BareFutexPingPong)->UseRealTime();

void BareEventfdPingPong(benchmark::State& state) {
  const int ping = ::eventfd(0, 0);
  const int pong = ::eventfd(0, 0);
  {
    Partner partner([&] {
      std::uint64_t value = 0;
      for (;;) {
        if (::read(ping, &value, sizeof value) != sizeof value) return;
        value = 1;
        if (::write(pong, &value, sizeof value) != sizeof value) return;
      }
    });
    std::uint64_t value = 1;
    for (auto _ : state) {
      value = 1;
      benchmark::DoNotOptimize(::write(ping, &value, sizeof value));
      benchmark::DoNotOptimize(::read(pong, &value, sizeof value));
    }
  }
  ::close(ping);
  ::close(pong);
}
BENCHMARK(BareEventfdPingPong)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
