/*
 * Helps replace a file by way of a temporary one beside it: builds and recognises the temporary
 * name, writes bytes in full and syncs the folder.
 */
#include "platform/fs/temporary_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

#include "platform/fs/atomic_file.h"
#include "platform/fs/unique_fd.h"

namespace fs {
namespace {

constexpr std::string_view kTemporarySuffix = ".unit-tmp";
// Keeps temporary names inside the host's 255-byte limit however long the real name is.
constexpr size_t kMaxBaseInTemporaryName = 160;

}  // namespace

// Something must stand between the dot and the suffix: ".a.unit-tmp" counts, "..unit-tmp" does
// not.
bool IsReplaceTemporaryName(std::string_view hostName) {
  return hostName.size() > kTemporarySuffix.size() + 1 && hostName.front() == '.' && hostName.ends_with(kTemporarySuffix);
}

namespace detail {

std::string FolderOf(const std::string& hostPath) {
  const size_t slash = hostPath.rfind('/');
  return slash == std::string::npos ? "." : slash == 0 ? "/" : hostPath.substr(0, slash);
}

// The result is a view into hostPath, which must outlive it; a path ending in '/' gives an empty
// name.
std::string_view NameOf(const std::string& hostPath) {
  const size_t slash = hostPath.rfind('/');
  return std::string_view(hostPath).substr(slash == std::string::npos ? 0 : slash + 1);
}

// "<folder>/.<name>.<pid>-<count>.unit-tmp".
std::string TemporaryPathFor(const std::string& hostPath) {
  // The process id keeps processes apart, the counter the threads and calls within one.
  static std::atomic<unsigned> count{0};
  const std::string_view base = NameOf(hostPath);
  if (base.empty()) return {};
  std::string path = FolderOf(hostPath) + "/.";
  path += base.substr(0, kMaxBaseInTemporaryName);
  path += "." + std::to_string(::getpid()) + "-" + std::to_string(count++);
  path += kTemporarySuffix;
  return path;
}

bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    // Zero counts as failure, since retrying without progress could loop forever.
    if (written <= 0) return false;
    bytes = bytes.subspan(static_cast<size_t>(written));
  }
  return true;
}

// Syncing a file does not cover its entry in the folder, so a new or renamed name needs this as
// well.
bool SyncFolder(const std::string& folder) {
  UniqueFd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  return fd && ::fsync(fd.get()) == 0;
}

}  // namespace detail
}  // namespace fs
