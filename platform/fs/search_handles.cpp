/*
 * Keeps running searches in one table for the process, keyed by handle: a search enters it only
 * with a first match and stays after its last one until it is closed.
 */
#include "platform/fs/search_handles.h"

#include <mutex>
#include <unordered_map>
#include <utility>

namespace fs {
namespace {

struct OpenSearches {
  std::mutex lock;
  std::unordered_map<SearchHandle, FolderSearch> searches;
  SearchHandle lastHandle = kNoSearch;
};

OpenSearches& Open() {
  static OpenSearches open;
  return open;
}

}  // namespace

SearchHandle SearchFirst(std::u16string_view unitPattern, FoundEntry& first) {
  FolderSearch search(unitPattern);
  if (!search.HasMatch()) return kNoSearch;
  first = search.Current();
  OpenSearches& open = Open();
  std::lock_guard<std::mutex> guard(open.lock);
  // Counting on from the last handle keeps a just closed one from naming a new search at once;
  // after 4294967295 comes 1, if it is free.
  SearchHandle handle = open.lastHandle;
  do {
    ++handle;  // wraps past kNoSearch and past handles still open
  } while (handle == kNoSearch || open.searches.contains(handle));
  open.lastHandle = handle;
  open.searches.emplace(handle, std::move(search));
  return handle;
}

bool SearchNext(SearchHandle search, FoundEntry& next) {
  OpenSearches& open = Open();
  // Held while the search steps, so a close on another thread cannot destroy it meanwhile.
  std::lock_guard<std::mutex> guard(open.lock);
  const auto it = open.searches.find(search);
  if (it == open.searches.end() || !it->second.Next()) return false;
  next = it->second.Current();
  return true;
}

bool SearchClose(SearchHandle search) {
  OpenSearches& open = Open();
  std::lock_guard<std::mutex> guard(open.lock);
  return open.searches.erase(search) == 1;
}

}  // namespace fs
