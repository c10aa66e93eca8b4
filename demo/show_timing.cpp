/*
 * Computes the step after a picture from its arguments alone. The pause comes from two sorted
 * lists, the next frame from a small jump table keyed by position and pass; the caller stores the
 * result.
 */
#include "demo/show_timing.h"

#include <algorithm>
#include <array>
#include <span>

namespace demo {
namespace {

// The new ShowFrame values after which the shown picture pauses.
constexpr std::array<std::uint32_t, 31> kLongPauses = {5,   18,  25,  32,  41,  58,  75,  81,  89,  100, 109,
                                                       116, 153, 162, 189, 204, 205, 211, 231, 232, 237, 243,
                                                       250, 257, 266, 276, 281, 301, 318, 341, 363};
constexpr std::array<std::uint32_t, 22> kShortPauses = {11,  21,  76,  86,  91,  101, 117, 137, 163, 164, 168,
                                                        169, 183, 184, 190, 212, 238, 244, 267, 282, 286, 302};

// The two repeated passages: on reaching `at` in pass `pass`, the show goes back to `back`.
struct Jump {
  std::uint32_t at;
  std::uint32_t pass;
  std::uint32_t back;
};
// Pass 0 reaches 225 and goes back to 214 as pass 1. The next 225 no longer matches, and 296 goes
// back to 291 as pass 2, after which the show runs to its end.
constexpr std::array<Jump, 2> kJumps = {{{225, 0, 214}, {296, 1, 291}}};

// Binary search needs both lists in ascending order; a value added out of order could be missed.
bool Listed(std::span<const std::uint32_t> values, std::uint32_t n) { return std::ranges::binary_search(values, n); }

}  // namespace

ShowStep StepAfterPicture(std::uint32_t n, std::uint32_t loopPass, bool firstFrameHold) {
  // Without a jump n passes through unchanged, so the last picture yields 368 and the wrap to 0 is
  // left to the drawing side.
  ShowStep step{n, loopPass, PAINT_PERIOD_MS, false};
  if (n == 1) {
    step.PauseMs = firstFrameHold ? FIRST_HOLD_MS : LONG_PAUSE_MS;
    step.FirstHoldUsed = firstFrameHold;
  } else if (Listed(kLongPauses, n)) {
    step.PauseMs = LONG_PAUSE_MS;
  } else if (Listed(kShortPauses, n)) {
    step.PauseMs = SHORT_PAUSE_MS;
  }
  for (const Jump& jump : kJumps) {
    if (n == jump.at && loopPass == jump.pass) {
      step.NextFrame = jump.back;
      step.LoopPass = jump.pass + 1;
    }
  }
  return step;
}

}  // namespace demo
