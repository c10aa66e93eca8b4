/*
 * Tags each message, ends it with CR LF and hands it to DebugPrint.
 */
#include "sim/mcu/sim_log.h"

#include "platform/kernel/debug_log.h"

namespace sim::mcu {

void SimLine(const std::string& text) { kernel::DebugPrint("[McuSim] " + text + "\r\n"); }

}  // namespace sim::mcu
