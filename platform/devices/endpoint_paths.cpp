/*
 * Places the microcontroller link's socket in the unit's run folder.
 */
#include "platform/devices/endpoint_paths.h"

#include "platform/fs/unit_layout.h"

namespace devices {

std::string McuLinkEndpointPath() { return fs::RunFilePath("mcu-link.sock"); }

}  // namespace devices
