#include "platform/fs/debug_line.h"

#include <cstdio>
#include <string>

namespace fs {

void DebugLine(std::string_view text) {
  // One write per line keeps lines of several processes from interleaving.
  std::string line = "[fs] ";
  line += text;
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), stderr);
}

}  // namespace fs
