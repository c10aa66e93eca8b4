#pragma once
// What the load soak sends a unit, drawn from a seeded generator so that a run can be repeated:
// microcontroller frames (mostly ModeCodes that the launcher routes to a program, now and then one
// outside every program's list, with random bytes and lengths) and touches (taps and drags).
#include <cstdint>
#include <random>
#include <vector>

#include "corvane/mode_dispatch.h"

namespace soak {

// Frames the soak does not send: the firmware transfers and the upgrade screens, which end in an
// update of the unit rather than in a screen.
inline bool IsUpgradeModeCode(std::uint8_t code) { return (code >= 0xA0 && code <= 0xAF) || code == 0xFD; }

class FrameGenerator {
 public:
  explicit FrameGenerator(std::uint32_t seed) : random_(seed) {}

  // One frame from its ModeCode on (what the simulator's "frame" request takes): 1 to 254 bytes.
  std::vector<std::uint8_t> Next() {
    std::uint8_t code = 0;
    const bool outside = Chance(10);  // one in ten from outside every program's list
    do {
      code = static_cast<std::uint8_t>(random_());
    } while (IsUpgradeModeCode(code) || (!outside && RouteOfModeCode(code).SwitchTo == PROGRAM_NONE));
    std::vector<std::uint8_t> frame(1 + random_() % 254);
    frame[0] = code;
    for (std::size_t i = 1; i < frame.size(); ++i) frame[i] = static_cast<std::uint8_t>(random_());
    return frame;
  }

 private:
  bool Chance(unsigned percent) { return random_() % 100 < percent; }
  std::mt19937 random_;
};

struct Touch {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  int ms = 0;  // 0 for a tap, else a drag of this long from (x1, y1) to (x2, y2)
};

class TouchGenerator {
 public:
  explicit TouchGenerator(std::uint32_t seed) : random_(seed) {}

  Touch Next() {
    Touch t{Coordinate(800), Coordinate(480), 0, 0, 0};
    if (random_() % 4 == 0) {
      t.x2 = Coordinate(800);
      t.y2 = Coordinate(480);
      t.ms = 40 + static_cast<int>(random_() % 400);
    } else {
      t.x2 = t.x1;
      t.y2 = t.y1;
    }
    return t;
  }

 private:
  int Coordinate(unsigned range) { return static_cast<int>(random_() % range); }
  std::mt19937 random_;
};

// The pause before the next touch: at most 20 touches a second.
inline constexpr std::uint32_t kMinTouchGapMs = 50;

}  // namespace soak
