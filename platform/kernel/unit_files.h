#pragma once
// The host files of a running unit, all in <root>/run/kernel/: the object table, the keeper's
// doorbell and one backing file per section. The boot removes the folder and makes it anew.
#include <cstdint>
#include <string>

namespace kernel::detail {

std::string KernelRunDir(const std::string& unitRoot);
std::string TablePath(const std::string& runDir);
std::string KeeperDoorbellPath(const std::string& runDir);
std::string SectionFilePath(const std::string& runDir, std::uint32_t object, std::uint32_t generation);

}  // namespace kernel::detail
