/*
 * Finds the entries of a unit folder, or the volumes, whose names match a wildcard pattern. The
 * constructor does the whole work: it splits the path, resolves the part before the pattern,
 * gathers the matches and sorts them into matches_. HasMatch, Current and Next then only walk
 * next_ over that vector, so later changes on disk do not show.
 */
#include "platform/fs/folder_search.h"

#include <sys/stat.h>

#include <algorithm>
#include <optional>
#include <span>
#include <utility>

#include "platform/fs/case_fold.h"
#include "platform/fs/host_folder.h"
#include "platform/fs/path_resolve.h"
#include "platform/fs/path_split.h"
#include "platform/fs/volumes.h"
#include "platform/fs/wildcard.h"

namespace fs {
namespace {

// What a search reports for the entry at hostPath; empty when it vanished or is a broken link.
std::optional<FoundEntry> Describe(const std::string& hostPath, std::u16string name) {
  struct stat st;
  if (::stat(hostPath.c_str(), &st) != 0) return std::nullopt;
  FoundEntry entry;
  entry.isFolder = S_ISDIR(st.st_mode);
  entry.size = entry.isFolder ? 0 : static_cast<std::uint64_t>(st.st_size);
  entry.attributes = entry.isFolder ? kAttributeFolder : kAttributeArchive;
  // The bits add up: a file named .x without owner write permission gets 0x20 | 0x01 | 0x02 =
  // 0x23.
  if (!(st.st_mode & S_IWUSR)) entry.attributes |= kAttributeReadOnly;
  if (name.starts_with(u'.')) entry.attributes |= kAttributeHidden;
  entry.name = std::move(name);
  return entry;
}

void AddVolumeMatches(std::u16string_view pattern, std::vector<FoundEntry>& matches) {
  for (const Volume& volume : Volumes()) {
    if (!MatchesPattern(pattern, volume.unitName)) continue;
    const std::optional<std::string> folder = VolumeHostFolder(volume);
    if (!folder) continue;
    if (auto entry = Describe(*folder, std::u16string(volume.unitName))) matches.push_back(std::move(*entry));
  }
}

void AddFolderMatches(const std::string& folder, std::u16string_view pattern, std::vector<FoundEntry>& matches) {
  for (HostEntry& host : ListUnitEntries(folder)) {
    if (!MatchesPattern(pattern, host.unitName)) continue;
    if (auto entry = Describe(folder + "/" + host.hostName, std::move(host.unitName))) matches.push_back(std::move(*entry));
  }
}

// By name ignoring case; names that differ only in case keep a fixed order among themselves.
void SortByName(std::vector<FoundEntry>& entries) {
  std::vector<std::pair<std::u16string, FoundEntry>> keyed;
  keyed.reserve(entries.size());
  // The folded name is computed once per entry; std::move is only a cast, so FoldCase still reads
  // the name before the pair takes the entry.
  for (FoundEntry& entry : entries) keyed.emplace_back(FoldCase(entry.name), std::move(entry));
  std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
    // Equal keys fall back to the stored name: A.bin comes before a.bin because 0x41 is less than
    // 0x61.
    return a.first != b.first ? a.first < b.first : a.second.name < b.second.name;
  });
  entries.clear();
  for (auto& [key, entry] : keyed) entries.push_back(std::move(entry));
}

}  // namespace

FolderSearch::FolderSearch(std::u16string_view unitPattern) {
  const auto components = SplitUnitPath(unitPattern, LastComponent::Pattern);
  if (!components) return;
  const std::u16string& pattern = components->back();
  if (components->size() == 1) {
    AddVolumeMatches(pattern, matches_);
  } else {
    // For \Storage Card\x\*.bin the first two of three components name the folder.
    const auto folderComponents = std::span(*components).first(components->size() - 1);
    const std::optional<std::string> folder = ResolveComponents(folderComponents, Resolve::Existing);
    if (!folder) return;
    AddFolderMatches(*folder, pattern, matches_);
  }
  SortByName(matches_);
}

bool FolderSearch::Next() {
  // next_ stops at matches_.size(), so calls past the end keep giving false.
  if (next_ < matches_.size()) ++next_;
  return HasMatch();
}

}  // namespace fs
