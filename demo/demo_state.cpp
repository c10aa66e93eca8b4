/*
 * Owns the process-wide state and objects, each created on first use.
 */
#include "demo/demo_state.h"

namespace demo {

DemoState& Demo() {
  static DemoState state;
  return state;
}

DemoObjects& Objects() {
  static DemoObjects objects;
  return objects;
}

void ResetDemoState() {
  Demo() = DemoState{};
  // Must come before the assignment below, which overwrites the file pointer.
  if (Objects().DataFile) std::fclose(Objects().DataFile);
  Objects() = DemoObjects{};
}

}  // namespace demo
