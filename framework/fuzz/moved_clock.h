#pragma once
// A unit clock for the fuzz targets that run a program's code: the programs' sleeps and bounded
// waits cannot hang on it, and no input waits for the host's time.
#include <chrono>
#include <cstdint>
#include <stop_token>
#include <thread>

#include "platform/kernel/clock.h"

namespace program_fuzz {

// The unit clock, held still, moved on `stepMs` (20 ms unless told) every 100 us of the host's
// time, so that a sleep of the program's handlers ends at once. A target whose inputs wait for a
// thread that sleeps for seconds of the unit's time takes larger steps.
class MovedClock {
 public:
  explicit MovedClock(std::uint32_t stepMs = 20) {
    kernel::TakeOverClock(100000);
    mover_ = std::jthread([stepMs](std::stop_token stop) {
      while (!stop.stop_requested()) {
        kernel::AdvanceClock(stepMs);
        std::this_thread::sleep_for(std::chrono::microseconds(100));  // the pace of the clock, not a wait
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
