/*
 * Keeps the card's state as the presence of one marker file, looked up afresh on each call, so no
 * process holds a copy that could go stale.
 */
#include "platform/fs/card.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/fs/unique_fd.h"
#include "platform/fs/unit_layout.h"

namespace fs {
namespace {

constexpr const char* kRemovedMarker = "card-removed";

}  // namespace

bool CardInserted() {
  const std::string folder = RunFolderPath();
  if (folder.empty()) return false;
  struct stat st;
  // Only a definite "no such file" means inserted; any other stat error counts as removed.
  return ::stat((folder + "/" + kRemovedMarker).c_str(), &st) != 0 && errno == ENOENT;
}

bool SetCardInserted(bool inserted) {
  const std::string marker = RunFilePath(kRemovedMarker);
  if (marker.empty()) return false;
  // A missing marker means the card is in already, which is success.
  if (inserted) return ::unlink(marker.c_str()) == 0 || errno == ENOENT;
  UniqueFd fd(::open(marker.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644));
  return fd && fd.Close();
}

}  // namespace fs
