#pragma once
// "HSP1:", the SPI link to the media board. Its I/O controls are checked, recorded
// (spi_control_record.h) and logged in the unit log, and SPI_IOCTL_START and SPI_IOCTL_SDMA_RX
// are passed on to the media board simulator (media_board_link.h), which answers by writing its
// receive area (media_area.h). Writes and reads fail: the data come through that area.
#include <memory>

#include "platform/devices/device_instance.h"

namespace devices {

std::unique_ptr<DeviceInstance> OpenSpiDevice();

}  // namespace devices
