#pragma once
// Reading the faults a check found, for the expectations of the tests.
#include <string>

#include "skin/generator/source_fault.h"

namespace skingen_test {

// Every fault as "file:line: message", one a line.
inline std::string FaultText(const skingen::FaultList& faults) {
  std::string text;
  for (const auto& fault : faults.All()) text += skingen::FormatFault(fault) + "\n";
  return text;
}

// The line of the first fault whose message holds `part` (0 for a fault of the whole file); -1 when
// no fault does.
inline int LineOfFault(const skingen::FaultList& faults, const std::string& part) {
  for (const auto& fault : faults.All())
    if (fault.message.find(part) != std::string::npos) return fault.place.line;
  return -1;
}

}  // namespace skingen_test
