#include "platform/fs/wildcard.h"

#include <string>

#include "platform/fs/case_fold.h"

namespace fs {
namespace {

// '*' and '?' matching of already folded text. On a mismatch after a '*', the star takes one more
// character and matching resumes behind it; the last star is the only one that needs retrying.
bool Glob(std::u16string_view pattern, std::u16string_view name) {
  size_t p = 0, n = 0;
  size_t starP = std::u16string_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == u'?' || pattern[p] == name[n])) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == u'*') {
      starP = p++;
      starN = n;
    } else if (starP != std::u16string_view::npos) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == u'*') ++p;
  return p == pattern.size();
}

}  // namespace

bool MatchesPattern(std::u16string_view pattern, std::u16string_view name) {
  const std::u16string p = FoldCase(pattern);
  const std::u16string n = FoldCase(name);
  if (Glob(p, n)) return true;
  const std::u16string_view anyExtension = u".*";
  const std::u16string_view whole = p;
  return whole.ends_with(anyExtension) && Glob(whole.substr(0, whole.size() - anyExtension.size()), n);
}

}  // namespace fs
