#pragma once
#include "sim/mcu/endpoint_server.h"

namespace sim::mcu {

class McuSimulator;

// One control request (control_protocol.h), answered on its connection. A damaged request gets a
// debug line and an error answer.
void HandleControlRequest(McuSimulator& simulator, const Incoming& message);

}  // namespace sim::mcu
