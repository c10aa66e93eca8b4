/*
 * Keeps one AppState, built on first use, which ResetAppState clears in place.
 */
#include "framework/app_state.h"

namespace {

AppState& State() {
  static AppState state;
  return state;
}

}  // namespace

AppState& App() { return State(); }

void ResetAppState() { State() = AppState{}; }
