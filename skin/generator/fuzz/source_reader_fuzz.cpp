// Any bytes read as a layout, language text or image pack source must not crash the generator's
// readers, and every record they accept must pass the record check again unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "skin/generator/layout_source.h"
#include "skin/generator/layout_structure.h"
#include "skin/generator/pack_source.h"
#include "skin/generator/record_check.h"
#include "skin/generator/text_source.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view content(reinterpret_cast<const char*>(data), size);
  skingen::FaultList faults;
  auto lines = skingen::SplitSourceLines("fuzz.txt", content, faults);
  if (!lines) return 0;
  if (auto layout = skingen::ParseLayoutSource("fuzz.txt", *lines, faults)) {
    skingen::CheckLayoutStructure(*layout, faults);
    skingen::CheckLayoutImages(*layout, {{"fuzz", {"a", "b"}}}, faults);
    for (const auto& record : layout->records)
      if (!skingen::CheckRecordLine(record.text, nullptr)) std::abort();
  }
  if (auto texts = skingen::ParseTextSource("fuzz.txt", *lines, faults))
    for (const auto& entry : texts->entries)
      if (!skingen::CheckRecordLine(entry.record, nullptr)) std::abort();
  skingen::ParsePackSource("fuzz.txt", *lines, faults);
  return 0;
}
