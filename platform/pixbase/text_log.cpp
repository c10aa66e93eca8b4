/*
 * Builds the whole line first, so that it goes out in one write.
 */
#include "platform/pixbase/text_log.h"

#include <cstdio>
#include <string>

namespace pixbase {

void LogTextLine(std::string_view text) {
  std::string line = "pixbase: ";
  line.append(text);
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), stderr);
}

}  // namespace pixbase
