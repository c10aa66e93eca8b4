// Any bytes read as a registry file: no crash, and what was read is written and read back the same,
// without a problem.
#include <cstdlib>

#include "platform/fs/registry_text.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
  const fs::ParsedRegistry first = fs::ParseRegistryText(std::string_view(reinterpret_cast<const char*>(data), size));
  const fs::ParsedRegistry again = fs::ParseRegistryText(fs::FormatRegistryText(first.tree));
  if (!again.problems.empty() || fs::FormatRegistryText(again.tree) != fs::FormatRegistryText(first.tree)) std::abort();
  return 0;
}
