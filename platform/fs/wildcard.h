#pragma once
#include <string_view>

namespace fs {

// Whether a file name matches a search pattern, ignoring case: '*' stands for any run of characters
// (none included), '?' for exactly one. A pattern that ends in ".*" also matches the names its part
// before ".*" matches, so "*.*" matches every name, with a dot or without, and "readme.*" matches
// "readme". A pattern without wildcards matches its own name.
bool MatchesPattern(std::u16string_view pattern, std::u16string_view name);

}  // namespace fs
