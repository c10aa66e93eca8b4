/*
 * Keeps the single UpgradeState and replaces it whole on reset; references taken before a reset
 * must not be used afterwards.
 */
#include "bluetooth/upgrade/upgrade_state.h"

namespace bluetooth {
namespace {

std::unique_ptr<UpgradeState>& Slot() {
  static std::unique_ptr<UpgradeState> state = std::make_unique<UpgradeState>();
  return state;
}

}  // namespace

UpgradeState& Upgrade() { return *Slot(); }
void ResetUpgradeState() { Slot() = std::make_unique<UpgradeState>(); }

}  // namespace bluetooth
