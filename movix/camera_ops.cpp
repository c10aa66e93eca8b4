/*
 * Sends the camera requests to one device through the handle that OpenCamera stores in the shared
 * Handles(). Each operation is a thin call of Request, which adds the debug text on failure, so
 * callers need no error handling of their own. OpenCamera has to run before the others, because
 * they take the handle as they find it.
 */
#include "movix/camera_ops.h"

#include <cstdio>
#include <string>

#include "framework/debug_out.h"
#include "movix/movix_state.h"
#include "platform/devices/camera_device.h"
#include "platform/devices/device.h"
#include "platform/fs/utf.h"
#include "platform/kernel/error.h"

namespace movix {
namespace {

void Line(const std::string& text) { DebugOut(fs::ToUtf16(text)); }

// One request; on failure the line "<NAME> ERROR: <last error> \r\n".
bool Request(std::uint32_t code, const char* name, const std::uint32_t* value, void* output, std::uint32_t outputSize) {
  // A null value pointer means the request has no input, so its size is passed as 0.
  const bool done = devices::DeviceControl(Handles().Camera, code, value, value ? sizeof *value : 0, output,
                                           outputSize, nullptr);
  if (!done) Line(std::string(name) + " ERROR: " + std::to_string(kernel::LastError()) + " \r\n");
  return done;
}

}  // namespace

void OpenCamera() {
  Handles().Camera = devices::OpenDevice(devices::kCameraDevice);
  if (Handles().Camera == devices::kInvalidDevice)
    Line("Error " + std::to_string(kernel::LastError()) + " opening device 'CIS1:' \r\n");
}

int CamPreviewOn() { return Request(devices::kCamPreviewOn, "CAM_IOCTL_PREVIEW_ON", nullptr, nullptr, 0) ? 1 : 0; }

void CamStop() { Request(devices::kCamStop, "IOCTL_CAM_STOP", nullptr, nullptr, 0); }

void CamStopEx() { Request(devices::kCamStopEx, "IOCTL_CAM_STOP", nullptr, nullptr, 0); }

void CamSelect() { Request(devices::kCamSelect, "CAM_IOCTL_SAMSUNG_CAM", nullptr, nullptr, 0); }

void CamGetAsicStatus(std::array<std::uint8_t, 2>& status) {
  // A failed read leaves "no signal": the detection never takes undefined bytes for a picture.
  status = {0x80, 0};
  // The answer goes to a separate buffer, so bytes written by a request that then fails do not
  // reach status.
  std::array<std::uint8_t, 2> answer{};
  if (Request(devices::kCamGetAsicStatus, "CAM_IOCTL_GET_ASIC", nullptr, answer.data(), 2)) status = answer;
}

void SetAvCamerAdj(std::uint32_t value) {
  char line[48];
  // Written before the request, so the value is on record even if that fails: 0x10A gives "10a".
  // The longest text takes 29 of the 48 bytes.
  std::snprintf(line, sizeof line, "++SetAvCamerAdj = %x\r\n", value);
  Line(line);
  Request(devices::kCamSetColourKey, "IOCTL_CAM_SETCOLKEY", &value, nullptr, 0);
}

void CamSetWbCoord(std::uint32_t value) { Request(devices::kCamSetWbCoord, "IOCTL_CAM_SETWBCOORD", &value, nullptr, 0); }

void CamPreviewStop(std::uint32_t value) {
  Request(devices::kCamPreviewStop, "CAM_IOCTL_SAMSUNG_PREVIEW_STOP", &value, nullptr, 0);
}

}  // namespace movix
