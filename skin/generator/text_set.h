#pragma once
// A program's language texts: a folder texts/PROGRAM/ with one source per language file and a
// set.txt that says how many entries the program keeps and which file each language index reads:
//
//   capacity 206
//   language 0 English Setting_homeTxtEN
//   language 7 Arabic  Setting_homeTxtEN      an index may share another's file
//
// Every file lists the same text ids in the same order (the programs also take texts by entry
// number), at most `capacity` of them; every source in the folder is named in set.txt and every
// file set.txt names exists.
#include <optional>
#include <string>
#include <vector>

#include "skin/generator/source_fault.h"
#include "skin/generator/text_source.h"

namespace skingen {

struct LanguageChoice {
  int line = 0;
  int index = 0;
  std::string language;
  std::string stem;
};

struct TextSet {
  std::string folder;
  size_t capacity = 0;
  std::vector<LanguageChoice> languages;
  std::vector<TextSource> files;  // one per distinct file, in the order set.txt first names them
};

inline constexpr const char* kTextSetFile = "set.txt";

std::optional<TextSet> ReadTextSet(const std::string& folder, FaultList& faults);

}  // namespace skingen
