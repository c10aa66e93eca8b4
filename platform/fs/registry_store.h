#pragma once
#include <functional>
#include <optional>

#include "platform/fs/registry_result.h"
#include "platform/fs/registry_tree.h"

namespace fs {

// The registry of the unit, kept in the file <root>/registry (the format of registry_text.h).
//
// Reads take the file as it is: writers replace it atomically, so a reader never meets half of it.
// A unit without the file has the seeded registry of a fresh unit. A damaged file is reported with
// a debug line and reads as what is sound in it; it stays as it is until the next change, which
// keeps it as <root>/registry.damaged and writes the sound part with the change.

// The registry now; empty when it cannot be read (no unit root, a host error).
std::optional<RegistryTree> LoadRegistry();

// Applies `change` to the registry and stores the result, under a lock of the unit that makes
// concurrent changes of all its processes follow one another. Nothing is written unless `change`
// returns Ok.
RegResult UpdateRegistry(const std::function<RegResult(RegistryTree&)>& change);

}  // namespace fs
