/*
 * Finds what to draw for an icon type and where an id stands. IconIndex brings both source tables
 * to one numbering, from which IconLookOf picks the image and label that DrawIcon draws.
 * MarkedType goes from the active source to a type of the current table, which DrawOpenPanel then
 * looks for in IconOrder. FeatureByte is read anew on each call, so a change of table shows at the
 * next paint.
 */
#include "setting/main_menu/main_menu_icons.h"

#include "platform/pixbase/draw_image.h"
#include "platform/pixbase/draw_modes.h"
#include "platform/pixbase/text_placement.h"
#include "platform/pixbase/text_texture.h"
#include "setting/home_skin.h"
#include "setting/main_menu/main_menu_actions.h"
#include "setting/main_menu_state.h"

namespace setting {
namespace {

bool TableA() { return (Status().FeatureByte & FEATURE_TABLE_A) != 0; }

}  // namespace

int IconIndex(std::uint8_t type) {
  if (TableA() || type <= 5) return type;
  // Table A's type 6 has no counterpart in table B, so type 6 of B shares index 7 with type 7 of
  // A.
  return type + 1;
}

IconLook IconLookOf(std::uint8_t type) {
  if (type == 0) return {};
  const auto& buttons = Skin().HomeSection.Button1;
  const int k = IconIndex(type);
  if (k == 4 && (Status().Flags11 & 0x01)) return {buttons[20].Name, 14};
  if (k == 11 && (Screens().ConfigCopy.FlagWord & PHONE_LINKS_ALL) == PHONE_LINKS_ALL) {
    return {Skin().HomeSection.Flash[3].Name[3], 11};
  }
  int button = 6 + k;
  int slot = k;
  // Without the extra icon, indexes from 12 on move up by one: 12 takes button 19 and slot 13
  // instead of 18 and 12.
  if (k >= 12 && (Status().FeatureByte & FEATURE_EXTRA_ICON) == 0) {
    button = 7 + k;
    slot = k + 1;
  }
  // A type too large for the skin gets an empty look, which DrawIcon skips, instead of an index
  // past the records.
  if (button >= static_cast<int>(buttons.size()) - 1) return {};  // not an icon image of the skin
  return {buttons[static_cast<std::size_t>(button)].Name, slot <= LABEL_SLOTS ? slot : 0};
}

SlotPoint SlotOfId(std::uint32_t id) {
  const auto& buttons = Skin().HomeSection.Button1;
  const int position = PositionOfId(id);
  if (position < 0) return {};
  // Record 6 lies between dock and panel slots: id 3 takes record 2, id 10 record 9.
  const std::size_t record = id < ID_PANEL_FIRST ? static_cast<std::size_t>(position) : 7 + static_cast<std::size_t>(position);
  return {buttons[record].x, buttons[record].y};
}

std::uint8_t MarkedType(std::uint8_t activeSource) {
  switch (activeSource) {
    case 0: return 1;
    case 1: return 2;
    case 2: return 3;
    case 3: return 4;
    case 6: return 4;
    default: break;
  }
  if (TableA()) {
    switch (activeSource) {
      case 4: return 7;
      case 5: return 9;
      case 7: return 6;
      case 10: return 10;
      case 11: return 11;
      default: return 0;
    }
  }
  switch (activeSource) {
    case 4: return 6;
    case 5: return 8;
    case 10: return 9;
    case 11: return 10;
    default: return 0;
  }
}

void DrawIcon(std::uint16_t* buffer, std::uint8_t type, std::int32_t x, std::int32_t y, bool label) {
  const IconLook look = IconLookOf(type);
  if (!look.image) return;
  DD_DrawUiObject(buffer, 0, look.image, x, y, pixbase::kDrawBlend);
  if (!label || look.labelSlot == 0) return;
  // The label box is wider than the icon's place and starts 94 below its top. LabelOnScreen uses
  // the same 94 and 28, so the two must change together.
  const std::int32_t left = x - 18;
  const std::int32_t top = y + 94;
  DD_DrawTexture(buffer, {left, top, left + 150, top + Skin().HomeSection.Text[3].FontSize + 28}, pixbase::kPlaceCentred,
                 look.labelSlot);
}

}  // namespace setting
