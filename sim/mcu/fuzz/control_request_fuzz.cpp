// Any bytes read as a control request: no crash, and a frame request always makes a record.
#include <cstdlib>
#include <string>

#include "sim/mcu/control_protocol.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
  std::string problem;
  const auto request =
      sim::mcu::ParseControlRequest(std::string_view(reinterpret_cast<const char*>(data), size), &problem);
  if (!request && problem.empty()) std::abort();
  if (request) {
    if (const auto* frame = std::get_if<sim::mcu::FrameRequest>(&*request)) {
      if (!sim::mcu::RecordFromModeCodeOn(frame->fromModeCode)) std::abort();
    }
  }
  return 0;
}
