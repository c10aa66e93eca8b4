/*
 * Folds ASCII by arithmetic and other characters by a binary search in the range table; the
 * comparison folds unit by unit, so texts of different length are never equal.
 */
#include "platform/fs/case_fold.h"

#include <algorithm>

#include "platform/fs/case_fold_table.h"

namespace fs {

char16_t FoldCase(char16_t c) {
  if (c < 0x80) return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c;
  const auto ranges = CaseFoldRanges();
  // The last range that starts at or before c.
  auto it = std::upper_bound(ranges.begin(), ranges.end(), c,
                             [](char16_t value, const FoldRange& range) { return value < range.first; });
  if (it == ranges.begin()) return c;
  --it;
  // With first 0x0100, stride 2 and delta 1, 0x0102 becomes 0x0103, while 0x0103 is off the stride
  // and stays.
  if (c > it->last || (c - it->first) % it->stride != 0) return c;
  return static_cast<char16_t>(c + it->delta);
}

std::u16string FoldCase(std::u16string_view text) {
  std::u16string out(text);
  for (char16_t& c : out) c = FoldCase(c);
  return out;
}

bool EqualIgnoringCase(std::u16string_view a, std::u16string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char16_t x, char16_t y) { return FoldCase(x) == FoldCase(y); });
}

}  // namespace fs
