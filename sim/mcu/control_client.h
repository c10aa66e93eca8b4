#pragma once
// Calls on the microcontroller simulator of this process's unit, over its control endpoint: what
// the control command (`unit ctl`) and the tests use. Each call is one request and its answer.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "sim/mcu/command_log.h"

namespace sim::mcu {

struct ControlAnswer {
  bool ok = false;
  std::string text;                // the final answer's text, or why there is none
  std::vector<std::string> lines;  // the answer's lines (commands)
};

// Sends a request in the control protocol as it stands ("frame 20 01", "mode 10", "commands").
ControlAnswer SendControlRequest(std::string_view request);

// The same exchange with another simulator that answers in this protocol's replies (the camera's),
// at its control endpoint `path`; `peer` names it in the failure text.
ControlAnswer SendControlRequestAt(const std::string& path, std::string_view request, std::string_view peer);

// `frame HEX`: the record of these bytes from the ModeCode on.
ControlAnswer SendFrame(std::span<const std::uint8_t> fromModeCode);
// `mode CODE`.
ControlAnswer SetMode(std::uint8_t modeCode);
// `commands`: every McuCommand the simulator received (without process ids); empty with
// `problem` told when it does not answer.
std::optional<std::vector<CommandRecord>> ReadCommands(std::string* problem = nullptr);

// Waits until a simulator serves the unit, at most timeoutMs of the unit clock.
bool WaitForSimulator(std::uint32_t timeoutMs);

}  // namespace sim::mcu
