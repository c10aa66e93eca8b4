/*
 * Finds a driver by searching a fixed table in order, comparing names without regard to ASCII
 * case. The result points into that static table, so callers never free it.
 */
#include "platform/devices/driver_table.h"

#include <algorithm>

#include "platform/devices/camera_device.h"
#include "platform/devices/device_codes.h"
#include "platform/devices/mcu_link_device.h"
#include "platform/devices/serial_device.h"
#include "platform/devices/serial_port.h"
#include "platform/devices/spi_device.h"

namespace devices {
namespace {

// A new device is one entry here, its driver in a file of its own.
constexpr DeviceDriver kDrivers[] = {
    {kMcuLinkDevice, OpenMcuLink},
    {kSpiDevice, OpenSpiDevice},
    {kCameraDevice, OpenCameraDevice},
    {kSerialDevice, OpenSerialPort},
};

// Changes only a to z, whatever the locale: "irc1:" becomes "IRC1:".
char16_t FoldAscii(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c; }

bool SameName(std::u16string_view a, std::u16string_view b) {
  // Lengths must match too, so "IRC1" without its colon finds nothing.
  return std::ranges::equal(a, b, [](char16_t x, char16_t y) { return FoldAscii(x) == FoldAscii(y); });
}

}  // namespace

const DeviceDriver* FindDriver(std::u16string_view name) {
  for (const DeviceDriver& driver : kDrivers) {
    if (SameName(driver.name, name)) return &driver;
  }
  return nullptr;
}

}  // namespace devices
