/*
 * Reads a folder of language texts in three stages, each of which must pass before the next
 * begins. First set.txt is parsed into a capacity and a list of languages; then the files it names
 * are matched with those in the folder and read; last, the files are compared with the first one
 * and with the capacity. Within a stage the checks go on after a fault, so one run lists as many
 * as it can. A stage has failed when the fault count has grown since it began, so faults already
 * in the caller's list do no harm.
 */
#include "skin/generator/text_set.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <set>

#include "skin/generator/name_rules.h"
#include "skin/generator/source_lines.h"

namespace skingen {
namespace {

// The whole word must be a number: from_chars stops at the first character it cannot use, so "12x"
// is caught by comparing the end. A value too large for long comes back as an error, and the range
// is checked last.
std::optional<long> ReadNumber(std::string_view word, long low, long high) {
  long value = 0;
  auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (error != std::errc() || end != word.data() + word.size() || value < low || value > high) return std::nullopt;
  return value;
}

bool ReadSetLines(const std::string& setPath, TextSet& set, FaultList& faults) {
  auto lines = ReadSourceLines(setPath, faults);
  if (!lines) return false;
  const size_t faultsBefore = faults.Count();
  std::set<int> indexes;
  for (const SourceLine& line : *lines) {
    const SourcePlace at{setPath, line.number};
    std::vector<std::string_view> words = SplitWords(line.text);
    // Taking the first word relies on each source line holding at least one; blank lines must be
    // gone by now.
    if (words[0] == "capacity") {
      auto capacity = words.size() == 2 ? ReadNumber(words[1], 1, 100000) : std::nullopt;
      if (!capacity)
        faults.Add(at, "capacity takes the number of entries the program keeps");
      else
        set.capacity = static_cast<size_t>(*capacity);
    } else if (words[0] == "language") {
      auto index = words.size() == 4 ? ReadNumber(words[1], 0, 255) : std::nullopt;
      if (!index) {
        faults.Add(at, "language takes INDEX NAME FILE, for example \"language 0 English Setting_homeTxtEN\"");
      } else if (std::string why = NameFault("file name", words[3]); !why.empty()) {
        faults.Add(at, why);
      } else if (!indexes.insert(static_cast<int>(*index)).second) {
        faults.Add(at, "language index " + std::to_string(*index) + " again");
      } else {
        set.languages.push_back({line.number, static_cast<int>(*index), std::string(words[2]), std::string(words[3])});
      }
    } else {
      faults.Add(at, "neither capacity nor language: \"" + line.text + "\"");
    }
  }
  // ReadNumber takes no capacity below 1, so 0 here means that no valid one was read.
  if (set.capacity == 0) faults.Add({setPath, 0}, "no capacity line");
  if (set.languages.empty()) faults.Add({setPath, 0}, "no language line");
  return faults.Count() == faultsBefore;
}

// Every source of the folder but set.txt, by stem.
std::set<std::string> SourceStems(const std::string& folder) {
  std::set<std::string> stems;
  std::error_code error;
  // With the error code, a folder that cannot be opened gives an empty range instead of an
  // exception; the files named in set.txt are then reported as missing.
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const auto& path = entry.path();
    if (entry.is_regular_file(error) && path.extension() == ".txt" && path.filename() != kTextSetFile)
      stems.insert(path.stem().string());
  }
  return stems;
}

// The same ids in the same order as the reference file.
void CheckSameIds(const TextSource& reference, const TextSource& file, FaultList& faults) {
  const std::string referenceName = std::filesystem::path(reference.path).filename().string();
  const size_t common = std::min(reference.entries.size(), file.entries.size());
  for (size_t i = 0; i < common; ++i) {
    // Only the first difference is reported, since one id left out or added shifts all that
    // follow. For FM, AM against AM, FM the fault is at entry 0 and entry 1 is not mentioned.
    if (reference.entries[i].id == file.entries[i].id) continue;
    faults.Add({file.path, file.entries[i].line},
               "entry " + std::to_string(i) + " is " + file.entries[i].id + " here but " + reference.entries[i].id +
                   " in " + referenceName +
                   ": every language lists the same ids in the same order, since the "
                   "programs also take texts by entry number");
    return;
  }
  // Reached only when the shared part agrees, so a difference in length is a matter of entries
  // missing or added at the end.
  if (reference.entries.size() != file.entries.size())
    faults.Add({file.path, 0}, "holds " + std::to_string(file.entries.size()) + " entries, " + referenceName + " " +
                                   std::to_string(reference.entries.size()) +
                                   ": a language with fewer entries would show the tail of the one before it");
}

}  // namespace

std::optional<TextSet> ReadTextSet(const std::string& folder, FaultList& faults) {
  TextSet set;
  set.folder = folder;
  const std::string setPath = (std::filesystem::path(folder) / kTextSetFile).string();
  if (!ReadSetLines(setPath, set, faults)) return std::nullopt;

  const size_t faultsBefore = faults.Count();
  std::set<std::string> stems = SourceStems(folder);
  std::set<std::string> named;
  for (const auto& choice : set.languages) {
    // Languages may share a file. The later ones are passed over here, so the file is read once
    // and its faults are listed once. The stem is recorded before the file is looked for, so a
    // missing file is also reported just once, at the first line that names it.
    if (!named.insert(choice.stem).second) continue;
    if (!stems.contains(choice.stem)) {
      faults.Add({setPath, choice.line}, "the file " + choice.stem + ".txt of " + choice.language + " is missing");
      continue;
    }
    auto source = ReadTextSource((std::filesystem::path(folder) / (choice.stem + ".txt")).string(), faults);
    if (source) set.files.push_back(std::move(*source));
  }
  // The other direction: a source in the folder that no language names would otherwise go
  // unnoticed.
  for (const auto& stem : stems)
    if (!named.contains(stem))
      faults.Add({(std::filesystem::path(folder) / (stem + ".txt")).string(), 0},
                 "no language line of set.txt names this file");
  if (faults.Count() != faultsBefore) return std::nullopt;  // compare the files only when all of them read
  for (const auto& file : set.files) {
    if (file.entries.size() > set.capacity)
      faults.Add({file.path, file.entries[set.capacity].line},
                 "more entries than the program keeps (" + std::to_string(set.capacity) + ")");
    // The first file is the reference for the others; comparing addresses skips comparing it with
    // itself.
    if (&file != &set.files.front()) CheckSameIds(set.files.front(), file, faults);
  }
  if (faults.Count() != faultsBefore) return std::nullopt;
  return set;
}

}  // namespace skingen
