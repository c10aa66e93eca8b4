#include <filesystem>
#include <string>

#include "sim/camera/camera_client.h"
#include "tools/ctl/verbs.h"

namespace ctl {

// Passes the request to the camera simulator: a picture file is named by its absolute path, as the
// simulator runs in a folder of its own.
int VerbCamera(const Args& args, std::FILE* out) {
  Args words = args;
  if (words.size() == 3 && words[0] == "picture" && words[2] != "test") {
    words[2] = std::filesystem::absolute(words[2]).string();
  }
  std::string request = words.empty() ? "state" : "";
  for (const std::string& word : words) request += (request.empty() ? "" : " ") + word;
  const sim::mcu::ControlAnswer answer = sim::camera::SendCameraRequest(request);
  for (const std::string& line : answer.lines) std::fprintf(out, "%s\n", line.c_str());
  if (!answer.ok) {
    std::fprintf(stderr, "unit-ctl: the camera: %s\n", answer.text.c_str());
    return 1;
  }
  if (!answer.text.empty() && request != "state" && request != "requests") std::fprintf(out, "%s\n", answer.text.c_str());
  return 0;
}

}  // namespace ctl
