#pragma once
// The launcher's named sections ("CommMapFile" and the two image maps): created, or opened when
// another process of the unit came first, and mapped for the life of the process.

#include <cstdint>
#include <string_view>

enum class SectionOpen {
  Mapped,        // *view is the whole section
  CreateFailed,  // the section could not be created
  MapFailed,     // it was created but could not be mapped, or is smaller than asked (the handle is closed again)
};

// Creates or opens the section `name` of `bytes` bytes and maps it. A section of that name that is
// smaller counts as one that cannot be mapped: the blocks the launcher addresses would lie outside
// it. The handle is kept on success, so the section lives as long as the unit runs.
SectionOpen MapNamedSection(std::u16string_view name, std::uint64_t bytes, void** view);
