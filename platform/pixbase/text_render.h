#pragma once
#include <optional>
#include <string_view>

#include "platform/pixbase/font_description.h"
#include "platform/pixbase/text_image.h"

namespace pixbase {

// Limits of what is rendered; beyond them the text is refused with a debug line.
inline constexpr int kMaxCellHeight = 480;    // the screen's height
inline constexpr int kMaxAverageWidth = 480;
inline constexpr std::size_t kMaxTextUnits = 1024;

// Renders one line of text in a font: faces chosen by the font's name and the text's characters,
// sized so that the cell is the font's height and the average character its width, bold from
// kBoldWeight on (the face's bold, else emboldened), italic (else slanted), shaped and ordered for
// its scripts and directions; control characters take no room. `font.height` must not be 0. Empty (with a debug line) for a font out
// of the limits or when no face is installed.
std::optional<TextImage> RenderText(std::u16string_view text, const FontDescription& font);

}  // namespace pixbase
