/*
 * Passes requests to the camera's control endpoint through the client shared with the
 * microcontroller simulator.
 */
#include "sim/camera/camera_client.h"

#include "sim/camera/camera_simulator.h"

namespace sim::camera {

mcu::ControlAnswer SendCameraRequest(std::string_view request) {
  return mcu::SendControlRequestAt(CameraControlEndpointPath(), request, "camera");
}

}  // namespace sim::camera
