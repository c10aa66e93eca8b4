/*
 * Decides whether a string can serve as a name, testing for emptiness first, then length, then
 * characters, and reporting only the first failure.
 */
#include "skin/generator/name_rules.h"

#include "platform/fs/utf.h"
#include "skin/generator/record_syntax.h"

namespace skingen {
namespace {

// Spelled-out ranges do not depend on the locale, and the bytes of a multi-byte UTF-8 character
// fall outside all of them.
bool IsNameCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
}

}  // namespace

size_t Utf16Length(std::string_view utf8) { return fs::ToUtf16(utf8).size(); }

std::string NameFault(std::string_view what, std::string_view value) {
  const std::string quoted = std::string(what) + " \"" + std::string(value) + "\"";
  if (value.empty()) return std::string(what) + " is empty";
  if (size_t units = Utf16Length(value); units > kMaxNameUnits)
    return quoted + " is " + std::to_string(units) + " units long; the reader keeps at most " +
           std::to_string(kMaxNameUnits);
  for (char c : value)
    if (!IsNameCharacter(c)) return quoted + " may hold only ASCII letters, digits, \"_\", \"-\" and \".\"";
  return {};
}

}  // namespace skingen
