#include "platform/pixbase/image_log.h"

#include <cstdio>
#include <string>

namespace pixbase {

void LogImageLine(std::string_view text) {
  // One write per line keeps the lines of several processes from interleaving.
  std::string line = "pixbase: ";
  line.append(text);
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), stderr);
}

}  // namespace pixbase
