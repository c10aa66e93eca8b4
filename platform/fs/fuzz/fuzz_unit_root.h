#pragma once
// A unit root of a fuzz target's own, for the targets whose parser reads and writes the unit's
// files: made at the start with the given volume folders, in memory when the machine has
// /dev/shm (the writers flush the disk at every write), set as the process's unit root and removed
// when the fuzzer ends.
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>

#include "platform/fs/unit_root.h"

namespace fs::fuzz {

inline void UseFuzzUnitRoot(const char* name, std::initializer_list<const char*> folders) {
  static std::string root;
  const std::filesystem::path base =
      std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm") : std::filesystem::temp_directory_path();
  root = (base / (std::string(name) + "-XXXXXX")).string();
  if (::mkdtemp(root.data()) == nullptr) std::abort();
  for (const char* folder : folders) std::filesystem::create_directories(root + "/" + folder);
  SetUnitRoot(root);
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
  });
}

}  // namespace fs::fuzz
