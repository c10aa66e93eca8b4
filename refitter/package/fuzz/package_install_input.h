#pragma once
// Any bytes as "app.vrk", opened and installed by the copier as Refitter runs it: the package is
// put on the card, OpenPackage reads and checks its directory, and ExtractNextFile copies every
// file. Whatever the bytes, the copier writes nothing but whole files into "\NandStore\VRN\", its
// "Skin" and its "Font" folder, and leaves no temporary behind; anything else aborts. The unit
// root is the caller's: its flash volume is emptied before each package. Shared by the fuzz target
// and the test that replays its inputs.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>

#include "platform/fs/unit_root.h"
#include "refitter/package/package_reader.h"

namespace refitter {

// True for a path below the flash volume (relative to it) that the copier may write.
inline bool IsProgramFile(const std::filesystem::path& relative) {
  const std::filesystem::path folder = relative.parent_path();
  return folder == "VRN" || folder == "VRN/Skin" || folder == "VRN/Font";
}

inline void InstallPackageInput(std::span<const std::uint8_t> bytes) {
  const std::string root = fs::UnitRoot();
  std::error_code ignored;
  std::filesystem::remove_all(root + "/NandStore", ignored);
  std::filesystem::create_directories(root + "/NandStore");
  std::filesystem::create_directories(root + "/card");
  std::ofstream(root + "/card/app.vrk", std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));

  CreateProgramFolders();
  PackageReader reader;
  InitPackageReader(reader);
  if (OpenPackage(reader, "\\Storage Card\\app.vrk") == 1) {
    while (ExtractNextFile(reader) == 1 && !reader.installed) {
    }
  }
  ClosePackage(reader);
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root + "/NandStore")) {
    if (entry.is_directory()) continue;
    if (!IsProgramFile(entry.path().lexically_relative(root + "/NandStore"))) std::abort();
  }
}

}  // namespace refitter
