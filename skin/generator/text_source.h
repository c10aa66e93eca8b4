#pragma once
// A language text source: the texts of one program in one language, one entry a line.
//
//   font Tahoma            the font face of the entries that follow (TextFont)
//   MainMenu  Main menu    a text id, then the text to the end of the line
//   Blank     @            "@" is an empty text
//
// Spaces become "_" in the file, which the programs show as spaces again; the file NAME.txt
// becomes NAME.inf with one section: START, a LANGUAGE record per entry, END.
#include <optional>
#include <string>
#include <vector>

#include "skin/generator/source_fault.h"
#include "skin/generator/source_lines.h"

namespace skingen {

struct TextEntryLine {
  int line = 0;
  std::string id;
  std::string record;  // the LANGUAGE record as the file holds it
};

struct TextSource {
  std::string path;
  std::string stem;  // the file name without ".txt": the .inf's name without ".inf"
  std::vector<TextEntryLine> entries;
};

// Reads and checks every line; nothing when a line has a fault (all are listed).
std::optional<TextSource> ReadTextSource(const std::string& path, FaultList& faults);
std::optional<TextSource> ParseTextSource(const std::string& path, const std::vector<SourceLine>& lines,
                                          FaultList& faults);

// The lines of the language file: <START/>, the records, <END/>.
std::vector<std::string> LanguageFileLines(const TextSource& source);

}  // namespace skingen
