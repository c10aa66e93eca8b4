#pragma once
#include <cstdint>
#include <string_view>

#include "platform/fs/folder_search.h"

namespace fs {

// Searches shaped for the programs' first-match / next-match / close use: a search lives in this
// process under a handle until it is closed. For code of our own, FolderSearch does the same with
// its lifetime bound to scope.
using SearchHandle = std::uint32_t;
inline constexpr SearchHandle kNoSearch = 0;

// Starts a search and gives its first match; kNoSearch, with `first` left as it was, when nothing
// matches (no handle is then held).
SearchHandle SearchFirst(std::u16string_view unitPattern, FoundEntry& first);

// The next match of an open search; false, with `next` left as it was, when there is none or the
// handle names no open search.
bool SearchNext(SearchHandle search, FoundEntry& next);

// Ends a search; false when the handle names no open search.
bool SearchClose(SearchHandle search);

}  // namespace fs
