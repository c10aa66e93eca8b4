/*
 * Prints one line per window, naming the program that owns it. The process list is taken first and
 * turned into a map from process id to image name, which each window's owner is then looked up in.
 */
#include <map>

#include "platform/fs/utf.h"
#include "platform/kernel/process.h"
#include "platform/win/window.h"
#include "tools/ctl/verbs.h"

namespace ctl {

int VerbWindows(const Args& args, std::FILE* out) {
  if (!args.empty()) {
    std::fprintf(stderr, "usage: unit-ctl windows\n");
    return 2;
  }
  std::vector<kernel::ProcessEntry> processes;
  kernel::SnapshotProcesses(&processes);
  std::map<std::uint32_t, std::string> programs;
  for (const auto& p : processes) programs[p.processId] = fs::ToUtf8(p.image);
  // Front first: class, title, owner program, shown, enabled, topmost.
  for (const win::WindowInfo& w : win::WindowsInZOrder()) {
    const auto owner = programs.find(w.processId);
    // An owner absent from the process list prints as "pid N"; the temporary strings live until
    // fprintf returns, so their pointers hold.
    std::fprintf(out, "0x%08x class=\"%s\" title=\"%s\" owner=%s shown=%d enabled=%d topmost=%d\n", w.handle,
                 fs::ToUtf8(w.className).c_str(), fs::ToUtf8(w.title).c_str(),
                 owner != programs.end() ? owner->second.c_str() : ("pid " + std::to_string(w.processId)).c_str(),
                 w.shown, w.enabled, w.topmost);
  }
  return 0;
}

}  // namespace ctl
