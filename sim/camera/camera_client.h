#pragma once
// Calls on the camera simulator of this process's unit: what `unit ctl camera` and the tests use.
#include <string_view>

#include "sim/mcu/control_client.h"

namespace sim::camera {

// Sends a control request (camera_control.h) and brings back its answer.
mcu::ControlAnswer SendCameraRequest(std::string_view request);

}  // namespace sim::camera
