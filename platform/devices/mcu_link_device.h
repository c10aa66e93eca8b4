#pragma once
// "IRC1:", the microcontroller link. Each write goes to the microcontroller simulator as one
// message with the program's name and process id; I/O controls (0x80000001, which starts the
// frames) are answered by the simulator; reads take the bytes it sent to this handle. The frames
// themselves do not pass here: the simulator writes them into "CommMapFile" and sets the frame
// event. When the simulator has gone (it was restarted), the next write connects to it anew; a
// read finds the link broken (kErrorBrokenPipe) until then.
#include <memory>

#include "platform/devices/device_instance.h"

namespace devices {

// Connects to the simulator; null with kErrorPipeNotConnected when it is not running.
std::unique_ptr<DeviceInstance> OpenMcuLink();

}  // namespace devices
