// A program of a test unit that asks the platform to restart the unit, as the launcher does when
// the card is pulled from under the navigation program.
#include "platform/win/platform_calls.h"

int main() {
  return win::KernelControl(win::kIoctlRestartUnit, nullptr, 0, nullptr, 0, nullptr) ? 0 : 1;
}
