/*
 * Writes debug lines, each with the unit time and program name in front, to unit.log in the unit
 * root, or to standard error when there is no root or the log does not open. DebugOutput converts
 * to UTF-8 first; both entry points end in WriteLine. logLock guards the name and the open log.
 */
#include "platform/kernel/debug_log.h"

#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cstdint>
#include <mutex>

#include "platform/fs/unique_fd.h"
#include "platform/fs/unit_root.h"
#include "platform/fs/utf.h"
#include "platform/kernel/clock.h"

namespace kernel {
namespace {

std::mutex logLock;
std::string programName;  // empty: taken from the executable
std::string openRoot;     // the root whose log `logFile` appends to
fs::UniqueFd logFile;

std::string DefaultProgramName() {
  std::string name = program_invocation_short_name;
  constexpr std::string_view kExe = ".exe";
  // Strictly longer, so a program called just ".exe" keeps its name, while "Tool.EXE" becomes
  // "Tool".
  if (name.size() > kExe.size()) {
    std::string tail = name.substr(name.size() - kExe.size());
    for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (tail == kExe) name.resize(name.size() - kExe.size());
  }
  return name;
}

void WriteLine(std::string_view text) {
  const std::string& root = fs::UnitRoot();
  // Built before logLock is taken, because ProgramName locks it too. Without a root the time is 0,
  // since asking the clock would try to attach and set the last error.
  const std::string line = FormatDebugLine(root.empty() ? 0 : UnitMilliseconds(), ProgramName(), text) + "\n";
  std::lock_guard<std::mutex> guard(logLock);
  int fd = STDERR_FILENO;
  if (!root.empty()) {
    // Opens again when the root has changed, and also after a failed open, so a later line may
    // still reach the log.
    if (openRoot != root || !logFile) {
      logFile = fs::UniqueFd(::open((root + "/unit.log").c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644));
      openRoot = root;
    }
    if (logFile) fd = logFile.get();
  }
  // O_APPEND makes the one write land whole at the end, whoever else writes.
  ssize_t written;
  do {
    written = ::write(fd, line.data(), line.size());
  } while (written < 0 && errno == EINTR);
}

}  // namespace

std::string FormatDebugLine(std::uint64_t milliseconds, std::string_view program, std::string_view text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
  std::string line = std::to_string(milliseconds);
  line += ' ';
  line += program;
  line += ": ";
  line += text;
  return line;
}

void DebugOutput(std::u16string_view text) { WriteLine(fs::ToUtf8(text)); }
void DebugPrint(std::string_view text) { WriteLine(text); }

void SetProgramName(std::string_view name) {
  std::lock_guard<std::mutex> guard(logLock);
  programName = name;
}

std::string ProgramName() {
  {
    std::lock_guard<std::mutex> guard(logLock);
    // An empty name counts as unset, so SetProgramName("") brings the executable's name back.
    if (!programName.empty()) return programName;
  }
  return DefaultProgramName();
}

}  // namespace kernel
