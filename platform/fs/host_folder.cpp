/*
 * Lists a host folder and looks names up in it ignoring case. IsUnitVisible is the one filter for
 * both, so a lookup cannot find what a listing hides.
 */
#include "platform/fs/host_folder.h"

#include <dirent.h>
#include <sys/stat.h>

#include <memory>

#include "platform/fs/atomic_file.h"
#include "platform/fs/case_fold.h"
#include "platform/fs/utf.h"

namespace fs {
namespace {

bool IsUnitVisible(std::string_view hostName) {
  return hostName != "." && hostName != ".." && IsValidUtf8(hostName) && !IsReplaceTemporaryName(hostName);
}

}  // namespace

std::vector<HostEntry> ListUnitEntries(const std::string& hostFolder) {
  std::vector<HostEntry> entries;
  std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(hostFolder.c_str()), ::closedir);
  if (!dir) return entries;
  while (const dirent* entry = ::readdir(dir.get())) {
    const std::string_view name = entry->d_name;
    if (IsUnitVisible(name)) entries.push_back({std::string(name), ToUtf16(name)});
  }
  return entries;
}

std::optional<std::string> FindEntryIgnoringCase(const std::string& hostFolder, std::u16string_view name) {
  const std::string exact = ToUtf8(name);
  struct stat st;
  // The exact spelling is tried first, which spares reading the folder; lstat lets a broken link
  // count as an entry too.
  if (IsUnitVisible(exact) && ::lstat((hostFolder + "/" + exact).c_str(), &st) == 0) return exact;
  std::optional<std::string> best;
  for (const HostEntry& entry : ListUnitEntries(hostFolder)) {
    // Taking the smallest host name makes the choice independent of the order readdir gives.
    if (EqualIgnoringCase(entry.unitName, name) && (!best || entry.hostName < *best)) best = entry.hostName;
  }
  return best;
}

bool IsHostFolder(const std::string& hostPath) {
  struct stat st;
  return ::stat(hostPath.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace fs
