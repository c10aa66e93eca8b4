/*
 * Splits a unit path into components and refuses the whole path if one of them breaks the naming
 * rules. Since no . or .. gets through, a host path joined from the result cannot climb out of its
 * volume by its names.
 */
#include "platform/fs/path_split.h"

#include "platform/fs/utf.h"

namespace fs {
namespace {

bool IsSeparator(char16_t c) { return c == u'\\' || c == u'/'; }

bool IsNameCharacter(char16_t c, bool wildcardsAllowed) {
  if (c < 0x20) return false;
  switch (c) {
    case u'<': case u'>': case u':': case u'"': case u'|':
      return false;
    case u'*': case u'?':
      return wildcardsAllowed;
    default:
      return true;
  }
}

bool IsValidComponent(std::u16string_view name, bool wildcardsAllowed) {
  if (name == u"." || name == u"..") return false;
  for (char16_t c : name) {
    if (!IsNameCharacter(c, wildcardsAllowed)) return false;
  }
  // A name with an unpaired surrogate has no host spelling.
  return ToUtf16(ToUtf8(name)) == name;
}

}  // namespace

std::optional<std::vector<std::u16string>> SplitUnitPath(std::u16string_view path, LastComponent last) {
  if (path.empty() || !IsSeparator(path.front())) return std::nullopt;
  std::vector<std::u16string> components;
  size_t i = 0;
  while (i < path.size()) {
    while (i < path.size() && IsSeparator(path[i])) ++i;
    size_t end = i;
    while (end < path.size() && !IsSeparator(path[end])) ++end;
    if (end > i) components.emplace_back(path.substr(i, end - i));
    i = end;
  }
  if (components.empty()) return std::nullopt;
  for (size_t k = 0; k < components.size(); ++k) {
    // Wildcards pass only in the last component, so \a*\b is refused even for a pattern.
    const bool wildcardsAllowed = last == LastComponent::Pattern && k + 1 == components.size();
    if (!IsValidComponent(components[k], wildcardsAllowed)) return std::nullopt;
  }
  return components;
}

}  // namespace fs
