/*
 * Resolves unit paths to host paths and makes one host call on the result; an unresolved path
 * gives false.
 */
#include "platform/fs/file_ops.h"

#include <sys/stat.h>
#include <unistd.h>

#include "platform/fs/folder_search.h"
#include "platform/fs/path.h"

namespace fs {

bool Exists(std::u16string_view pathOrPattern) { return FolderSearch(pathOrPattern).HasMatch(); }

bool RemoveFile(std::u16string_view unitPath) {
  const std::optional<std::string> hostPath = ToHostPath(unitPath);
  struct stat st;
  // lstat looks at a symbolic link itself, so a link to a folder can be removed and its target
  // stays.
  return hostPath && ::lstat(hostPath->c_str(), &st) == 0 && !S_ISDIR(st.st_mode) && ::unlink(hostPath->c_str()) == 0;
}

bool CreateFolder(std::u16string_view unitPath) {
  const std::optional<std::string> hostPath = ToHostPath(unitPath, Resolve::ForCreate);
  return hostPath && ::mkdir(hostPath->c_str(), 0755) == 0;
}

}  // namespace fs
