#pragma once
#include "sim/mcu/endpoint_server.h"

namespace sim::mcu {

class McuSimulator;

// One message from an "IRC1:" device: a write becomes a logged McuCommand, a control is answered.
// A short or garbled message gets a debug line and is dropped.
void HandleLinkMessage(McuSimulator& simulator, const Incoming& message);

}  // namespace sim::mcu
