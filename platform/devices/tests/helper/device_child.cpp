// A program the device tests start as a program of their unit ("Setting.exe", "Corvane.exe"). Its
// one argument is a command and its values, separated by commas. It ends with 0 when the command
// did what it says, else with the platform's error code of the call that failed (or 1).
//   open,NAME                    opens the device
//   write,HEX,HEX...             opens "IRC1:" and writes each HEX as one McuCommand
//   control,NAME,CODE[,HEX]      opens the device and makes one I/O control with the input HEX
//   spi-startup                  the launcher's controls on "HSP1:": start with its block, 0x1B0014, receive
//   start-frames,FILE            opens "IRC1:", starts the frames, waits for the frame event and
//                                copies the McuStateRecord (byte 0 + 1 bytes) into FILE
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "platform/devices/device.h"
#include "platform/devices/device_codes.h"
#include "platform/devices/hex_bytes.h"
#include "platform/fs/utf.h"
#include "platform/kernel/bsp_args.h"
#include "platform/kernel/error.h"
#include "platform/kernel/section.h"
#include "platform/kernel/unit.h"
#include "platform/kernel/wait.h"

namespace {

constexpr std::uint32_t kFrameWaitMs = 20000;

std::vector<std::string> Split(const std::string& text) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const auto comma = text.find(',', start);
    parts.push_back(text.substr(start, comma - start));
    if (comma == std::string::npos) return parts;
    start = comma + 1;
  }
}

int Failed() {
  const std::uint32_t error = kernel::LastError();
  return error == 0 ? 1 : static_cast<int>(error);
}

std::vector<std::uint8_t> Bytes(const std::string& hex) {
  return devices::ParseHexBytes(hex).value_or(std::vector<std::uint8_t>{});
}

int Control(devices::DeviceHandle device, std::uint32_t code, const std::vector<std::uint8_t>& input) {
  std::uint32_t returned = 0;
  const bool done = devices::DeviceControl(device, code, input.empty() ? nullptr : input.data(),
                                           static_cast<std::uint32_t>(input.size()), nullptr, 0, &returned);
  return done ? 0 : Failed();
}

int StartFrames(const std::string& file) {
  devices::UniqueDevice link(devices::OpenDevice(devices::kMcuLinkDevice));
  if (!link) return Failed();
  const std::uint8_t* args = kernel::MapBspArgs();
  const kernel::Handle section = kernel::CreateSection(u"CommMapFile", 4096);
  const auto* view = static_cast<const std::uint8_t*>(kernel::MapSection(section));
  if (!args || !view) return Failed();
  kernel::Handle frameEvent = kernel::kNoHandle;
  std::memcpy(&frameEvent, args + kernel::kBspFrameEventOffset, sizeof frameEvent);
  if (int result = Control(link.get(), devices::kMcuLinkStartFrames, {}); result != 0) return result;
  if (kernel::WaitForObject(frameEvent, kFrameWaitMs) != kernel::kWaitObject0) return Failed();
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(view), view[0] + 1);
  return out ? 0 : 1;
}

int Run(const std::vector<std::string>& a) {
  const std::string& command = a[0];
  if (command == "open") {
    devices::UniqueDevice device(devices::OpenDevice(fs::ToUtf16(a.at(1))));
    return device ? 0 : Failed();
  }
  if (command == "write") {
    devices::UniqueDevice link(devices::OpenDevice(devices::kMcuLinkDevice));
    if (!link) return Failed();
    for (std::size_t i = 1; i < a.size(); ++i) {
      const std::vector<std::uint8_t> bytes = Bytes(a[i]);
      std::uint32_t written = 0;
      if (!devices::WriteDevice(link.get(), bytes.data(), static_cast<std::uint32_t>(bytes.size()), &written)) {
        return Failed();
      }
    }
    return 0;
  }
  if (command == "control") {
    devices::UniqueDevice device(devices::OpenDevice(fs::ToUtf16(a.at(1))));
    if (!device) return Failed();
    const auto code = static_cast<std::uint32_t>(std::stoul(a.at(2), nullptr, 0));
    return Control(device.get(), code, a.size() > 3 ? Bytes(a[3]) : std::vector<std::uint8_t>{});
  }
  if (command == "spi-startup") {
    devices::UniqueDevice spi(devices::OpenDevice(devices::kSpiDevice));
    if (!spi) return Failed();
    const std::uint32_t words[10] = {0, 0, 0, 0, 1, 0, 0, 0, 2, 0};
    std::vector<std::uint8_t> block(sizeof words);
    std::memcpy(block.data(), words, sizeof words);
    for (const auto& [code, input] :
         {std::pair{devices::kSpiStart, block}, std::pair{devices::kSpiSecondStart, std::vector<std::uint8_t>{}},
          std::pair{devices::kSpiSdmaRx, std::vector<std::uint8_t>{}}}) {
      if (int result = Control(spi.get(), code, input); result != 0) return result;
    }
    return 0;
  }
  if (command == "start-frames") return StartFrames(a.at(1));
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  // Attached from the start, so that the whole 32-bit exit code is kept.
  if (argc < 2 || !kernel::AttachUnit()) return 1;
  return Run(Split(argv[1]));
}
