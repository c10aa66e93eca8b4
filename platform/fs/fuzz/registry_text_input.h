#pragma once
// Any bytes read as a registry file: no crash, and what was read is written and read back the same,
// without a problem; anything else aborts. Shared by the fuzz target and the test that replays the
// kept inputs.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>

#include "platform/fs/registry_text.h"

namespace fs {

inline void ReadRegistryTextInput(std::span<const std::uint8_t> bytes) {
  const ParsedRegistry first = ParseRegistryText(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  const ParsedRegistry again = ParseRegistryText(FormatRegistryText(first.tree));
  if (!again.problems.empty() || FormatRegistryText(again.tree) != FormatRegistryText(first.tree)) std::abort();
}

}  // namespace fs
