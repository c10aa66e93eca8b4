/*
 * Joins the paths of a unit's host files and touches no disk; a section's name carries object and
 * generation, so a new generation gets another file.
 */
#include "platform/kernel/unit_files.h"

namespace kernel::detail {

std::string KernelRunDir(const std::string& unitRoot) { return unitRoot + "/run/kernel"; }
std::string TablePath(const std::string& runDir) { return runDir + "/objects"; }
std::string KeeperDoorbellPath(const std::string& runDir) { return runDir + "/keeper"; }

std::string SectionFilePath(const std::string& runDir, std::uint32_t object, std::uint32_t generation) {
  return runDir + "/section-" + std::to_string(object) + "-" + std::to_string(generation);
}

}  // namespace kernel::detail
