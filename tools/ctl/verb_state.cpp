#include <cstring>
#include <memory>

#include "framework/comm_map_dump.h"
#include "platform/kernel/section.h"
#include "platform/kernel/unique_handle.h"
#include "tools/ctl/verbs.h"

namespace ctl {

// state [--raw]: the shared blocks of the unit's "CommMapFile", decoded, or its bytes in hex. The
// blocks are taken as one copy first, so the lines printed belong to one moment.
int VerbState(const Args& args, std::FILE* out) {
  const bool raw = args.size() == 1 && args[0] == "--raw";
  if (args.size() > 1 || (args.size() == 1 && !raw)) {
    std::fprintf(stderr, "usage: unit-ctl state [--raw]\n");
    return 2;
  }
  kernel::UniqueHandle section(kernel::OpenSection(COMM_MAP_NAME));
  if (!section) {
    std::fprintf(stderr, "unit-ctl: the unit has no \"CommMapFile\" (the launcher has not made it yet)\n");
    return 1;
  }
  if (kernel::SectionSize(section.get()) < COMM_MAP_BYTES) {
    std::fprintf(stderr, "unit-ctl: \"CommMapFile\" is smaller than %zu bytes\n", COMM_MAP_BYTES);
    return 1;
  }
  const void* view = kernel::MapSection(section.get());
  if (view == nullptr) {
    std::fprintf(stderr, "unit-ctl: cannot map \"CommMapFile\"\n");
    return 1;
  }
  auto snapshot = std::make_unique<CommMapFile>();
  std::memcpy(snapshot.get(), view, sizeof *snapshot);
  kernel::UnmapSection(view);
  const std::string text = raw ? HexDumpCommMap(*snapshot) : DescribeCommMap(*snapshot);
  std::fputs(text.c_str(), out);
  return 0;
}

}  // namespace ctl
