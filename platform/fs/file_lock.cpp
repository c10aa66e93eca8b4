/*
 * Waits for an exclusive flock and keeps the descriptor only once it is granted, so a failure
 * leaves Held() false.
 */
#include "platform/fs/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>

namespace fs {

FileLock::FileLock(const std::string& path) {
  UniqueFd fd(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644));
  if (!fd) return;
  int result;
  // A signal can interrupt the wait; only then is it repeated.
  do {
    result = ::flock(fd.get(), LOCK_EX);
  } while (result != 0 && errno == EINTR);
  if (result == 0) fd_ = std::move(fd);
}

}  // namespace fs
