#pragma once
// A layout source: the records of one skin layout file (.inf), one record per line exactly as the
// file will hold it, with two kinds of directive for the generator:
//
//   uses PACK [PACK ...]            the image packs whose images the records draw; every image name
//                                   of the records must be one of theirs
//   limit TYPE COUNT [section N]    the program keeps at most COUNT records of Type=TYPE in a section
//                                   (in section N only, or in every section)
//
// The file layouts/NAME.txt becomes NAME.inf.
#include <optional>
#include <string>
#include <vector>

#include "skin/generator/record_syntax.h"
#include "skin/generator/source_fault.h"
#include "skin/generator/source_lines.h"

namespace skingen {

struct RecordLine {
  int line = 0;
  std::string text;  // the record as the file holds it
  Record record;
};

struct TypeLimit {
  int line = 0;
  RecordType type = RecordType::Image;
  size_t count = 0;
  int section = 0;  // 1 for the first section; 0 for every section
};

struct LayoutSource {
  std::string path;
  std::string outputName;  // "bg.inf"
  int usesLine = 0;        // 0 when the source has no uses directive
  std::vector<std::string> packs;
  std::vector<TypeLimit> limits;
  std::vector<RecordLine> records;
};

// Reads and checks every line of a layout source; nothing when a line has a fault (all are listed).
std::optional<LayoutSource> ReadLayoutSource(const std::string& path, FaultList& faults);
std::optional<LayoutSource> ParseLayoutSource(const std::string& path, const std::vector<SourceLine>& lines,
                                              FaultList& faults);

}  // namespace skingen
