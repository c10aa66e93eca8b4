#pragma once
// Faults found in the sample skin's sources, each with the file and line it stands on, so that the
// build names the line to fix.
#include <string>
#include <vector>

namespace skingen {

struct SourcePlace {
  std::string file;  // the path as the generator opened it
  int line = 0;      // 1 for the first line; 0 for the file as a whole
};

struct SourceFault {
  SourcePlace place;
  std::string message;
};

class FaultList {
 public:
  void Add(SourcePlace place, std::string message);
  bool Empty() const { return faults_.empty(); }
  size_t Count() const { return faults_.size(); }
  const std::vector<SourceFault>& All() const { return faults_; }

 private:
  std::vector<SourceFault> faults_;
};

// "file:line: message", or "file: message" for a fault of the whole file.
std::string FormatFault(const SourceFault& fault);

}  // namespace skingen
