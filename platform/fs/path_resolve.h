#pragma once
#include <optional>
#include <span>
#include <string>

#include "platform/fs/path.h"

namespace fs {

// The host path of a unit path given as its components (SplitUnitPath), the first one naming the
// volume; the rules of ToHostPath.
std::optional<std::string> ResolveComponents(std::span<const std::u16string> components, Resolve mode);

}  // namespace fs
