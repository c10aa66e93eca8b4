/*
 * Renders a fixed street text into a texture slot when first needed and draws it from there into
 * the street bar. A flag kept across calls tells whether the texture exists; while it is false,
 * nothing is drawn and the next call tries again.
 */
#include "sim/navi/street_label.h"

#include <atomic>

#include "platform/pixbase/font_handle.h"
#include "platform/pixbase/text_placement.h"
#include "platform/pixbase/text_texture.h"
#include "sim/navi/map_picture.h"

namespace sim::navi {
namespace {

constexpr char16_t kStreetName[] = u"Lindenallee  \u2192  Hafenstra\u00DFe 2 km";
constexpr int kLabelSlot = 0;
constexpr int kLabelHeight = 28;
constexpr std::uint32_t kWhite = 0x00FFFFFF;

bool MakeLabelTexture() {
  pixbase::FontDescription description;
  description.height = kLabelHeight;
  description.weight = pixbase::kBoldWeight;
  description.charSet = 1;
  description.quality = 5;
  description.pitchAndFamily = 0x20;
  pixbase::SetFaceName(description, u"Tahoma");
  const pixbase::ScopedTextFont font(description);
  // The scoped font ends with this function; later draws name just the slot.
  return DD_CreateTexture(kStreetName, font.get(), kLabelHeight, kWhite, kLabelSlot) == 1;
}

}  // namespace

void DrawStreetLabel(std::uint16_t* buffer) {
  static std::atomic<bool> made{false};
  if (!made) made = MakeLabelTexture();
  if (made) DD_DrawTexture(buffer, kStreetBar, pixbase::kPlaceCentred, kLabelSlot);
}

}  // namespace sim::navi
