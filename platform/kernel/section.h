#pragma once
#include <cstdint>
#include <string_view>

#include "platform/kernel/handle.h"

namespace kernel {

// Creates a section (named shared memory) of `size` bytes, zero-filled, or opens the one of that
// name as it is, whatever its size (last error kErrorAlreadyExists). An empty name makes an
// unnamed one. kNoHandle on failure; a name used by an event or mutex fails with
// kErrorInvalidHandle.
Handle CreateSection(std::u16string_view name, std::uint64_t size);

// Opens an existing named section; kNoHandle (kErrorFileNotFound) when there is none.
Handle OpenSection(std::u16string_view name);

// The section's size in bytes; 0 for a handle that is not a section.
std::uint64_t SectionSize(Handle section);

// Maps the section into this process, read and write, at the address the unit chose for it when it
// was created: the same in every process of the unit and below 0x7fff8000, so one process can hand
// an address inside it to another. Mapping it again in the same process returns the same view; each
// map is paired with an unmap. The view keeps the section alive after its handles are closed. Null
// (with the last error set) when the address range is taken by another mapping of this process:
// nothing is ever mapped over it.
void* MapSection(Handle section);

// Undoes one MapSection; false (kErrorInvalidParameter) for an address that is not a view's base.
bool UnmapSection(const void* view);

}  // namespace kernel
