#pragma once
// The unit's record files: one entry per line, each line appended in one write, so that the lines
// of several processes never interleave.
#include <string>
#include <string_view>
#include <vector>

#include "platform/fs/unique_fd.h"

namespace devices {

class LineFile {
 public:
  // Opens the file for appending; `fresh` empties it first. False when it cannot be opened.
  bool Open(const std::string& path, bool fresh);
  // Appends `line` and a line end; false when the write failed or the file is not open.
  bool Append(std::string_view line);

 private:
  fs::UniqueFd file_;
};

// Appends one line to the file at `path`, creating it when missing.
bool AppendLine(const std::string& path, std::string_view line);

// The file's lines without their line ends; none when it is missing.
std::vector<std::string> ReadLines(const std::string& path);

}  // namespace devices
