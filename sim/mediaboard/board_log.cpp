/*
 * Sends board lines to the kernel debug log, ending each with CR LF.
 */
#include "sim/mediaboard/board_log.h"

#include "platform/kernel/debug_log.h"

namespace sim::mediaboard {

void BoardLine(const std::string& text) { kernel::DebugPrint(text + "\r\n"); }

}  // namespace sim::mediaboard
