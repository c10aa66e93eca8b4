// Any bytes read as an update package's header and directory: no crash, and every entry the checks
// let through names a plain file whose data lie within the package.
#include <algorithm>
#include <cstdlib>
#include <span>

#include "refitter/package/package_check.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
  using namespace refitter;
  const std::span<const std::uint8_t> package(data, size);
  if (CheckHeader(package, size)) return 0;
  const PackageCounts counts = CountsOf(package.first<kHeaderSize>());
  const std::uint64_t total = std::uint64_t{counts.root} + counts.skin + counts.font;
  if (total > kMaxPackageFiles || kHeaderSize + kEntrySize * total > size) std::abort();
  for (std::uint64_t i = 0; i < total; ++i) {
    std::uint8_t entry[kEntrySize];
    for (std::size_t b = 0; b < kEntrySize; ++b) entry[b] = ScrambleByte(data[kHeaderSize + kEntrySize * i + b]);
    const std::span<const std::uint8_t, kEntrySize> view(entry);
    if (CheckEntry(view, size)) continue;
    const std::string_view name = EntryName(view);
    if (name.empty() || name.size() >= kNameBytes || name == "." || name == ".." ||
        name.find_first_of("\\/") != std::string_view::npos) {
      std::abort();
    }
    if (std::uint64_t{ReadLe32(entry + kEntryDataOffset)} + ReadLe32(entry + kEntrySizeOffset) > size) std::abort();
  }
  return 0;
}
