#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace fs {

enum class Resolve {
  Existing,   // every component must exist (matched ignoring case)
  ForCreate,  // the folder must exist; the last component may be new (kept as written when it is)
};

// Maps a unit path as the programs write it ("\NandStore\VRN\Skin\Radio.inf", "\Storage Card\x.bin",
// "\windows\tahoma.ttf") onto a host path below the unit root, matching every component ignoring
// case. Empty when the path leaves its volume, names no volume, the card is removed, or (Existing)
// something is missing.
std::optional<std::string> ToHostPath(std::u16string_view unitPath, Resolve mode = Resolve::Existing);

}  // namespace fs
