#pragma once
// Changes of the flag word of the launcher's master copy of the SystemConfig. The event thread and
// the window thread (the navigation start) both change flags, so each change is one atomic step on
// the word and never undoes a bit the other thread just changed.

#include <atomic>
#include <cstdint>

#include "corvane/launcher_shared.h"

inline void SetMasterFlag(std::uint32_t flag, bool on) {
  std::atomic_ref flags(Launcher().MasterConfig.FlagWord);
  if (on) {
    flags.fetch_or(flag, std::memory_order_acq_rel);
  } else {
    flags.fetch_and(~flag, std::memory_order_acq_rel);
  }
}

inline bool MasterFlag(std::uint32_t flag) {
  return (std::atomic_ref(Launcher().MasterConfig.FlagWord).load(std::memory_order_acquire) & flag) != 0;
}

// Takes the bits of `flags` outside `kept` and keeps the master's own bits inside it, in one step.
inline void TakeMasterFlagsExcept(std::uint32_t flags, std::uint32_t kept) {
  std::atomic_ref word(Launcher().MasterConfig.FlagWord);
  std::uint32_t old = word.load(std::memory_order_acquire);
  while (!word.compare_exchange_weak(old, (flags & ~kept) | (old & kept), std::memory_order_acq_rel)) {
  }
}
