/*
 * Turns the lines of a layout source into a LayoutSource. ParseLayoutSource sorts them by their
 * first character: a line starting with "<" goes to CheckRecordLine, anything else to
 * ReadDirective. The directive readers return an empty string on success and otherwise the fault's
 * message, which the parser files under the line's number. A bad line does not stop the parsing,
 * so one run lists the faults of all lines, and the layout is returned only if none was added.
 */
#include "skin/generator/layout_source.h"

#include <charconv>
#include <filesystem>

#include "skin/generator/record_check.h"

namespace skingen {
namespace {

// The whole word must be digits: "6x" stops at the x, and an empty, signed or too large number
// fails, so each gives nothing.
std::optional<size_t> ReadCount(std::string_view word) {
  size_t value = 0;
  auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (error != std::errc() || end != word.data() + word.size()) return std::nullopt;
  return value;
}

// "limit TYPE COUNT [section N]".
std::string ReadLimit(const std::vector<std::string_view>& words, int line, LayoutSource& layout) {
  const std::string usage = "limit takes TYPE COUNT [section N], for example \"limit IMAGE 6\"";
  if (words.size() != 3 && words.size() != 5) return usage;
  const RecordRule* rule = FindRecordRule("Type=" + std::string(words[1]));
  if (rule == nullptr || rule->type == RecordType::Language)
    return "limit names no record type of a layout: \"" + std::string(words[1]) + "\"";
  auto count = ReadCount(words[2]);
  if (!count) return usage;
  TypeLimit limit{line, rule->type, *count, 0};
  if (words.size() == 5) {
    auto section = ReadCount(words[4]);
    // Zero is refused because TypeLimit keeps 0 for "every section", and the upper bound is tested
    // before the value is narrowed to int.
    if (words[3] != "section" || !section || *section == 0 || *section > 1000) return usage;
    limit.section = static_cast<int>(*section);
  }
  layout.limits.push_back(limit);
  return {};
}

std::string ReadDirective(std::string_view text, int line, LayoutSource& layout) {
  // words[0] is read untested, so the text must hold at least one word.
  std::vector<std::string_view> words = SplitWords(text);
  if (words[0] == "uses") {
    if (words.size() < 2) return "uses names at least one image pack";
    if (layout.usesLine != 0) return "a second uses line; name every pack on one";
    layout.usesLine = line;
    for (size_t i = 1; i < words.size(); ++i) layout.packs.emplace_back(words[i]);
    return {};
  }
  if (words[0] == "limit") return ReadLimit(words, line, layout);
  return "neither a record \"<.../>\" nor a directive (uses, limit): \"" + std::string(text) + "\"";
}

}  // namespace

std::optional<LayoutSource> ParseLayoutSource(const std::string& path, const std::vector<SourceLine>& lines,
                                              FaultList& faults) {
  LayoutSource layout;
  layout.path = path;
  layout.outputName = std::filesystem::path(path).stem().string() + ".inf";
  // The list may already hold faults of other sources, so only an increase counts against this
  // layout.
  const size_t faultsBefore = faults.Count();
  for (const SourceLine& line : lines) {
    std::string_view text = Trimmed(line.text);
    if (!text.starts_with('<')) {
      if (std::string why = ReadDirective(text, line.number, layout); !why.empty())
        faults.Add({path, line.number}, why);
      continue;
    }
    std::string why;
    auto record = CheckRecordLine(text, &why);
    if (!record) {
      faults.Add({path, line.number}, why);
      continue;
    }
    layout.records.push_back({line.number, std::string(text), std::move(*record)});
  }
  if (faults.Count() != faultsBefore) return std::nullopt;
  return layout;
}

std::optional<LayoutSource> ReadLayoutSource(const std::string& path, FaultList& faults) {
  auto lines = ReadSourceLines(path, faults);
  if (!lines) return std::nullopt;
  return ParseLayoutSource(path, *lines, faults);
}

}  // namespace skingen
