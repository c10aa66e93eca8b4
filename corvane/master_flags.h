#pragma once
// Changes of the flag word of the launcher's master copy of the SystemConfig.

#include <cstdint>

#include "corvane/launcher_shared.h"

inline void SetMasterFlag(std::uint32_t flag, bool on) {
  std::uint32_t& flags = Launcher().MasterConfig.FlagWord;
  flags = on ? (flags | flag) : (flags & ~flag);
}

inline bool MasterFlag(std::uint32_t flag) { return (Launcher().MasterConfig.FlagWord & flag) != 0; }
