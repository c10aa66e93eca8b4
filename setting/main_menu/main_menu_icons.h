#pragma once
// How the main menu shows an icon type: its image and label slot (by IconIndex, the same for the
// same source command in both source tables), where each dock and panel slot stands, and which
// type the playing source (ActiveSource) marks.

#include <cstdint>

namespace setting {

struct IconLook {
  const char16_t* image = nullptr;  // null: nothing is drawn
  int labelSlot = 0;                // 0: no label
};

// IconIndex k of a type: k = t with SourceTableA, else t for 1..5 and t + 1 from 6 on.
int IconIndex(std::uint8_t type);

// The image (HomeSection BUTTON1 6 + k) and label slot (k) of a type, with the exceptions of the
// types above the count, the Flags11 source and the linked phone. Type 0 has no look.
IconLook IconLookOf(std::uint8_t type);

struct SlotPoint {
  std::int32_t x = 0;
  std::int32_t y = 0;
};

// Where an id's icon stands: ids 1..6 at the dock slots BUTTON1 0..5, ids 8..25 at the panel slots
// BUTTON1 7..24 (in the open panel).
SlotPoint SlotOfId(std::uint32_t id);

// The icon type that ActiveSource marks; 0 for none.
std::uint8_t MarkedType(std::uint8_t activeSource);

// Draws the icon of `type` at (x, y) and, with `label`, its label under it.
void DrawIcon(std::uint16_t* buffer, std::uint8_t type, std::int32_t x, std::int32_t y, bool label);

// Label slots 1..14 come from these TEXT records of the HomeSection.
inline constexpr int LABEL_TEXT_OF_SLOT[15] = {0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 16, 13, 16, 14};
inline constexpr int LABEL_SLOTS = 14;

}  // namespace setting
