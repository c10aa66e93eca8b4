#pragma once
// The menu over the show: the picture the show would show next, a black box with a white frame
// and rounded corners, the three buttons, the pressed one highlighted in the colour theme, and the
// texts by language.
#include <array>
#include <cstdint>
#include <optional>

#include "platform/pixbase/pix_rect.h"

namespace demo {

// The box's DD_BrushRect calls in their order: the white frame, the black inside, the corners.
struct MenuBrush {
  PixRect rect;
  std::uint16_t colour;
};
extern const std::array<MenuBrush, 27> MENU_BOX_BRUSHES;

// Which text slots a language renders, and slot 0's width in percent (Spanish is narrower).
struct MenuTextPlan {
  std::array<bool, 6> rendered;
  int slot0WidthPercent;
};
MenuTextPlan MenuTextPlanFor(std::uint32_t language);

// Where slot s (0..5) is drawn for the language, from TEXT records 1, 2, 3 and 6; nothing for a
// slot the language does not render.
std::optional<PixRect> MenuTextRect(int slot, std::uint32_t language);

// The FLAG record and its image that highlight a pressed button in colour theme c.
struct HighlightImage {
  int flag;
  int image;
};
HighlightImage HighlightFor(std::uint32_t colourIndex);

// Paints the menu into the drawing buffer and shows it.
void DrawMenu();

}  // namespace demo
