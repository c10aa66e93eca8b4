#pragma once
// A unit clock for the fuzz targets that run a program's code: the programs' sleeps and bounded
// waits cannot hang on it, and no input waits for the host's time.
#include <chrono>
#include <cstdint>
#include <stop_token>
#include <thread>

#include "platform/kernel/clock.h"

namespace program_fuzz {

// How the program's sleeps and wait time-outs end on a MovedClock.
enum class ClockWaits {
  // As the clock's mover moves the clock on: what a wait waits for may still come before its end.
  FollowTheMover,
  // At once, the clock jumping to their end (kernel::TakeOverJumpingClock): no input waits for the
  // mover, which on a machine full of fuzzers may not run for milliseconds. For targets where no
  // thread ends another's wait on the unit's clock while it runs.
  Jump,
};

// The unit clock, held still and moved on by a thread of its own, 200 ms of the unit's time for
// each millisecond of the host's: 20 ms every 100 us when the waits follow it, 200 ms every
// millisecond when they jump (then it is only the time between inputs that the handlers measure,
// a short press or a pause in a search).
class MovedClock {
 public:
  explicit MovedClock(ClockWaits waits = ClockWaits::FollowTheMover) {
    std::uint32_t stepMs = 20;
    std::chrono::microseconds pace(100);
    if (waits == ClockWaits::Jump) {
      kernel::TakeOverJumpingClock(100000);
      stepMs = 200;
      pace = std::chrono::milliseconds(1);
    } else {
      kernel::TakeOverClock(100000);
    }
    mover_ = std::jthread([stepMs, pace](std::stop_token stop) {
      while (!stop.stop_requested()) {
        kernel::AdvanceClock(stepMs);
        std::this_thread::sleep_for(pace);  // the pace of the clock, not a wait
      }
    });
  }
  ~MovedClock() {
    mover_.request_stop();
    mover_.join();
    kernel::ReleaseClock();
  }

 private:
  std::jthread mover_;
};

}  // namespace program_fuzz
