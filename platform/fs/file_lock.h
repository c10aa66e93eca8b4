#pragma once
#include <string>

#include "platform/fs/unique_fd.h"

namespace fs {

// An exclusive lock on a lock file (created when missing), held from construction to destruction.
// It excludes other processes and other FileLocks of this process alike, and a process that dies
// releases it.
class FileLock {
 public:
  explicit FileLock(const std::string& path);
  bool Held() const { return static_cast<bool>(fd_); }

 private:
  UniqueFd fd_;
};

}  // namespace fs
