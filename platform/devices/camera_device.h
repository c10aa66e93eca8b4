#pragma once
// "CIS1:", the camera interface: the video input's requests, served by the camera simulator over
// the endpoint <root>/run/camera.sock in the link messages of "IRC1:" (mcu_link_wire.h). Each
// request's input and output sizes are checked before it is sent; without the simulator the open
// fails with kErrorPipeNotConnected. Reads and writes are not part of the device.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/devices/device_instance.h"

namespace devices {

inline constexpr std::u16string_view kCameraDevice = u"CIS1:";

// The requests and the sizes they carry (in bytes: input, then output).
inline constexpr std::uint32_t kCamPreviewOn = 0x502;        // CAM_IOCTL_PREVIEW_ON       0, 0
inline constexpr std::uint32_t kCamStop = 0x50A;             // IOCTL_CAM_STOP             0, 0
inline constexpr std::uint32_t kCamStopEx = 0x230017;        // IOCTL_CAM_STOP             0, 0
inline constexpr std::uint32_t kCamGetAsicStatus = 0x513;    // CAM_IOCTL_GET_ASIC         0, 2
inline constexpr std::uint32_t kCamSetColourKey = 0x23001F;  // IOCTL_CAM_SETCOLKEY        4, 0
inline constexpr std::uint32_t kCamSelect = 0x520;           // CAM_IOCTL_SAMSUNG_CAM      0, 0
inline constexpr std::uint32_t kCamSetWbCoord = 0x230035;    // IOCTL_CAM_SETWBCOORD       4, 0
inline constexpr std::uint32_t kCamPreviewStop = 0x524;      // CAM_IOCTL_SAMSUNG_PREVIEW_STOP 4, 0

struct CameraRequest {
  std::uint32_t code;
  std::string_view name;
  std::size_t inputBytes;
  std::size_t outputBytes;
};

// The request of a code; null for one the camera does not take.
const CameraRequest* FindCameraRequest(std::uint32_t code);

// Where the camera simulator listens. Empty without a unit root.
std::string CameraEndpointPath();

std::unique_ptr<DeviceInstance> OpenCameraDevice();

}  // namespace devices
