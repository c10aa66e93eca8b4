#pragma once
#include <string>

namespace devices {

// Where the microcontroller simulator listens for "IRC1:": <root>/run/mcu-link.sock. Empty
// without a unit root.
std::string McuLinkEndpointPath();

}  // namespace devices
