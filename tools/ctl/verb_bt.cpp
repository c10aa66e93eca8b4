#include <string>

#include "sim/btmodule/control_client.h"
#include "tools/ctl/verbs.h"

namespace ctl {

// Passes the request to the Bluetooth module simulator as it stands and prints its answer: the
// lines it received ("lines"), then its final word.
int VerbBt(const Args& args, std::FILE* out) {
  if (args.empty()) {
    std::fprintf(stderr, "usage: unit-ctl bt %s\n", std::string(sim::btmodule::kControlUsage).c_str());
    return 2;
  }
  std::string request;
  for (const std::string& arg : args) request += (request.empty() ? "" : " ") + arg;
  const sim::btmodule::ControlResult answer = sim::btmodule::SendControlRequest(request);
  for (const std::string& line : answer.lines) std::fprintf(out, "%s\n", line.c_str());
  if (!answer.ok) {
    std::fprintf(stderr, "unit-ctl: the Bluetooth module: %s\n", answer.text.c_str());
    return 1;
  }
  std::fprintf(out, "%s\n", answer.text.c_str());
  return 0;
}

}  // namespace ctl
