/*
 * Copies unit.log under the unit's root to `out` as raw bytes from its start, and with -f keeps
 * polling for what is appended.
 */
#include <fcntl.h>
#include <unistd.h>

#include <string>

#include "platform/fs/unit_root.h"
#include "tools/ctl/verbs.h"

namespace ctl {

int VerbLog(const Args& args, std::FILE* out) {
  const bool follow = args.size() == 1 && args[0] == "-f";
  if (!args.empty() && !follow) {
    std::fprintf(stderr, "usage: unit-ctl log [-f]\n");
    return 2;
  }
  const std::string path = fs::UnitRoot() + "/unit.log";
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    std::fprintf(stderr, "unit-ctl: no log at %s\n", path.c_str());
    return 1;
  }
  char buffer[8192];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n > 0) {
      std::fwrite(buffer, 1, static_cast<size_t>(n), out);
      continue;
    }
    // A read of 0 is the end so far: without -f the copy is done, with -f the descriptor keeps its
    // offset, so the next read yields only newer bytes.
    if (!follow || n < 0) break;
    // The log only grows; a follower looks again a few times a second.
    std::fflush(out);
    usleep(200 * 1000);
  }
  close(fd);
  return 0;
}

}  // namespace ctl
