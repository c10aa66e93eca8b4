#pragma once
// The simulator's files and objects in its unit.
#include <string>
#include <string_view>

namespace sim::mcu {

// <root>/run/mcu-control.sock: the control requests (control_protocol.h).
std::string ControlEndpointPath();

// <root>/run/mcu-commands.log: every McuCommand received, one line each.
std::string CommandLogPath();

// A manual-reset event of the unit, set while a simulator serves it.
inline constexpr std::u16string_view kReadyEventName = u"McuSimulatorReady";

}  // namespace sim::mcu
