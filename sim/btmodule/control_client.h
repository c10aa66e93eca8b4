#pragma once
// Requests to the Bluetooth module simulator of this process's unit over its control endpoint, as
// `unit ctl bt ...` sends them: "lines" (every command line received), "send TEXT" (a reply as text
// with \r, \n, \t, \\ and \xHH), "sendhex HEX", "silent on|off", "split N" (replies in pieces of
// N bytes), "drop N" (the n-th reply from now is not sent), "baud N" (the baud it listens at).
// Each answer message is "line TEXT" for a line, then "ok TEXT" or "error TEXT".
#include <cstdint>
#include <string_view>

#include "sim/btmodule/simulator.h"

namespace sim::btmodule {

ControlResult SendControlRequest(std::string_view request);

// Waits until a simulator serves the unit, at most timeoutMs of the unit clock.
bool WaitForSimulator(std::uint32_t timeoutMs);

}  // namespace sim::btmodule
