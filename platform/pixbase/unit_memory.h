#pragma once
// Memory that the processes of a unit share under a name: a section of the unit, mapped into this
// process. A process without a unit root (a test of the drawing code alone) gets memory of its own
// in its place, so that the library works the same inside one process.
#include <cstddef>
#include <string_view>

namespace pixbase {

struct UnitMemory {
  void* data = nullptr;  // zero-filled when new
  bool shared = false;   // a section of the unit; false: memory of this process alone
};

// The section `name` of at least `size` bytes: created zero-filled by the first process of the unit
// that asks for it and opened as it is by every later one, whichever program made it (the launcher
// makes "CommMapFile" itself). The process that creates it keeps its handle for the life of the
// unit, so the section outlives the processes that map it; the view stays mapped until the process
// leaves its unit. Without a unit root, or when the unit cannot give the section (a section of that
// name too small, a name taken by another kind of object), zero-filled memory of this process, with
// a debug line for the failure.
UnitMemory MapUnitMemory(std::u16string_view name, std::size_t size);

}  // namespace pixbase
