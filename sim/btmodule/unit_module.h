#pragma once
// The module simulator of a test's unit, run in the test's process and named as the host device
// of "COM3:", as the boot does it: for fixtures that boot a unit with BlueTooth in it.
#include <string>

#include "sim/btmodule/simulator.h"

namespace sim::btmodule {

class UnitModule {
 public:
  // Starts the simulator (no control endpoint) and names its pseudo-terminal in the unit setting.
  bool Start(std::string* problem, const SimulatorOptions& options = {.controlEndpoint = false, .phone = {}});
  BtModuleSimulator& Simulator() { return simulator_; }

 private:
  BtModuleSimulator simulator_;
};

}  // namespace sim::btmodule
