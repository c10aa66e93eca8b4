/*
 * Collects faults in the order they are found and turns each into one line of text for the build's
 * output.
 */
#include "skin/generator/source_fault.h"

namespace skingen {

void FaultList::Add(SourcePlace place, std::string message) {
  faults_.push_back({std::move(place), std::move(message)});
}

std::string FormatFault(const SourceFault& fault) {
  std::string text = fault.place.file;
  if (fault.place.line > 0) text += ":" + std::to_string(fault.place.line);
  return text + ": " + fault.message;
}

}  // namespace skingen
