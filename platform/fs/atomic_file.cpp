/*
 * Writes the new content in full to a temporary beside the target, flushes it, renames it over the
 * target and then flushes the folder; the unit-path overload only resolves its path first.
 */
#include "platform/fs/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/fs/path.h"
#include "platform/fs/temporary_file.h"
#include "platform/fs/unique_fd.h"

namespace fs {
namespace {

// Writes and flushes the temporary file; the caller removes it when this fails.
bool WriteTemporary(const std::string& temporary, const std::string& hostPath, std::span<const std::uint8_t> bytes) {
  // O_EXCL makes an existing temporary an error instead of overwriting it.
  UniqueFd fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
  if (!fd) return false;
  struct stat old;
  // Set by fchmod because the umask limits the mode given to open. The mask drops the file type:
  // 0100640 becomes 0640.
  if (::stat(hostPath.c_str(), &old) == 0 && S_ISREG(old.st_mode) && ::fchmod(fd.get(), old.st_mode & 07777) != 0) {
    return false;
  }
  // The flush must precede the rename, or a crash could leave the new name on incomplete content.
  return detail::WriteAll(fd.get(), bytes) && ::fsync(fd.get()) == 0 && fd.Close();
}

}  // namespace

bool ReplaceFileAtomically(const std::string& hostPath, std::span<const std::uint8_t> bytes) {
  const std::string temporary = detail::TemporaryPathFor(hostPath);
  if (temporary.empty()) return false;
  if (!WriteTemporary(temporary, hostPath, bytes) || ::rename(temporary.c_str(), hostPath.c_str()) != 0) {
    ::unlink(temporary.c_str());
    return false;
  }
  return detail::SyncFolder(detail::FolderOf(hostPath));
}

bool ReplaceFileAtomically(std::u16string_view unitPath, std::span<const std::uint8_t> bytes) {
  const std::optional<std::string> hostPath = ToHostPath(unitPath, Resolve::ForCreate);
  return hostPath && ReplaceFileAtomically(*hostPath, bytes);
}

}  // namespace fs
