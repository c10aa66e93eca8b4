/*
 * Turns a unit path into a host path by walking its components from the volume's folder downwards.
 * SplitUnitPath refuses malformed paths first, then ResolveComponents replaces each component by
 * the spelling found on the host.
 */
#include "platform/fs/path.h"

#include "platform/fs/host_folder.h"
#include "platform/fs/path_resolve.h"
#include "platform/fs/path_split.h"
#include "platform/fs/utf.h"
#include "platform/fs/volumes.h"

namespace fs {

std::optional<std::string> ResolveComponents(std::span<const std::u16string> components, Resolve mode) {
  if (components.empty()) return std::nullopt;
  const Volume* volume = FindVolume(components.front());
  if (!volume) return std::nullopt;
  std::optional<std::string> path = VolumeHostFolder(*volume);
  if (!path) return std::nullopt;
  for (size_t i = 1; i < components.size(); ++i) {
    const bool last = i + 1 == components.size();
    if (std::optional<std::string> found = FindEntryIgnoringCase(*path, components[i])) {
      *path += "/" + *found;
    } else if (last && mode == Resolve::ForCreate) {
      // Nothing is created here: the new name is only appended, as the caller spelt it.
      return *path + "/" + ToUtf8(components[i]);
    } else {
      return std::nullopt;
    }
    // A file in the middle of the path ends the walk, since nothing can lie below it.
    if (!last && !IsHostFolder(*path)) return std::nullopt;
  }
  return path;
}

std::optional<std::string> ToHostPath(std::u16string_view unitPath, Resolve mode) {
  const auto components = SplitUnitPath(unitPath, LastComponent::Name);
  if (!components) return std::nullopt;
  return ResolveComponents(*components, mode);
}

}  // namespace fs
