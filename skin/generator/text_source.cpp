/*
 * Turns the lines of a language source into LANGUAGE records ready to be written. ReadTextSource
 * loads the lines from disk and hands them to ParseTextSource, which carries the current font from
 * line to line and builds one record per entry. LanguageFileLines then only puts the section
 * markers around records that have been checked. A bad line is noted and passed over so that the
 * rest is still checked, but a single fault withholds the whole source.
 */
#include "skin/generator/text_source.h"

#include <filesystem>
#include <map>

#include "skin/generator/name_rules.h"
#include "skin/generator/record_check.h"

namespace skingen {
namespace {

// The text as the file writes it: every space a "_".
std::string FileText(std::string_view text) {
  std::string written(text);
  for (char& c : written)
    if (c == ' ') c = '_';
  return written;
}

}  // namespace

std::optional<TextSource> ParseTextSource(const std::string& path, const std::vector<SourceLine>& lines,
                                          FaultList& faults) {
  TextSource source;
  source.path = path;
  source.stem = std::filesystem::path(path).stem().string();
  const size_t faultsBefore = faults.Count();
  std::string font;
  // The line on which each id first appeared, for naming it when the id comes again.
  std::map<std::string, int> idLines;
  for (const SourceLine& line : lines) {
    const SourcePlace at{path, line.number};
    std::string_view text = Trimmed(line.text);
    std::vector<std::string_view> words = SplitWords(text);
    // The word is taken before ids are looked at, so "font" cannot serve as a text id. A refused
    // font line leaves the face before it in force.
    if (words[0] == "font") {
      if (words.size() != 2) {
        faults.Add(at, "font takes one face name, for example \"font Tahoma\"");
      } else if (std::string why = NameFault("font", words[1]); !why.empty()) {
        faults.Add(at, why);
      } else {
        font = std::string(words[1]);
      }
      continue;
    }
    const std::string id(words[0]);
    if (std::string why = NameFault("text id", id); !why.empty()) {
      faults.Add(at, why);
      continue;
    }
    if (words.size() == 1) {
      faults.Add(at, "text id " + id + " has no text; \"@\" stands for an empty text");
      continue;
    }
    if (font.empty()) {
      faults.Add(at, "no font line before the first entry");
      continue;
    }
    // The trimmed line starts with the id, so what follows the id's length is the text: "MainMenu
    // Main menu" leaves "Main menu", with the spaces inside it kept.
    std::string_view value = Trimmed(text.substr(words[0].size()));
    // A text in double quotes keeps the spaces at its ends (a suffix such as " - Phonebook").
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    // Looked for before FileText runs, because afterwards a typed "_" could not be told from a
    // space.
    if (value.find('_') != std::string_view::npos) {
      faults.Add(at, "\"_\" in a text shows as a space on the unit; write the space itself");
      continue;
    }
    // emplace leaves an id that is already there untouched, so the fault can name the line of its
    // first use.
    if (auto [it, first] = idLines.emplace(id, line.number); !first) {
      faults.Add(at, "text id " + id + " again (first at line " + std::to_string(it->second) +
                         "): the programs find a text by the first entry of its id");
      continue;
    }
    std::string record = "<Type=LANGUAGE TextId=" + id + " TextFont=" + font + " Text=" + FileText(value) + "/>";
    std::string why;
    // The finished record is checked, not the text alone, so the id, the font and the markup count
    // towards its length limit.
    if (!CheckRecordLine(record, &why)) {
      faults.Add(at, why);
      continue;
    }
    source.entries.push_back({line.number, id, std::move(record)});
  }
  // Compares with the count at the start, so faults the caller collected from other files do not
  // refuse this one.
  if (faults.Count() != faultsBefore) return std::nullopt;
  return source;
}

std::optional<TextSource> ReadTextSource(const std::string& path, FaultList& faults) {
  auto lines = ReadSourceLines(path, faults);
  if (!lines) return std::nullopt;
  return ParseTextSource(path, *lines, faults);
}

// A source without entries still gives the two markers.
std::vector<std::string> LanguageFileLines(const TextSource& source) {
  std::vector<std::string> lines;
  lines.reserve(source.entries.size() + 2);
  lines.emplace_back("<START/>");
  for (const auto& entry : source.entries) lines.push_back(entry.record);
  lines.emplace_back("<END/>");
  return lines;
}

}  // namespace skingen
