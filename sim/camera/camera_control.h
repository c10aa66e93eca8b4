#pragma once
// The camera simulator's control requests, one text message each (the answers as the
// microcontroller simulator's: lines, then "ok TEXT" or "error TEXT"):
//   state                             lines: shown, channel, preview, key, frames, and one per source
//   signal SOURCE on|off
//   format SOURCE N                   N 0..7
//   picture SOURCE test|FILE.png|DEVICE   FILE a host path; DEVICE a V4L2 camera ("/dev/video0")
//   fail CODE|all|none                requests of CODE (hex), all of them or none fail
//   requests                          lines "<unit ms> <code> <value>[ failed]", oldest first
// A bad request answers an error and changes nothing.
#include <string>
#include <vector>

#include "sim/camera/camera_model.h"

namespace sim::camera {

// Runs a request on the model: true with the final text, or false with the error.
bool RunCameraControl(CameraModel& model, const std::string& request, std::vector<std::string>* lines,
                      std::string* text);

}  // namespace sim::camera
