#pragma once
// A fuzz input put in place as one of the unit's files, for the targets whose parser reads a file.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/fs/path.h"

namespace fs::fuzz {

// Writes the bytes as the unit's file `unitPath`, replacing what was there, and gives its host path.
inline std::string PutInputAsUnitFile(std::u16string_view unitPath, std::span<const std::uint8_t> bytes) {
  const std::optional<std::string> host = ToHostPath(unitPath, Resolve::ForCreate);
  if (!host) std::abort();
  std::ofstream(*host, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return *host;
}

}  // namespace fs::fuzz
