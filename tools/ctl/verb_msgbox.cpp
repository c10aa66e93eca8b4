/*
 * Lists the open message boxes, one line each, or closes one; a list with no box open prints
 * nothing and still returns 0.
 */
#include "platform/fs/utf.h"
#include "platform/win/message_box.h"
#include "tools/ctl/verbs.h"

namespace ctl {

int VerbMsgbox(const Args& args, std::FILE* out) {
  if (args.size() == 1 && args[0] == "list") {
    for (const win::OpenMessageBox& box : win::OpenMessageBoxes()) {
      std::fprintf(out, "0x%08x pid %u \"%s\": %s\n", box.box, box.processId, fs::ToUtf8(box.caption).c_str(),
                   fs::ToUtf8(box.text).c_str());
    }
    return 0;
  }
  if (args.size() != 1 || args[0] != "close") {
    std::fprintf(stderr, "usage: unit-ctl msgbox close|list\n");
    return 2;
  }
  // No handle is given here, so which box closes is left to the call; false becomes exit code 1.
  if (!win::CloseMessageBox(win::kNoWindow)) {
    std::fprintf(stderr, "unit-ctl: no message box is open\n");
    return 1;
  }
  std::fprintf(out, "message box closed\n");
  return 0;
}

}  // namespace ctl
