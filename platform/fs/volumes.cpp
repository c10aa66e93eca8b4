/*
 * Keeps the fixed list of the unit's volumes and finds the host folder behind one of them. The
 * pointers and the span handed out refer to static storage.
 */
#include "platform/fs/volumes.h"

#include "platform/fs/card.h"
#include "platform/fs/case_fold.h"
#include "platform/fs/host_folder.h"
#include "platform/fs/unit_root.h"

namespace fs {
namespace {

constexpr Volume kVolumes[] = {
    {u"NandStore", "NandStore", false},
    {u"Storage Card", "card", true},
    {u"windows", "windows", false},
};

}  // namespace

std::span<const Volume> Volumes() { return kVolumes; }

const Volume* FindVolume(std::u16string_view name) {
  for (const Volume& volume : kVolumes) {
    if (EqualIgnoringCase(volume.unitName, name)) return &volume;
  }
  return nullptr;
}

std::optional<std::string> VolumeHostFolder(const Volume& volume) {
  const std::string& root = UnitRoot();
  if (root.empty()) return std::nullopt;
  // Asked on each call, before the folder is looked at, so a removed card hides a host folder that
  // still exists.
  if (volume.isCard && !CardInserted()) return std::nullopt;
  std::string folder = root + "/" + volume.folder;
  if (!IsHostFolder(folder)) return std::nullopt;
  return folder;
}

}  // namespace fs
