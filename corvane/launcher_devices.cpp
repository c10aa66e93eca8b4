/*
 * Opens the microcontroller link and the SPI device and sends them control codes and command
 * bytes. OpenLauncherDevices has to run first, since the other functions take their handles from
 * Launcher().Objects. A device that did not open does not stop the launcher here: the control
 * functions log a failure, and SendMcuCommand returns without a word.
 */
#include "corvane/launcher_devices.h"

#include <string>
#include <string_view>

#include "corvane/launcher_shared.h"
#include "framework/debug_out.h"
#include "platform/devices/device_codes.h"
#include "platform/kernel/error.h"

namespace {

constexpr std::u16string_view kSpiStartFailed = u"[CCorvaneDlg]OnInitDialog --SPI SPI_IOCTL_START Failed!!!\r\n";

devices::DeviceHandle OpenLauncherDevice(std::u16string_view name) {
  const devices::DeviceHandle device = devices::OpenDevice(name);
  if (device == devices::kInvalidDevice) {
    // The error code is read right after the failed open, before another call can replace it.
    DebugOut(u"Error " + DebugNumber(kernel::LastError()) + u" opening device '" + std::u16string(name) + u"' \r\n");
  }
  return device;
}

// An I/O control without output; false (with nothing sent) when the device did not open.
bool Control(devices::DeviceHandle device, std::uint32_t code, const void* input = nullptr, std::uint32_t size = 0) {
  return device != devices::kInvalidDevice && devices::DeviceControl(device, code, input, size, nullptr, 0, nullptr);
}

}  // namespace

void OpenLauncherDevices() {
  LauncherObjects& objects = Launcher().Objects;
  objects.Irc1 = OpenLauncherDevice(devices::kMcuLinkDevice);
  objects.Hsp1 = OpenLauncherDevice(devices::kSpiDevice);
}

void StartSpiLink() {
  // The driver's expected block size is checked at compile time, so a changed block cannot be sent
  // with the wrong length.
  static_assert(sizeof SPI_START_BLOCK == devices::kSpiStartBlockBytes);
  const devices::DeviceHandle spi = Launcher().Objects.Hsp1;
  if (!Control(spi, devices::kSpiStart, SPI_START_BLOCK, sizeof SPI_START_BLOCK)) DebugOut(kSpiStartFailed);
  // Sent even when the first start failed. Both failures log the same text, so an SPI device that
  // did not open gives the line twice.
  if (!Control(spi, devices::kSpiSecondStart)) DebugOut(kSpiStartFailed);
}

void SpiSdmaRx() {
  if (!Control(Launcher().Objects.Hsp1, devices::kSpiSdmaRx)) {
    DebugOut(u"[DeviceIoControl] --SPI_IOCTL_SDMA_RX  Failed!!!\r\n");
  }
}

void StartMcuFrames() {
  if (!Control(Launcher().Objects.Irc1, devices::kMcuLinkStartFrames)) {
    DebugOut(u"CCorvaneDlg::OnInitDialog --resume IRCOM RXthread Failed!!!\r\n");
  }
}

void SendMcuCommand(std::span<const std::uint8_t> command) {
  const devices::DeviceHandle link = Launcher().Objects.Irc1;
  if (link == devices::kInvalidDevice || command.empty()) return;
  devices::WriteDevice(link, command.data(), static_cast<std::uint32_t>(command.size()), nullptr);
}
