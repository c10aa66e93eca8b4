#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/fs/registry_tree.h"

namespace fs {

// The registry file is UTF-8 text, one item a line:
//   # a comment
//   [HARDWARE\DEVICEMAP\TOUCH]                  a key, by its path below HKEY_LOCAL_MACHINE
//   "CalibrationData" = string "1234,567,..."   a value of the key above it
//   "Count" = dword 0x0000002A                  (decimal is read too)
//   "Table" = binary 01 02 fe                   (hex bytes, spaces between them optional)
// In quoted text \" \\ \n \r \t stand for themselves and \uXXXX for one UTF-16 unit (controls and
// unpaired surrogates are written so); every other character stands as it is.

struct ParsedRegistry {
  RegistryTree tree;                  // every key and value that reads soundly
  std::vector<std::string> problems;  // "line 7: ...": each line left out, and why
};

// Reads what is sound of a registry file; a damaged line is left out and named in `problems`, the
// values under a damaged key line with it.
ParsedRegistry ParseRegistryText(std::string_view text);

std::string FormatRegistryText(const RegistryTree& tree);

}  // namespace fs
