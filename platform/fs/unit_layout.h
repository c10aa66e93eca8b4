#pragma once
#include <string>

namespace fs {

// Host paths of the unit root's own files; empty when no unit root is set.
std::string RegistryFilePath();         // <root>/registry
std::string DamagedRegistryFilePath();  // <root>/registry.damaged: the last damaged registry, kept
std::string RunFolderPath();            // <root>/run: state of the running unit

// <root>/run/<name>, creating the run folder when it is missing; empty when no unit root is set or
// the folder cannot be made.
std::string RunFilePath(const std::string& name);

}  // namespace fs
