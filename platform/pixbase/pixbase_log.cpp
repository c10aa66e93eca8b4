/*
 * Prefixes each line with the library's name and passes it to kernel::DebugPrint.
 */
#include "platform/pixbase/pixbase_log.h"

#include <string>

#include "platform/kernel/debug_log.h"

namespace pixbase {

void LogLine(std::string_view text) {
  std::string line = "pixbase: ";
  line.append(text);
  kernel::DebugPrint(line);
}

}  // namespace pixbase
