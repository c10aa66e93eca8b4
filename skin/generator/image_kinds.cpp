/*
 * Links the name of an image kind to its painter through one fixed table, which also supplies the
 * list of names, so a kind entered there is both found and listed.
 */
#include "skin/generator/image_kinds.h"

#include <array>

namespace skingen {
namespace {

constexpr std::array<ImageKind, 12> kKinds = {{
    {"backdrop", PaintBackdrop},
    {"panel", PaintPanel},
    {"button", PaintButton},
    {"icon", PaintIcon},
    {"label", PaintLabel},
    {"numbered_card", PaintNumberedCard},
    {"arc", PaintArc},
    {"hand", PaintHand},
    {"osd_atlas", PaintOsdAtlas},
    {"dial", PaintDial},
    {"cells", PaintCells},
    {"wave", PaintWave},
}};

}  // namespace

// The result points into the constant table, so it stays valid and is not to be freed.
const ImageKind* FindImageKind(std::string_view name) {
  for (const auto& kind : kKinds)
    if (kind.name == name) return &kind;
  return nullptr;
}

std::string ImageKindList() {
  std::string list;
  for (const auto& kind : kKinds) list += (list.empty() ? "" : ", ") + std::string(kind.name);
  return list;
}

}  // namespace skingen
