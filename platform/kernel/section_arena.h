#pragma once
// Where a section lives: a range of the unit's section arena (the same address in every process)
// and a backing file in the run folder. Called with the table lock held.
#include <cstdint>

#include "platform/kernel/unit_table.h"

namespace kernel::detail {

// Gives the new section object `index` its range and a zero-filled file of `size` bytes; false
// with the last error set when the arena has no room or the file cannot be made.
bool AllocateSectionStorage(UnitTable& table, std::uint16_t index, std::uint64_t size);
void ReleaseSectionStorage(UnitTable& table, std::uint16_t index);

// The address every process of the unit maps the section at.
void* SectionAddress(const UnitTable& table, const SectionState& section);

}  // namespace kernel::detail
