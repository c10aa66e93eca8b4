/*
 * Appends lines to files through a descriptor and reads them back through a stream.
 */
#include "platform/devices/line_file.h"

#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

#include <fstream>

namespace devices {

bool LineFile::Open(const std::string& path, bool fresh) {
  // With O_APPEND the system moves to the file's end at each write, so several writers do not
  // overwrite each other.
  const int flags = O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | (fresh ? O_TRUNC : 0);
  file_ = fs::UniqueFd(::open(path.c_str(), flags, 0644));
  return static_cast<bool>(file_);
}

bool LineFile::Append(std::string_view line) {
  if (!file_) return false;
  // The line end is joined on first so that both go out in one write.
  std::string whole(line);
  whole += '\n';
  ssize_t written;
  do {
    written = ::write(file_.get(), whole.data(), whole.size());
  } while (written < 0 && errno == EINTR);
  return written == static_cast<ssize_t>(whole.size());
}

bool AppendLine(const std::string& path, std::string_view line) {
  LineFile file;
  return file.Open(path, false) && file.Append(line);
}

std::vector<std::string> ReadLines(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace devices
