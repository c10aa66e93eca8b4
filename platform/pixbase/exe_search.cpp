#include "platform/pixbase/exe_search.h"

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/fs/folder_search.h"
#include "platform/fs/path_split.h"
#include "platform/fs/wildcard.h"

namespace {

using pixbase::kExeSearchDepth;
using pixbase::kMaxExeFiles;

struct ExeList {
  std::mutex lock;
  // Every path ever listed, at a fixed address: what GetExeFileItem hands out is never freed.
  std::unordered_set<std::u16string> paths;
  std::vector<const std::u16string*> items;
  // A search publishes its list only when no search or reset that began after it published first.
  std::uint64_t begun = 0;
  std::uint64_t published = 0;
};

ExeList& TheList() {
  static ExeList* list = new ExeList;  // never destroyed: a paint may read a path while the process ends
  return *list;
}

std::uint64_t BeginSearch() {
  std::lock_guard guard(TheList().lock);
  return ++TheList().begun;
}

// Returns the number of programs in the list now: the search's own, or, when a later search or
// reset published first, that one's, so that a count never names more programs than the list holds.
std::size_t Publish(std::uint64_t search, const std::vector<std::u16string>& found) {
  ExeList& list = TheList();
  std::lock_guard guard(list.lock);
  if (search > list.published) {
    list.published = search;
    list.items.clear();
    for (const auto& path : found) list.items.push_back(&*list.paths.insert(path).first);
  }
  return list.items.size();
}

// The folder as the unit stores its name, component by component; empty when it does not resolve
// to a folder.
std::optional<std::u16string> StoredFolder(const char16_t* folder) {
  if (folder == nullptr) return std::nullopt;
  auto components = fs::SplitUnitPath(folder, fs::LastComponent::Name);
  if (!components) return std::nullopt;
  std::u16string stored;
  for (const auto& component : *components) {
    fs::FolderSearch search(stored + u'\\' + component);
    if (!search.HasMatch() || !search.Current().isFolder) return std::nullopt;
    stored += u'\\' + search.Current().name;
  }
  return stored;
}

void Collect(const std::u16string& folder, int depth, std::vector<std::u16string>& found) {
  for (fs::FolderSearch search(folder + u"\\*"); search.HasMatch() && found.size() < kMaxExeFiles; search.Next()) {
    const fs::FoundEntry& entry = search.Current();
    if (entry.attributes & fs::kAttributeHidden) continue;
    const std::u16string path = folder + u'\\' + entry.name;
    if (entry.isFolder) {
      if (depth < kExeSearchDepth) Collect(path, depth + 1, found);
    } else if (fs::MatchesPattern(u"*.exe", entry.name)) {
      found.push_back(path);
    }
  }
}

}  // namespace

void InitDirSearchExeFile() { Publish(BeginSearch(), {}); }

int DirSearchExeFile(const char16_t* folder) {
  const std::uint64_t search = BeginSearch();
  std::vector<std::u16string> found;
  if (auto stored = StoredFolder(folder)) Collect(*stored, 0, found);
  return static_cast<int>(Publish(search, found));
}

const char16_t* GetExeFileItem(int index) {
  ExeList& list = TheList();
  std::lock_guard guard(list.lock);
  if (index < 0 || static_cast<std::size_t>(index) >= list.items.size()) return u"";
  return list.items[index]->c_str();
}
