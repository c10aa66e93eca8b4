/*
 * Holds the one state object the settings screens share, and works out a tab's row count from the
 * feature bits and each paint's slide-in offset from a stored step.
 */
#include "setting/general_state.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace setting {
namespace {

inline constexpr std::array<int, 5> SLIDE_OFFSETS = {204, 120, 50, 20, 0};

}  // namespace

GeneralScreenState& General() {
  static GeneralScreenState state;
  return state;
}

void ResetGeneralScreenState() { General() = GeneralScreenState{}; }

std::uint32_t GeneralRowCount(std::uint8_t tab) {
  switch (tab) {
    case 1: return FeatureBit(1) ? 10 : 9;
    case 2: return FeatureBit(0) ? 7 : 6;
    case 3: return 3;
    case 4: return 5;
    default: return 0;
  }
}

int NextSlideOffset() {
  GeneralScreenState& g = General();
  if (g.SlideDone) {
    g.SlideOffset = 0;
    return 0;
  }
  const std::uint32_t step = g.SlideStep;
  const int offset = SLIDE_OFFSETS[std::min<std::size_t>(step, SLIDE_OFFSETS.size() - 1)];
  // Step 4 returns 0 and rewinds SlideStep, so clearing SlideDone alone starts the next slide at
  // 204.
  if (step + 1 >= SLIDE_OFFSETS.size()) {
    g.SlideDone = 1;
    g.SlideStep = 0;
  } else {
    g.SlideStep = step + 1;
  }
  Screens().RedrawFlag = 1;
  g.SlideOffset = offset;
  return offset;
}

}  // namespace setting
