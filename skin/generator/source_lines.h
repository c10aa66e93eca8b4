#pragma once
// The lines of one source file of the sample skin. Sources are UTF-8 text; a line starting with "#"
// (after spaces) is a remark for the reader of the source and, like an empty line, is not part of
// what the generator writes.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "skin/generator/source_fault.h"

namespace skingen {

struct SourceLine {
  int number = 0;    // 1 for the first line of the file
  std::string text;  // without its line end
};

// The lines of `path` that carry content (remarks and empty lines left out), with their numbers.
// Nothing, with a fault, when the file does not read or a line is not well-formed UTF-8.
std::optional<std::vector<SourceLine>> ReadSourceLines(const std::string& path, FaultList& faults);

// The same for text already in memory, named `path` in faults (the file reader and tests use it).
std::optional<std::vector<SourceLine>> SplitSourceLines(const std::string& path, std::string_view content,
                                                        FaultList& faults);

// The text without spaces and tabs at either end.
std::string_view Trimmed(std::string_view text);

// The words of a line, split at runs of spaces and tabs.
std::vector<std::string_view> SplitWords(std::string_view text);

}  // namespace skingen
