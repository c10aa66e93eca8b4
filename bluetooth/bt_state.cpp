#include "bluetooth/bt_state.h"

#include <memory>

namespace bluetooth {
namespace {

std::unique_ptr<BtState>& Slot() {
  static std::unique_ptr<BtState> state = std::make_unique<BtState>();
  return state;
}

}  // namespace

BtState& Bt() { return *Slot(); }
void ResetBtState() { Slot() = std::make_unique<BtState>(); }

}  // namespace bluetooth
