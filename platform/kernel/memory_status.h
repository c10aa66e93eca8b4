#pragma once
#include <cstdint>
#include <string_view>

namespace kernel {

struct MemoryStatus {
  std::uint64_t totalPhysical;
  std::uint64_t availablePhysical;
};

// The unit's memory as its programs see it: free physical memory is the unit's size, less the
// private memory of the processes the unit started that are not programs of the suite (the
// navigation program and what it starts), less the figure set by SetMemoryInUse. Shared sections
// and the suite's own programs never count; it never goes below 0.
MemoryStatus GetMemoryStatus();

// The unit's size (128 MB unless set).
void SetUnitMemorySize(std::uint64_t bytes);

// A figure a test or the control command takes off the free memory (0 unless set).
void SetMemoryInUse(std::uint64_t bytes);
std::uint64_t MemoryInUse();

// Corvane.exe, Setting.exe, Tuner.exe, BlueTooth.exe, Movix.exe, Demo.exe, Refitter.exe, ignoring case.
bool IsSuiteProgram(std::string_view imageName);

}  // namespace kernel
