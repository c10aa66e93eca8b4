#include "platform/fs/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

#include "platform/fs/path.h"
#include "platform/fs/unique_fd.h"

namespace fs {
namespace {

constexpr std::string_view kTemporarySuffix = ".unit-tmp";
// Keeps temporary names inside the host's 255-byte limit however long the real name is.
constexpr size_t kMaxBaseInTemporaryName = 160;

// ".<name>.<pid>-<count>.unit-tmp": unique among the unit's writers of one folder at any time.
std::string TemporaryNameFor(std::string_view base) {
  static std::atomic<unsigned> count{0};
  std::string name = ".";
  name += base.substr(0, kMaxBaseInTemporaryName);
  name += "." + std::to_string(::getpid()) + "-" + std::to_string(count++);
  name += kTemporarySuffix;
  return name;
}

bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes = bytes.subspan(static_cast<size_t>(written));
  }
  return true;
}

bool SyncFolder(const std::string& folder) {
  UniqueFd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  return fd && ::fsync(fd.get()) == 0;
}

// Writes and flushes the temporary file; the caller removes it when this fails.
bool WriteTemporary(const std::string& temporary, const std::string& hostPath, std::span<const std::uint8_t> bytes) {
  UniqueFd fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
  if (!fd) return false;
  struct stat old;
  if (::stat(hostPath.c_str(), &old) == 0 && S_ISREG(old.st_mode) && ::fchmod(fd.get(), old.st_mode & 07777) != 0) {
    return false;
  }
  return WriteAll(fd.get(), bytes) && ::fsync(fd.get()) == 0 && fd.Close();
}

}  // namespace

bool IsReplaceTemporaryName(std::string_view hostName) {
  return hostName.size() > kTemporarySuffix.size() + 1 && hostName.front() == '.' && hostName.ends_with(kTemporarySuffix);
}

bool ReplaceFileAtomically(const std::string& hostPath, std::span<const std::uint8_t> bytes) {
  const size_t slash = hostPath.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : hostPath.substr(0, slash);
  const std::string_view base = std::string_view(hostPath).substr(slash == std::string::npos ? 0 : slash + 1);
  if (base.empty()) return false;
  const std::string temporary = folder + "/" + TemporaryNameFor(base);
  if (!WriteTemporary(temporary, hostPath, bytes) || ::rename(temporary.c_str(), hostPath.c_str()) != 0) {
    ::unlink(temporary.c_str());
    return false;
  }
  return SyncFolder(folder);
}

bool ReplaceFileAtomically(std::u16string_view unitPath, std::span<const std::uint8_t> bytes) {
  const std::optional<std::string> hostPath = ToHostPath(unitPath, Resolve::ForCreate);
  return hostPath && ReplaceFileAtomically(*hostPath, bytes);
}

}  // namespace fs
