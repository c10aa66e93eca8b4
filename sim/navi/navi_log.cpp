/*
 * Adds the prefix and line end, then sends the text on as UTF-16.
 */
#include "sim/navi/navi_log.h"

#include <string>

#include "platform/fs/utf.h"
#include "platform/kernel/debug_log.h"

namespace sim::navi {

void NaviLine(std::string_view text) {
  kernel::DebugOutput(fs::ToUtf16("[Navi] " + std::string(text) + "\r\n"));
}

}  // namespace sim::navi
