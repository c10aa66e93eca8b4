#pragma once
// The pace of the show, free of state: after a picture is shown, the next picture, the pass and how
// long the shown picture stays. One pass is pictures 0-224, 214-295, 291-367, then 0 again.
#include <cstdint>

namespace demo {

inline constexpr std::uint32_t FIRST_HOLD_MS = 3000;  // picture 0 after a show command
inline constexpr std::uint32_t LONG_PAUSE_MS = 1600;
inline constexpr std::uint32_t SHORT_PAUSE_MS = 800;
// A picture without a pause of its own, and the menu, are painted at most this often: the suite's
// redraw period, so that each picture reaches the screen and the menu is not repainted in a loop.
inline constexpr std::uint32_t PAINT_PERIOD_MS = 20;

struct ShowStep {
  std::uint32_t NextFrame;
  std::uint32_t LoopPass;
  std::uint32_t PauseMs;   // how long the picture just shown stays
  bool FirstHoldUsed;      // the 3000 ms hold was taken: FirstFrameHold is cleared
};

// The step after a picture was shown, `n` being the picture's number + 1 (the new ShowFrame).
ShowStep StepAfterPicture(std::uint32_t n, std::uint32_t loopPass, bool firstFrameHold);

}  // namespace demo
