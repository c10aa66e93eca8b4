#pragma once
// "HSP1:", the SPI link to the media board. Until the media board's simulator comes it has no peer:
// its I/O controls are checked, recorded (spi_control_record.h) and logged in the unit log; writes
// and reads fail, as there is no board to talk to.
#include <memory>

#include "platform/devices/device_instance.h"

namespace devices {

std::unique_ptr<DeviceInstance> OpenSpiDevice();

}  // namespace devices
