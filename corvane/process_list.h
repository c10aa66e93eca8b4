#pragma once
// The launcher's list of running processes: the ids recorded by the boot snapshot and, later, by
// the navigation start, so that what was started after the boot can be ended.

#include <cstddef>
#include <cstdint>

inline constexpr std::size_t MAX_SYS_PROC = 20;

struct ProcessList {
  std::uint32_t Ids[MAX_SYS_PROC] = {};
  std::uint32_t BootCount = 0;  // ids recorded at start-up: Ids[0, BootCount)
  std::uint32_t LastCount = 0;  // end of the ids recorded at the navigation start, after the boot's
};

// Records the ids of the unit's running processes in snapshot order, at most MAX_SYS_PROC (one
// debug line for each further one); returns how many were recorded, 0 with a debug line when no
// snapshot can be taken.
std::uint32_t EnumerateProc(ProcessList& list);
