#pragma once
// The general screen's tabs inside the frame's paint: the row labels of each tab, the values that
// tabs 2 to 4 prepare when they are entered (system information, the two pages of tab 3, the
// Bluetooth options with the pairing PIN), and each tab's rows drawn at the list's place. Tab 2
// also draws the factory-reset dialog.

#include <cstdint>

#include "platform/pixbase/pix_rect.h"

namespace setting {

// Texture slots.
inline constexpr int SLOT_CLOCK = 0;
inline constexpr int SLOT_TITLE = 1;
inline constexpr int SLOT_LABELS = 2;          // 2..9: the labels of the tab in view
inline constexpr int SLOT_NEW_LABELS = 11;     // 11..17: the new tab's labels during its slide-in
inline constexpr int SLOT_OFF = 23;            // TEXT 46
inline constexpr int SLOT_ON = 24;             // TEXT 47
inline constexpr std::uint16_t TEXTURE_BACKGROUND = 0x4208;

// The section's records that place the rows.
inline constexpr int TEXT_ROW_FIRST = 7;  // TEXT 7..11: the five visible row positions
inline constexpr int ROW_POSITIONS = 5;

// Creates the labels of `tab` into `firstSlot` onward. A re-creation after a slide-in (`afterSlide`)
// renders tab 2's seventh label at the width of the language, else at 70 %.
void CreateTabLabels(std::uint8_t tab, int firstSlot, bool afterSlide);

// Releases and creates the value textures of `tab` (2, 3 or 4) as the tab is entered.
void PrepareTabValues(std::uint8_t tab);

// Draws the rows of the current tab with the slide offset; tab 2 adds the reset dialog.
void DrawGeneralTab(std::uint16_t* buffer, int slide);

// The reset dialog's buttons: id 71 resets, id 72 cancels.
inline constexpr std::uint32_t ID_RESET_CONFIRM = 71;
inline constexpr std::uint32_t ID_RESET_CANCEL = 72;
PixRect ResetDialogButton(std::uint32_t id);  // {left, top, right, bottom}
// The two buttons of every dialog placed at the section's FLASH 2: the left one (confirm) or the
// right one (cancel).
PixRect DialogButtonRect(bool left);

}  // namespace setting
