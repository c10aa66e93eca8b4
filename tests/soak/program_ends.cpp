/*
 * Look compares the handles in held_ with the process table: it first tells and drops the programs
 * that have ended, then opens handles on the newcomers. The order matters, because a pid in use
 * again must leave held_ before its new owner can be taken up. KilledBySoak has to come before the
 * Look that finds the end, as its mark decides between EndedBySoak and Crashed.
 */
#include "tests/soak/program_ends.h"

#include "platform/fs/utf.h"
#include "platform/kernel/process.h"

namespace soak {

ProgramEnd ClassifyProgramEnd(const std::string& image, std::uint32_t exitCode, bool killedBySoak) {
  // Signal n shows as 128 + n, so SIGKILL (9) gives 137; the soak's mark counts only in this
  // range.
  if (exitCode >= 128 && exitCode < 128 + 65) return killedBySoak ? ProgramEnd::EndedBySoak : ProgramEnd::Crashed;
  if (exitCode == 0 && image == "Demo.exe") return ProgramEnd::DemoOwnEnd;
  return ProgramEnd::Exited;
}

const char* ProgramEndName(ProgramEnd end) {
  switch (end) {
    case ProgramEnd::DemoOwnEnd: return "Demo's own end";
    case ProgramEnd::Exited: return "ended";
    case ProgramEnd::Crashed: return "crashed";
    case ProgramEnd::EndedBySoak: return "ended by the soak";
  }
  return "?";
}

ProgramWatch::~ProgramWatch() {
  for (const auto& [pid, held] : held_) kernel::CloseHandle(held.handle);
}

std::vector<EndedProgram> ProgramWatch::Look() {
  std::vector<EndedProgram> ended;
  for (auto it = held_.begin(); it != held_.end();) {
    std::uint32_t code = kernel::kStillActive;
    const bool known = kernel::GetExitCode(it->second.handle, &code);
    if (known && code == kernel::kStillActive) {
      ++it;
      continue;
    }
    // The mark goes with the process, so a later program under the same pid is not taken for one
    // the soak killed.
    const bool killed = killed_.erase(it->first) > 0;
    if (known) ended.push_back({it->first, it->second.image, code, ClassifyProgramEnd(it->second.image, code, killed)});
    kernel::CloseHandle(it->second.handle);
    it = held_.erase(it);
  }
  std::vector<kernel::ProcessEntry> running;
  if (!kernel::SnapshotProcesses(&running)) return ended;
  for (const kernel::ProcessEntry& entry : running) {
    if (held_.count(entry.processId)) continue;
    const kernel::Handle handle = kernel::OpenProcess(entry.processId);
    if (handle != kernel::kNoHandle) held_[entry.processId] = {handle, fs::ToUtf8(entry.image)};
  }
  return ended;
}

void ProgramWatch::Forget() {
  held_.clear();
  killed_.clear();
}

}  // namespace soak
