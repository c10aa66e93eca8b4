/*
 * Starts the simulator before writing the setting, because the path to be written is that of the
 * running simulator's port.
 */
#include "sim/btmodule/unit_module.h"

#include "platform/devices/serial_port.h"
#include "platform/fs/registry.h"
#include "platform/fs/utf.h"

namespace sim::btmodule {

bool UnitModule::Start(std::string* problem, const SimulatorOptions& options) {
  if (!simulator_.Start(options, problem)) return false;
  auto key = fs::RegistryKey::Create(devices::kSerialPortKey);
  // If the write fails, the simulator has already been started.
  if (!key ||
      key->WriteString(devices::kSerialPortHostDevice, fs::ToUtf16(simulator_.PortPath())) != fs::RegResult::Ok) {
    *problem = "the unit setting of \"COM3:\" cannot be written";
    return false;
  }
  return true;
}

}  // namespace sim::btmodule
