#pragma once
// This process in its unit's process table.
#include <cstdint>
#include <optional>

#include "platform/kernel/unit_table.h"

namespace kernel::detail {

// Finds the entry the unit made when it started this process, or enters it as a process that
// attached by itself, and arranges for its exit code to be recorded when it exits. False when the
// table is full.
bool RegisterSelf(UnitTable& table);

struct SelfEntry {
  std::uint16_t index;
  std::uint16_t generation;
};
// The entry of this process once registered (not in a forked child before it registers).
std::optional<SelfEntry> Self();

}  // namespace kernel::detail
