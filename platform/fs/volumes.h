#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace fs {

// A volume of the unit: the first component of a unit path and the folder of the unit root that
// holds it.
struct Volume {
  std::u16string_view unitName;  // "NandStore", "Storage Card", "windows"
  const char* folder;            // below the unit root
  bool isCard;                   // seen only while the card is inserted
};

std::span<const Volume> Volumes();

// The volume named `name`, ignoring case; null when there is none.
const Volume* FindVolume(std::u16string_view name);

// The host folder that holds the volume; empty when there is no unit root, the folder is missing,
// or the volume is the card and the card is removed.
std::optional<std::string> VolumeHostFolder(const Volume& volume);

}  // namespace fs
