#include "setting/general_state.h"

namespace setting {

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

}  // namespace setting
