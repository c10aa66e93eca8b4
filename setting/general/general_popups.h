#pragma once
// The popups of the general screen's tab 1: the six-way choice (popup 1) and the language chooser
// (popup 3). Opening runs in steps, one per paint: the list moves the popup's row to the middle,
// the box grows, and the language chooser's second column slides out. An open popup asks for the
// next paint at every paint.

#include <cstdint>

#include "platform/pixbase/pix_rect.h"

namespace setting {

// Popup item ids: 15..20 the right column (popup 1's six choices, languages 0..5), 21..26 the left.
inline constexpr std::uint32_t ID_POPUP_FIRST = 15, ID_POPUP_LAST = 26;

// Draws the open popup 1 or 3 (its textures at the first paint after the opening); false for
// another popup number, which the caller draws itself.
bool DrawGeneralPopup(std::uint16_t* buffer);

// The fixed rectangle of item k = 0..5 of the right (or left) column.
PixRect PopupItemRect(bool right, int k);

}  // namespace setting
