#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fs {

// Attribute bits of a found entry.
enum FileAttribute : std::uint32_t {
  kAttributeReadOnly = 0x01,  // the owner may not write it
  kAttributeHidden = 0x02,    // its name begins with "."
  kAttributeFolder = 0x10,
  kAttributeArchive = 0x20,   // every file (not a folder)
};

struct FoundEntry {
  std::u16string name;  // as stored, not as the pattern spelt it
  bool isFolder = false;
  std::uint64_t size = 0;  // bytes of a file, 0 for a folder
  std::uint32_t attributes = 0;
};

// One search of a unit folder: "\Storage Card\604@@MCU\*.bin", "\NandStore\OPP_Upgrade.dfu". The last
// component is the pattern ('*', '?'; see MatchesPattern), matched ignoring case against the names in
// the folder, which is resolved like every unit path. A pattern of one component looks among the
// volumes. The matches are taken when the search starts and come sorted by name, ignoring case; a
// path that does not resolve (the card removed, a folder missing, a refused path) finds nothing.
class FolderSearch {
 public:
  explicit FolderSearch(std::u16string_view unitPattern);

  bool HasMatch() const { return next_ < matches_.size(); }
  // The current match; only while HasMatch().
  const FoundEntry& Current() const { return matches_[next_]; }
  // Moves to the following match; false when there is none.
  bool Next();

 private:
  std::vector<FoundEntry> matches_;
  std::size_t next_ = 0;
};

}  // namespace fs
