/*
 * Keeps the text file through which the unit's processes share added fonts. Nothing is cached:
 * each read opens the file afresh, and adding an entry reads the list back, compares the host
 * files and only then appends a line.
 */
#include "platform/pixbase/font_list.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/fs/path.h"
#include "platform/fs/unit_layout.h"
#include "platform/fs/utf.h"
#include "platform/pixbase/pixbase_log.h"

namespace pixbase {

std::string UnitFontListPath() { return fs::RunFilePath("fonts.list"); }

std::vector<std::string> ReadUnitFontList() {
  std::vector<std::string> entries;
  const std::string path = UnitFontListPath();
  if (path.empty()) return entries;
  std::ifstream in(path, std::ios::binary);
  if (!in) return entries;
  std::stringstream content;
  content << in.rdbuf();
  const std::string text = content.str();
  std::size_t start = 0;
  // "a\r\nb\nc" gives "a" and "b"; no line end follows "c", so the loop stops before it.
  for (std::size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) entries.push_back(std::move(line));
    start = end + 1;
  }
  return entries;
}

bool AppendUnitFontList(std::string_view entry) {
  // A line break inside an entry would be read back as two entries.
  if (entry.empty() || entry.find('\n') != std::string_view::npos) {
    LogLine("font list: bad entry");
    return false;
  }
  const std::string path = UnitFontListPath();
  if (path.empty()) {
    LogLine("font list: no unit root, the font stays with this process");
    return false;
  }
  // The unit's paths ignore case, so an entry is there already when it names the same file.
  const auto host = FontFileHostPath(entry);
  for (const std::string& known : ReadUnitFontList()) {
    // Equal text matches even when the path names no host file. Testing `host` first keeps two
    // paths that both resolve to nothing from counting as the same file.
    if (known == entry || (host && FontFileHostPath(known) == host)) return true;
  }
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) {
    LogLine("font list: cannot open " + path);
    return false;
  }
  std::string line(entry);
  line += '\n';
  const ssize_t written = ::write(fd, line.data(), line.size());
  ::close(fd);
  // A short count is reported as failure just as -1 is.
  if (written != static_cast<ssize_t>(line.size())) {
    LogLine("font list: cannot write " + path);
    return false;
  }
  return true;
}

std::optional<std::string> FontFileHostPath(std::string_view pathUtf8) {
  if (pathUtf8.empty()) return std::nullopt;
  if (pathUtf8.front() == '\\') return fs::ToHostPath(fs::ToUtf16(pathUtf8));
  std::error_code error;
  // A relative path is taken from the process's current directory. The file is not looked for, so
  // a result does not mean that it exists.
  const auto absolute = std::filesystem::absolute(std::filesystem::path(pathUtf8), error);
  if (error) return std::nullopt;
  return absolute.string();
}

}  // namespace pixbase
