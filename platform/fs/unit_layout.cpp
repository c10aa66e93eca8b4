/*
 * Builds the host paths of the unit's own files from the unit root, which is asked for at each
 * call so that a changed root takes effect.
 */
#include "platform/fs/unit_layout.h"

#include <sys/stat.h>

#include <cerrno>

#include "platform/fs/unit_root.h"

namespace fs {
namespace {

std::string InRoot(const char* name) {
  const std::string& root = UnitRoot();
  // Joining an empty root would give "/registry", a path at the top of the host.
  return root.empty() ? std::string() : root + "/" + name;
}

}  // namespace

std::string RegistryFilePath() { return InRoot("registry"); }
std::string DamagedRegistryFilePath() { return InRoot("registry.damaged"); }
std::string RunFolderPath() { return InRoot("run"); }

std::string RunFilePath(const std::string& name) {
  const std::string folder = RunFolderPath();
  if (folder.empty()) return {};
  // An existing folder counts as success, so processes that create it at the same moment can both
  // go on.
  if (::mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST) return {};
  return folder + "/" + name;
}

}  // namespace fs
