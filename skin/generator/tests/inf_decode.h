#pragma once
// Reads the bytes of a generated .inf file back the way the unit's reader takes them apart: the
// first unit skipped, UTF-16 little-endian, lines ended by CR LF.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/fs/utf.h"

namespace skingen_test {

// The lines (UTF-8) of the bytes after their first unit; a last line without CR LF is kept too.
inline std::vector<std::string> DecodeInfLines(std::span<const unsigned char> bytes) {
  std::u16string units;
  for (size_t i = 2; i + 1 < bytes.size(); i += 2) units += static_cast<char16_t>(bytes[i] | bytes[i + 1] << 8);
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = units.find(u"\r\n", start)) != std::u16string::npos; start = end + 2)
    lines.push_back(fs::ToUtf8(units.substr(start, end - start)));
  if (start < units.size()) lines.push_back(fs::ToUtf8(units.substr(start)));
  return lines;
}

}  // namespace skingen_test
