/*
 * Cuts a source file into numbered lines and drops remarks and blank lines. SplitSourceLines does
 * this on text in memory; ReadSourceLines only adds reading the file, up to a size limit. The
 * lines returned own their text, while Trimmed and SplitWords return views into the caller's text,
 * which must outlive them.
 */
#include "skin/generator/source_lines.h"

#include "platform/fs/file_read.h"
#include "platform/fs/utf.h"

namespace skingen {
namespace {

// Far more than any source of the skin holds; a larger file is a mistake.
constexpr size_t kMaxSourceBytes = 4u << 20;

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

std::vector<std::string_view> SplitWords(std::string_view text) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && IsBlank(text[i])) ++i;
    size_t start = i;
    while (i < text.size() && !IsBlank(text[i])) ++i;
    // Blanks at the end of the text leave nothing after them; the test keeps that from becoming an
    // empty word.
    if (i > start) words.push_back(text.substr(start, i - start));
  }
  return words;
}

std::optional<std::vector<SourceLine>> SplitSourceLines(const std::string& path, std::string_view content,
                                                        FaultList& faults) {
  // Left in, the mark would hide a "#" at the start of the first line.
  if (content.starts_with(kUtf8ByteOrderMark)) content.remove_prefix(kUtf8ByteOrderMark.size());
  std::vector<SourceLine> lines;
  bool readable = true;
  int number = 0;
  while (!content.empty()) {
    // Counted before any line is dropped, so the numbers match the file.
    ++number;
    size_t end = content.find('\n');
    std::string_view line = content.substr(0, end);
    // The last line may have no line end; then all that remains is taken.
    content.remove_prefix(end == std::string_view::npos ? content.size() : end + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (!fs::IsValidUtf8(line)) {
      faults.Add({path, number}, "the line is not UTF-8");
      // The loop goes on, so every malformed line gets its fault in one run.
      readable = false;
      continue;
    }
    std::string_view kept = Trimmed(line);
    if (kept.empty() || kept.front() == '#') continue;
    // The line is stored untrimmed, with its leading and trailing blanks.
    lines.push_back({number, std::string(line)});
  }
  if (!readable) return std::nullopt;
  return lines;
}

std::optional<std::vector<SourceLine>> ReadSourceLines(const std::string& path, FaultList& faults) {
  auto bytes = fs::ReadWholeFile(path, kMaxSourceBytes);
  if (!bytes) {
    faults.Add({path, 0}, "cannot read the file");
    return std::nullopt;
  }
  return SplitSourceLines(path, std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), faults);
}

}  // namespace skingen
