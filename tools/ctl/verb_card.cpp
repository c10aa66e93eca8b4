/*
 * Stores whether the storage card counts as inserted and echoes the new state; anything but
 * exactly one of the two words returns 2 before the state is touched.
 */
#include "platform/win/storage_card.h"
#include "tools/ctl/verbs.h"

namespace ctl {

int VerbCard(const Args& args, std::FILE* out) {
  if (args.size() != 1 || (args[0] != "insert" && args[0] != "remove")) {
    std::fprintf(stderr, "usage: unit-ctl card insert|remove\n");
    return 2;
  }
  if (!win::SetStorageCardInserted(args[0] == "insert")) {
    std::fprintf(stderr, "unit-ctl: the card state cannot be stored\n");
    return 1;
  }
  std::fprintf(out, "card %s\n", args[0] == "insert" ? "inserted" : "removed");
  return 0;
}

}  // namespace ctl
