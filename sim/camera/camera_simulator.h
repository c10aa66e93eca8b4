#pragma once
// The camera simulator: serves "CIS1:" at its endpoint, puts the shown source's picture into the
// unit's video window while the preview runs (30 frames a second), follows the video ModeCode frames
// in "CommMapFile" as the unit's video switch does, and takes the control requests
// (camera_control.h) at <root>/run/camera-control.sock.
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "sim/camera/camera_model.h"
#include "sim/mcu/endpoint_server.h"

namespace sim::camera {

// Where the simulator takes its control requests.
std::string CameraControlEndpointPath();

// One debug line of the simulator in the unit log: "[CameraSim] <text>".
void CameraSimLine(const std::string& text);

class CameraSimulator {
 public:
  CameraSimulator() = default;
  ~CameraSimulator() { Stop(); }
  CameraSimulator(const CameraSimulator&) = delete;
  CameraSimulator& operator=(const CameraSimulator&) = delete;

  bool Start(std::string* problem);
  void Stop();

  // A control request's answer: its lines and the final reply (ok, text) or (not ok, error).
  struct ControlResult {
    std::vector<std::string> lines;
    bool ok = true;
    std::string text;
  };
  ControlResult Control(const std::string& request);

 private:
  void HandleDevice(const mcu::Incoming& message);
  void HandleControl(const mcu::Incoming& message);
  // Takes the latest ModeCode frame of "CommMapFile"; with the lock held.
  void FollowFrame();
  // Renders the shown source's next frame into the video window; with the lock held.
  void DeliverFrame();
  void RunVideo(std::stop_token stop);

  std::mutex lock_;
  std::condition_variable_any changed_;
  CameraModel model_;
  mcu::EndpointServer server_;
  std::jthread video_;
  bool started_ = false;
};

}  // namespace sim::camera
