/*
 * Holds the EQ screen's single state object, built on first use, and tells which face the reported
 * type calls for.
 */
#include "setting/eq/eq_screen_state.h"

#include "setting/setting_state.h"

namespace setting {

EqScreenState& EqScreen() {
  static EqScreenState state;
  return state;
}

void ResetEqScreenState() { EqScreen() = EqScreenState{}; }

bool EqBandFace() { return Status().EqType == EQ_TYPE_BANDS; }

}  // namespace setting
