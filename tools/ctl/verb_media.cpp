#include <string>

#include "platform/devices/media_board_client.h"
#include "tools/ctl/verbs.h"

namespace ctl {

// Passes `media ...` to the media board simulator in its own words (sim/mediaboard/board_control.h)
// and prints its answer.
int VerbMedia(const Args& args, std::FILE* out) {
  if (args.empty()) {
    std::fprintf(stderr,
                 "usage: unit-ctl media usb|sd insert|remove | ipod on|off | ipod control N | ipod audiobook K |"
                 " root [NAME] | state\n");
    return 2;
  }
  std::string request;
  for (const std::string& arg : args) request += (request.empty() ? "" : " ") + arg;
  const devices::BoardReply reply = devices::SendBoardRequest(request);
  if (!reply.ok) {
    std::fprintf(stderr, "unit-ctl: the media board: %s\n", reply.text.c_str());
    return 1;
  }
  if (!reply.text.empty()) std::fprintf(out, "%s\n", reply.text.c_str());
  return 0;
}

}  // namespace ctl
